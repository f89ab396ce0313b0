#include "frame/program_end.h"

#include "app/app.h"
#include "ui/prompts.h"
#include "util/cp437.h"

bool ProgramEnd(App& app) {
  ScreenKit& s = app.screen;
  const int colour = app.colours.keyHelp;
  static const std::string question = cp437("Möchten Sie wirklich das Programm beenden (J/N)");
  for (;;) {
    s.PrintAt(24, 2, std::string(78, ' '), colour);
    WarningTone(app.ui);
    std::string k = BlinkUntilKey(app.ui, 24, 14, question, 50, colour);
    if (k == "N" || k == "n") return false;
    if (k == "J" || k == "j") break;
  }
  saveMasterData(app.master);
  s.Clock(0, 0, 0, 0);
  s.ClearScreen();
  return true;
}
