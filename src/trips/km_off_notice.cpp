/*
 * Saves the screen area under a box, draws the notice over it, waits for a key and puts the saved
 * area back, so the caller's screen survives.
 */
#include "trips/km_off_notice.h"

#include <string>

#include "ui/prompts.h"
#include "ui/screen_texts.h"

namespace {

constexpr int Top = 7, Left = 22, Bottom = 17, Right = 63;

constexpr ScreenText NoticeTexts[] = {
    {8, 24, "A C H T U N G !"},
    {9, 22, "╟────────────────────────────────────────╢"},
    {10, 24, "Sie haben in den Stammdaten angegeben,"},
    {11, 24, "ohne KILOMETER arbeiten zu wollen."},
    {13, 24, "Daher ist dieser Programm-Punkt zu Zeit"},
    {14, 24, "nicht aktiviert."},
    {16, 24, "Bitte drücken Sie eine Taste ..."},
};

}  // namespace

void kmOffNotice(Console& ui, int colour) {
  ScreenKit& screen = ui.screen;
  screen.SaveRect(Top, Left, Bottom, Right);
  screen.Recolour(Top, Left, Bottom, Right, colour);
  screen.DrawBox(Top, Left, Bottom, Right, 2, colour);
  const std::string blank40(40, ' ');
  // Only the inside is blanked: rows 8 to 16 and the 40 columns 23 to 62, which leaves the frame
  // standing.
  for (int row = Top + 1; row < Bottom; ++row) screen.PrintAt(row, Left + 1, blank40, colour);
  PrintTexts(screen, NoticeTexts, colour);
  WaitKey(ui);
  screen.RestoreRect(Top, Left, Bottom, Right);
}
