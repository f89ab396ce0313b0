#include "frame/program_end.h"

#include "app/app.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "ui/prompts.h"
#include "ui/yes_no.h"
#include "util/cp437.h"

namespace {

// The last save has no drive test before it. When it fails, the user may
// put the disk right and try again, or end without it; then the reason is
// returned, so that the program can say on leaving what was not saved.
std::string saveAtEnd(App& app) {
  const int colour = app.colours.keyHelp;
  for (;;) {
    std::error_code ec = platform::writeFileAtomic("STAMM4.DAT", masterDataFileText(app.master));
    if (!ec) return {};
    app.screen.PrintAt(24, 2, std::string(78, ' '), colour);
    app.screen.PrintAt(24, 3, cp437("STAMM4.DAT nicht gespeichert: " + platform::germanReason(ec)).substr(0, 76),
                       colour);
    app.screen.PrintAt(23, 2, std::string(78, ' '), colour);
    app.screen.PrintAt(23, 3, cp437("Taste = nochmal versuchen   ESC = ohne Speichern beenden"), colour);
    WarningTone(app.ui);
    if (WaitKey(app.ui) == key::Esc) return "STAMM4.DAT nicht gespeichert: " + platform::germanReason(ec);
  }
}

}  // namespace

std::optional<Ending> ProgramEnd(App& app) {
  ScreenKit& s = app.screen;
  static const std::string question = cp437("Möchten Sie wirklich das Programm beenden (J/N)");
  YesNoQuestion ask{24, 14, question, app.colours.keyHelp};
  ask.blinkWidth = 50;
  if (!AskYesNo(app.ui, ask)) return std::nullopt;
  Ending ending{Status::done, saveAtEnd(app)};
  s.Clock(0, 0, 0, 0);
  s.ClearScreen();
  // The terminal shows the cleared screen before it is handed back, so that
  // no menu stays behind on a console without a screen of its own.
  app.machine.present();
  return ending;
}
