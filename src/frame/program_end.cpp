#include "frame/program_end.h"

#include "app/app.h"
#include "ui/prompts.h"
#include "ui/save.h"
#include "ui/yes_no.h"
#include "util/cp437.h"

namespace {

// The last save has no drive test before it. When it fails, the user may
// put the disk right and try again, or end without it; then the reason is
// returned, so that the program can say on leaving what was not saved.
std::string saveAtEnd(App& app) {
  SaveRequest request{MasterDataFile, [&] { return masterDataFileText(app.master); }, {}, app.colours.keyHelp};
  request.driveTest = SaveRequest::DriveTest::none;
  request.giveUpText = "ESC = ohne Speichern beenden";
  request.afterSave = [&] { removeConvertedFile(app.master); };
  const SaveOutcome outcome = SaveFile(app.ui, request);
  return outcome.ok() ? std::string() : notSavedText(MasterDataFile, outcome.reason);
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
