#pragma once
// Fixed screen texts kept as tables: labels, and key-help panels whose key
// names stand in a colour of their own.
#include <span>
#include <string_view>

#include "screen/screen_kit.h"

struct ScreenText {
  int row, col;
  std::string_view text;  // UTF-8
  bool key = false;       // a key name, shown in the key colour
};

// Prints each text in the colour, key names in the key colour.
void PrintTexts(ScreenKit& screen, std::span<const ScreenText> texts, int colour, int keyColour);
inline void PrintTexts(ScreenKit& screen, std::span<const ScreenText> texts, int colour) {
  PrintTexts(screen, texts, colour, colour);
}

// A key-help panel: rows 21-25 blanked and framed in the text colour, then the texts.
void DrawKeyPanel(ScreenKit& screen, std::span<const ScreenText> texts, int textColour, int keyColour);
