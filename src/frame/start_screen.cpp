/*
 * Paints the title page from fixed UTF-8 pictures and the version texts in app.identity, then
 * waits for a key. runProgram shows it before the menu and again whenever the menu is left with
 * ESC. It can also change the shared colour scheme, which the screens after it read.
 */
#include "frame/start_screen.h"

#include <string>
#include <string_view>

#include "app/app.h"
#include "ui/prompts.h"
#include "util/cp437.h"

namespace {

// A car on the road and the word REISEKOSTEN in half-block letters.
constexpr std::string_view Banner[10] = {
    "▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄",
    "",
    "          ▄▄▄████████▄▄",
    "        ▄██▀   ██   ▀██▄          █▀▄ ██▀ █ ▄▀▀ ██▀ █▄▀ █▀█ ▄▀▀ ▀█▀ ██▀ █▄ █",
    "   ▄▄▄▄███▄▄▄▄▄██▄▄▄▄▄███▄▄▄▄     █▀▄ █▄▄ █ ▄▄▀ █▄▄ █▀▄ █▄█ ▄▄▀  █  █▄▄ █ ▀█",
    "   ███████████████████████████",
    "   ▀▀▀▀███▀▀▀▀▀▀▀▀▀▀▀███▀▀▀▀▀",
    "        ▀▀▀           ▀▀▀         ▀▀▀▀▀   ▀▀▀▀▀   ▀▀▀▀▀   ▀▀▀▀▀   ▀▀▀▀▀",
    "",
    "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀",
};

// Z E L, a gap that holds the version, then V A N; eight columns a letter.
constexpr std::string_view Letters[7] = {
    "████████  ████████  ██                   ██    ██    ████    ██    ██",
    "     ██   ██        ██                   ██    ██   ██  ██   ███   ██",
    "    ██    ██        ██                   ██    ██  ██    ██  ████  ██",
    "   ██     ██████    ██                   ██    ██  ██    ██  ██ ██ ██",
    "  ██      ██        ██                    ██  ██   ████████  ██  ████",
    " ██       ██        ██                     ████    ██    ██  ██   ███",
    "████████  ████████  ████████                ██     ██    ██  ██    ██",
};

// The letters are printed from column 5, and the foot of the L ends 28 columns further on. The V
// begins at offset 41, so columns 33 to 45 are free: 13 in all.
constexpr int VersionColumn = 5 + 28;  // the gap between L and V
constexpr int VersionWidth = 13;

// Pads to exactly `width` bytes, one byte a column. "Version" in 13 gets 3 blanks on each side; an
// odd blank goes to the right. A longer text starts at the left edge and is cut, so it cannot run
// into the V.
std::string centred(const std::string& text, int width) {
  int left = (width - static_cast<int>(text.size())) / 2;
  if (left < 0) left = 0;
  std::string s(static_cast<size_t>(left), ' ');
  s += text;
  s.resize(static_cast<size_t>(width), ' ');
  return s;
}

}  // namespace

void StartScreen(App& app) {
  ScreenKit& s = app.screen;
  s.ClearScreen();
  // Stored in the scheme itself, not just used here, so that later screens do not draw with 0
  // either.
  if (app.colours.middleField == 0) app.colours.middleField = 10;
  const int colour = app.colours.middleField;
  s.Clock(0, 0, 0, 0);
  s.Recolour(1, 1, 25, 80, colour);
  for (int i = 0; i < 10; ++i) s.PrintAt(2 + i, 3, cp437(Banner[i]), colour);
  s.DrawBox(13, 2, 23, 79, 2, colour);
  for (int i = 0; i < 7; ++i) s.PrintAt(14 + i, 5, cp437(Letters[i]), colour);
  // Rows 19 and 20 are also the last two rows of the letters, whose strings have blanks in the
  // gap: printed earlier, the version would be wiped out.
  s.PrintAt(19, VersionColumn, centred("Version", VersionWidth), colour);
  s.PrintAt(20, VersionColumn, centred(app.identity.versionText, VersionWidth), colour);
  s.PrintAt(22, 4, app.identity.furtherText1 + app.identity.furtherText2, colour);
  PressAnyKeyPrompt(app.ui, colour);
}
