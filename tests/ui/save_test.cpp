#include "ui/save.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/rig.h"

namespace {

const std::string Message = "Die Farb-Daten werden gespeichert !  ";

struct Saving {
  Rig rig;
  int asked = 0, after = 0;
  SaveOutcome outcome;
  SaveRequest request{"FARBE.DAT",
                      [this] {
                        ++asked;
                        return std::string("new");
                      },
                      Message, 30};
  Saving() {
    rig.app.master[16] = "E";
    request.afterSave = [this] { ++after; };
  }
  bool run(std::initializer_list<Step> keys) {
    return rig.run([this](App& a) { outcome = SaveFile(a.ui, request); }, keys);
  }
};

TEST(SaveFile, TheDriveIsTestedUntilReadyOrEsc) {
  {
    // Two keys while the drive is not ready, then it is: the save goes on
    // at the next test without another key.
    Saving s;
    s.rig.machine.writeFailures = 2;
    ASSERT_TRUE(s.run({"a", "b"}));
    EXPECT_TRUE(s.outcome.ok());
    EXPECT_EQ(s.asked, 1);
    EXPECT_EQ(s.after, 1);
    EXPECT_EQ(s.rig.machine.writeTests, 3);
    EXPECT_EQ(s.rig.readFile("FARBE.DAT"), "new");
    EXPECT_EQ(s.rig.text(23, 2, 17), std::string(17, ' '));
    EXPECT_EQ(s.rig.text(23, 19, 37), Message);
    EXPECT_EQ(s.rig.text(23, 56, 24), std::string(24, ' '));  // the prompt is gone
  }
  {
    Saving s;
    s.rig.machine.writableOverride = false;
    ASSERT_TRUE(s.run({"a", key::Esc}));
    EXPECT_EQ(s.outcome.kind, SaveOutcome::gaveUpAtDrive);
    EXPECT_EQ(s.asked, 0);
    EXPECT_EQ(s.rig.machine.writeTests, 2);
    EXPECT_FALSE(s.rig.exists("FARBE.DAT"));
  }
  {
    // Tested once: after the prompt the caller decides.
    Saving s;
    s.rig.machine.writableOverride = false;
    s.request.driveTest = SaveRequest::DriveTest::once;
    ASSERT_TRUE(s.run({"x"}));
    EXPECT_EQ(s.outcome.kind, SaveOutcome::driveNotReady);
    EXPECT_EQ(s.rig.machine.writeTests, 1);
  }
  {
    Saving s;
    s.request.driveTest = SaveRequest::DriveTest::none;
    ASSERT_TRUE(s.run({}));
    EXPECT_TRUE(s.outcome.ok());
    EXPECT_EQ(s.rig.machine.writeTests, 0);
  }
}

// A write that fails says why in rows 22-24; ENTER tries again (the drive
// test included), ESC gives up and leaves the old file whole.
TEST(SaveFile, AFailedWriteIsShownAndCanBeRetriedOrGivenUp) {
  Saving s;
  s.rig.writeFile("FARBE.DAT", "old");
  platform::failNextDiskStep(platform::DiskStep::write, std::errc::no_space_on_device);
  ASSERT_FALSE(s.run({}));
  EXPECT_EQ(s.rig.text(22, 3, 52), "Die Datei FARBE.DAT konnte nicht gespeichert werden:");
  EXPECT_EQ(s.rig.text(23, 2, 40), " Kein Platz mehr auf dem Datenträger    ");
  EXPECT_EQ(s.rig.text(24, 3, 55), "ENTER = nochmal versuchen   ESC = ohne Speichern zurück");
  EXPECT_TRUE(s.rig.spanHasAttr(22, 2, 78, 30));
  EXPECT_EQ(s.rig.readFile("FARBE.DAT"), "old");
  EXPECT_EQ(s.after, 0);

  Saving retry;
  retry.rig.writeFile("FARBE.DAT", "old");
  platform::failNextDiskStep(platform::DiskStep::rename, std::errc::permission_denied);
  ASSERT_TRUE(retry.run({"x", "j", key::Enter}));  // other keys wait
  EXPECT_TRUE(retry.outcome.ok());
  EXPECT_EQ(retry.asked, 2);
  EXPECT_EQ(retry.after, 1);
  EXPECT_EQ(retry.rig.machine.writeTests, 2);
  EXPECT_EQ(retry.rig.readFile("FARBE.DAT"), "new");
  EXPECT_EQ(retry.rig.machine.sounds.size(), 1u);  // the tone once, with the failure

  Saving giveUp;
  giveUp.rig.writeFile("FARBE.DAT", "old");
  giveUp.request.giveUpText = "ESC = ohne Speichern beenden";
  platform::failNextDiskStep(platform::DiskStep::create, std::errc::read_only_file_system);
  ASSERT_TRUE(giveUp.run({key::Esc}));
  EXPECT_EQ(giveUp.outcome.kind, SaveOutcome::notSaved);
  EXPECT_EQ(giveUp.outcome.reason, std::errc::read_only_file_system);
  EXPECT_EQ(notSavedText("FARBE.DAT", giveUp.outcome.reason),
            "FARBE.DAT nicht gespeichert: Datenträger ist schreibgeschützt");
  EXPECT_EQ(giveUp.rig.text(24, 31, 28), "ESC = ohne Speichern beenden");
  EXPECT_EQ(giveUp.rig.readFile("FARBE.DAT"), "old");
}

}  // namespace

