#pragma once
// The six screen colours, each a PC text attribute (foreground + 16 x background).
#include "ui/console.h"

struct ColourScheme {
  int menuRows = 10;
  int middleField = 10;
  int keyHelp = 10;
  int inputField = 112;
  int hintWindow = 112;
  int highlight = 112;
};

// Start-up loader of FARBE.DAT; 27 when the user gave up at the drive prompt.
int LoadColours(Console& ui, ColourScheme& colours);
// The colour selection screen; changes the scheme only when confirmed.
void ColourScreen(Console& ui, ColourScheme& colours);
