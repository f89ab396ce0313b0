#include "ui/save.h"

#include "platform/fatal.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "ui/prompts.h"
#include "util/cp437.h"

namespace {

// Rows 22-24: what failed, why, and what the user may do.
void showFailure(Console& ui, const SaveRequest& r, std::error_code reason) {
  FramedMessage(
      ui, r.colour,
      {cp437("Die Datei " + r.file + " konnte nicht gespeichert werden:"), cp437(platform::germanReason(reason)),
       cp437("ENTER = nochmal versuchen   " + std::string(r.giveUpText))});
}

bool retryWanted(Console& ui) {
  WarningTone(ui);
  for (;;) {
    const std::string k = WaitKey(ui);
    if (k == key::Enter) return true;
    if (k == key::Esc) return false;
  }
}

}  // namespace

std::string notSavedText(const std::string& file, std::error_code reason) {
  return file + " nicht gespeichert: " + platform::germanReason(reason);
}

SaveOutcome SaveFile(Console& ui, const SaveRequest& r) {
  for (;;) {
    const std::error_code refused = r.driveTest == SaveRequest::DriveTest::none
                                        ? std::error_code()
                                        : ui.screen.DriveWriteTest(ui.screen.CurrentDrive());
    if (refused && platform::driveNotThere(refused)) {
      const bool esc = DriveNotReadyPrompt(ui, r.colour) == key::Esc;
      if (esc) return {SaveOutcome::gaveUpAtDrive, {}};
      if (r.driveTest == SaveRequest::DriveTest::once) return {SaveOutcome::driveNotReady, {}};
      continue;
    }
    // A folder that is there but refuses the test file (no right to write
    // it, a write-protected disk) is no drive to wait for: the save fails,
    // and says why.
    if (refused) {
      showFailure(ui, r, refused);
      if (!retryWanted(ui)) return {SaveOutcome::notSaved, refused};
      continue;
    }
    if (r.driveTest != SaveRequest::DriveTest::none) {
      MessageLine(ui, 23, 19, r.message, r.colour);
    }
    const std::error_code reason = r.write ? r.write() : platform::writeFileAtomic(r.file, r.bytes());
    if (!reason) {
      if (r.afterSave) r.afterSave();
      return {SaveOutcome::saved, {}};
    }
    showFailure(ui, r, reason);
    if (!retryWanted(ui)) return {SaveOutcome::notSaved, reason};
  }
}
