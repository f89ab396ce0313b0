#pragma once
// The one way every screen saves a whole file. The drive is tested first,
// with the drive prompt when the data folder is not there; a folder that is
// there but cannot be written fails the save with its reason, as below.
// Then the screen's message shows and the file is written atomically. When
// the write fails, the system's reason shows in rows 22-24: ENTER tries
// again, ESC gives up. The file is then as it was before, never half
// written, and whatever the screen put in memory stays there for a later
// save.
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

#include "ui/console.h"

struct SaveRequest {
  std::string file;                    // the name, as a new file would get it
  std::function<std::string()> bytes;  // asked for once the drive is ready
  std::string_view message;            // CP437, at (23, 19) before writing
  int colour;
  // Drive test: retest after each key until ready or ESC; once: after one
  // prompt the caller decides (the printer screens ask their question again);
  // none: the last save at program end writes straight away.
  enum class DriveTest { retest, once, none } driveTest = DriveTest::retest;
  std::string_view giveUpText = "ESC = ohne Speichern zurück";  // UTF-8
  std::function<void()> afterSave = {};                         // once the file is safely written
  // Instead of the atomic whole-file write, for a file that grows by records
  // (the trip file); bytes is then not asked for.
  std::function<std::error_code()> write = {};
};

struct SaveOutcome {
  enum Kind {
    saved,
    gaveUpAtDrive,  // ESC at the drive prompt
    driveNotReady,  // another key at the prompt of DriveTest::once
    notSaved,       // the write (or the drive test) failed and the user gave up
  } kind = saved;
  std::error_code reason;  // of the last failed write or drive test
  bool ok() const { return kind == saved; }
};

SaveOutcome SaveFile(Console& ui, const SaveRequest& request);

// "STAMM4.DAT nicht gespeichert: <reason>", UTF-8.
std::string notSavedText(const std::string& file, std::error_code reason);