namespace {

TEST(SaveFile, AGivenWriteTakesThePlaceOfTheWholeFileAndIsRetriedLikeIt) {
  Saving s;
  int writes = 0;
  s.request.write = [&] {
    ++writes;
    return writes == 1 ? std::make_error_code(std::errc::no_space_on_device) : std::error_code();
  };
  ASSERT_TRUE(s.run({key::Enter}));  // the first write fails, ENTER tries again
  EXPECT_TRUE(s.outcome.ok());
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(s.asked, 0);  // no whole file was asked for
  EXPECT_EQ(s.after, 1);
  EXPECT_FALSE(s.rig.exists("FARBE.DAT"));
}

TEST(SaveFile, AGivenWriteThatKeepsFailingIsGivenUpWithEsc) {
  Saving s;
  int writes = 0;
  s.request.write = [&] {
    ++writes;
    return std::make_error_code(std::errc::permission_denied);
  };
  ASSERT_TRUE(s.run({key::Esc}));
  EXPECT_EQ(s.outcome.kind, SaveOutcome::notSaved);
  EXPECT_EQ(s.outcome.reason, std::make_error_code(std::errc::permission_denied));
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(s.after, 0);
}

}  // namespace

// The drive prompt is for a data folder that is not there any more; one
// that is there and refuses the test file gets the failed save's prompt
// with the reason, and ESC gives up with it.
TEST(SaveFile, AFolderThatRefusesTheDriveTestIsAFailedSave) {
  Saving s;
  s.rig.writeFile("FARBE.DAT", "old");
  platform::failNextDiskStep(platform::DiskStep::driveTest, std::errc::permission_denied);
  ASSERT_TRUE(s.run({key::Esc}));
  EXPECT_EQ(s.outcome.kind, SaveOutcome::notSaved);
  EXPECT_EQ(s.outcome.reason, std::errc::permission_denied);
  EXPECT_EQ(s.rig.text(22, 3, 52), "Die Datei FARBE.DAT konnte nicht gespeichert werden:");
  EXPECT_EQ(s.rig.text(23, 3, 18), "Keine Berechtigung");
  EXPECT_EQ(s.asked, 0);
  EXPECT_EQ(s.rig.readFile("FARBE.DAT"), "old");

  // Taken away under the program, the folder is the drive prompt's case.
  Saving gone;
  platform::failNextDiskStep(platform::DiskStep::driveTest, std::errc::no_such_file_or_directory);
  ASSERT_TRUE(gone.run({key::Esc}));
  EXPECT_EQ(gone.outcome.kind, SaveOutcome::gaveUpAtDrive);
  EXPECT_EQ(gone.rig.text(23, 2, 31), "Laufwerk/Diskette nicht bereit.");
}
