// Every save of the program, failing at each step of writing in turn: the
// file is then the old one or the new one, whole; what the user typed is
// still on the screen; and ENTER at the failure's prompt saves it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "frame/program_end.h"
#include "master/master_entry.h"
#include "master/master_test_support.h"
#include "master/text_entry.h"
#include "platform/files.h"
#include "print/printer_screens.h"
#include "support/rig.h"
#include "ui/colour_screen.h"
#include "util/cp437.h"

namespace {

using platform::DiskStep;

struct SaveCase {
  const char* what;
  const char* file;
  std::function<void(Rig&)> prepare;  // the old file and the state before the screen
  std::function<void(App&)> screen;
  std::vector<Step> keys;  // up to the confirmation that saves
  int row, col;            // where the screen shows the edit
  const char* edit;        // UTF-8
};

std::vector<SaveCase> saveCases() {
  return {
      {"colours",
       "FARBE.DAT",
       [](Rig& r) { r.writeFile("FARBE.DAT", " 10  10  10  112  112  112 \r\n"); },
       [](App& a) { ColourScreen(a.ui, a.colours); },
       {key::Right, key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, "J"},
       10,
       28,
       " 11"},
      {"purpose texts",
       "TEXT.DAT",
       [](Rig& r) { r.writeFile("TEXT.DAT", quotedLines({"alt"})); },
       [](App& a) { TextEntryScreen(a, TextTable::Purpose); },
       {key::Del, "Kunde", key::Up, key::Enter, "J"},
       6,
       17,
       "Kunde"},
      {"printer codes",
       "DRUCKER.DAT",
       [](Rig& r) { r.writeFile("DRUCKER.DAT", quotedLines({"27,64"})); },
       [](App& a) { PrinterCodesScreen(a.ui, a.colours, a.printer); },
       {",5", key::Up, key::Enter, "J"},
       13,
       37,
       "27,64,27,82,2,5"},
      {"master data", "STAMM4.DAT",
       [](Rig& r) {
         r.app.master = completeMaster();
         r.writeFile("STAMM4.DAT", masterFileText(r.app.master, 38));
       },
       [](App& a) { MasterDataEntry(a); },
       [] {
         std::vector<Step> keys = {key::Del, "Neue Str. 1"};
         for (int k = 1; k <= 38; ++k) keys.push_back(key::Enter);
         keys.push_back("J");
         return keys;
       }(),
       4, 23, "Neue Str. 1"},
      {"program end",
       "STAMM4.DAT",
       [](Rig& r) {
         r.app.master = completeMaster();
         r.writeFile("STAMM4.DAT", "old");
         r.app.master[1] = "Neue Str. 1";
       },
       [](App& a) { ProgramEnd(a); },
       {"J"},
       0,
       0,
       ""},
  };
}

TEST(Saves, EverySaveFailingAtEveryStepKeepsAWholeFileAndTheEdits) {
  const struct {
    DiskStep step;
    std::errc error;
  } steps[] = {
      {DiskStep::create, std::errc::read_only_file_system},
      {DiskStep::write, std::errc::no_space_on_device},
      {DiskStep::sync, std::errc::io_error},
      {DiskStep::rename, std::errc::permission_denied},
  };
  for (const SaveCase& c : saveCases())
    for (const auto& s : steps) {
      SCOPED_TRACE(std::string(c.what) + ", step " + std::to_string(static_cast<int>(s.step)));
      Rig rig;
      c.prepare(rig);
      const std::string old = rig.readFile(c.file);
      std::string atPrompt, fileAtPrompt, editAtPrompt;
      std::vector<std::string> filesAtPrompt;
      rig.machine.onTick([&] {
        atPrompt = rig.row(22);
        fileAtPrompt = rig.readFile(c.file);
        filesAtPrompt = rig.files();
        if (c.row) editAtPrompt = rig.text(c.row, c.col, static_cast<int>(cp437(c.edit).size()));
      });
      for (const Step& k : c.keys) rig.script({k});
      rig.machine.script.emplace_back(platform::Ticks{1});
      rig.script({key::Enter});
      platform::failNextDiskStep(s.step, s.error);
      ASSERT_TRUE(rig.run(c.screen));

      EXPECT_NE(atPrompt.find("Die Datei " + std::string(c.file) + " konnte nicht gespeichert werden:"),
                std::string::npos)
          << atPrompt;
      EXPECT_EQ(fileAtPrompt, old);
      for (const std::string& f : filesAtPrompt) EXPECT_FALSE(f.ends_with(".neu~")) << f;
      EXPECT_EQ(editAtPrompt, c.edit);
      // Saved by the retry.
      EXPECT_NE(rig.readFile(c.file), old);
      EXPECT_EQ(rig.files().size(), filesAtPrompt.size());
    }
}

// A data folder that is there but cannot be written is no drive to wait
// for: every save with a drive test says why it fails, and ENTER tries
// again. (Run as root, the tests cannot take the right away: the drive
// test's create fails through the disk seam; files_test tries /sys.)
TEST(Saves, AFolderThatCannotBeWrittenTellsWhyInsteadOfTheDrivePrompt) {
  for (const SaveCase& c : saveCases()) {
    if (std::string(c.what) == "program end") continue;  // writes without a drive test
    SCOPED_TRACE(c.what);
    Rig rig;
    c.prepare(rig);
    const std::string old = rig.readFile(c.file);
    std::string reasonAtPrompt, fileAtPrompt;
    rig.machine.onTick([&] {
      reasonAtPrompt = rig.row(22) + "|" + rig.row(23);
      fileAtPrompt = rig.readFile(c.file);
    });
    for (const Step& k : c.keys) rig.script({k});
    rig.machine.script.emplace_back(platform::Ticks{1});
    rig.script({key::Enter});
    platform::failNextDiskStep(DiskStep::driveTest, std::errc::permission_denied);
    ASSERT_TRUE(rig.run(c.screen));
    EXPECT_NE(reasonAtPrompt.find("Die Datei " + std::string(c.file) + " konnte nicht gespeichert werden:"),
              std::string::npos)
        << reasonAtPrompt;
    EXPECT_NE(reasonAtPrompt.find("Keine Berechtigung"), std::string::npos) << reasonAtPrompt;
    EXPECT_EQ(reasonAtPrompt.find("nicht bereit"), std::string::npos) << reasonAtPrompt;
    EXPECT_EQ(fileAtPrompt, old);
    EXPECT_NE(rig.readFile(c.file), old);  // saved by the retry
  }
}

// Given up after a failed save, what was typed stays in memory, and the
// next save that can write takes it along.
TEST(Saves, AGivenUpSaveKeepsTheEditsForTheNextSave) {
  Rig rig;
  rig.app.master = completeMaster();
  const std::string old = masterFileText(rig.app.master, 38);
  rig.writeFile("STAMM4.DAT", old);
  rig.script({key::Del, "Neue Str. 1"});
  for (int k = 1; k <= 38; ++k) rig.script({key::Enter});
  rig.script({"J", key::Esc});
  platform::failNextDiskStep(DiskStep::write, std::errc::no_space_on_device);
  ASSERT_TRUE(rig.run([](App& a) { MasterDataEntry(a); }));
  EXPECT_EQ(rig.readFile("STAMM4.DAT"), old);
  EXPECT_EQ(rig.app.master[1], "Neue Str. 1");
  std::optional<Ending> ending;
  ASSERT_TRUE(rig.run([&](App& a) { ending = ProgramEnd(a); }, {"J"}));
  EXPECT_EQ(ending->notSaved, "");
  EXPECT_EQ(linesOf(rig.readFile("STAMM4.DAT"))[0], "\"Neue Str. 1\"");
}

}  // namespace
