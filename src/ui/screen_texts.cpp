/*
 * Table texts stay UTF-8 until they are printed, where cp437 converts each one.
 */
#include "ui/screen_texts.h"

#include <string>

#include "util/cp437.h"

void PrintTexts(ScreenKit& screen, std::span<const ScreenText> texts, int colour, int keyColour) {
  for (const ScreenText& t : texts) screen.PrintAt(t.row, t.col, cp437(t.text), t.key ? keyColour : colour);
}

void DrawKeyPanel(ScreenKit& screen, std::span<const ScreenText> texts, int textColour, int keyColour) {
  const std::string blank80(80, ' ');
  // The blanks span all 80 columns and wipe the old frame too, so the box has to follow them.
  for (int row = 21; row <= 25; ++row) screen.PrintAt(row, 1, blank80, textColour);
  screen.DrawBox(21, 1, 25, 80, 1, textColour);
  PrintTexts(screen, texts, textColour, keyColour);
}
