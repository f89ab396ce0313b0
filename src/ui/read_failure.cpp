/*
 * Shows the reason for a failed read in three framed rows and returns after one key.
 */
#include "ui/read_failure.h"

#include "platform/fatal.h"
#include "ui/prompts.h"
#include "util/cp437.h"

void UnreadableFileMessage(Console& ui, const std::string& file, std::error_code reason, int colour) {
  // A row of the frame holds 76 characters between its margins.
  const auto row = [&](int r, const std::string& utf8) { ui.screen.PrintAt(r, 3, cp437(utf8).substr(0, 76), colour); };
  // Comes before the rows are printed, because it blanks them.
  MessageRows(ui, colour);
  row(22, "Die Datei " + file + " kann nicht gelesen werden:");
  row(23, platform::germanReason(reason));
  row(24, "Bitte eine Taste drücken ...");
  WarningTone(ui);
  WaitKey(ui);
}
