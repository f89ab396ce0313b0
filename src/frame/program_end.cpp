#include "frame/program_end.h"

#include "app/app.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "ui/prompts.h"
#include "util/cp437.h"

namespace {

// The last save has no drive test before it. When it fails, the user may
// put the disk right and try again, or end without it.
bool saveAtEnd(App& app) {
  const int colour = app.colours.keyHelp;
  for (;;) {
    std::error_code ec = platform::writeFileAtomic("STAMM4.DAT", masterDataFileText(app.master));
    if (!ec) return true;
    app.screen.PrintAt(24, 2, std::string(78, ' '), colour);
    app.screen.PrintAt(24, 3, cp437("STAMM4.DAT nicht gespeichert: " + platform::germanReason(ec)).substr(0, 76),
                       colour);
    app.screen.PrintAt(23, 2, std::string(78, ' '), colour);
    app.screen.PrintAt(23, 3, cp437("Taste = nochmal versuchen   ESC = ohne Speichern beenden"), colour);
    WarningTone(app.ui);
    if (WaitKey(app.ui) == key::Esc) return false;
  }
}

}  // namespace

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
  saveAtEnd(app);
  s.Clock(0, 0, 0, 0);
  s.ClearScreen();
  return true;
}
