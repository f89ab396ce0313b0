#pragma once
#include "ui/colours.h"
#include "ui/console.h"

// FARB-AUSWAHL: the colour selection screen; changes the scheme only when confirmed.
void ColourScreen(Console& ui, ColourScheme& colours);
