#include "platform/files.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/fatal.h"
#include "print/job_pdf.h"
#include "support/rig.h"

TEST(Files, NamesAreFoundWithoutRegardToCase) {
  Rig rig;
  rig.writeFile("stamm4.dat", "old");
  EXPECT_EQ(platform::findFile("STAMM4.DAT"), "stamm4.dat");
  EXPECT_EQ(platform::readFile("Stamm4.Dat"), "old");
  EXPECT_FALSE(platform::findFile("../stamm4.dat"));
  // Saving replaces the file that is there instead of adding a second one.
  ASSERT_FALSE(platform::writeFileAtomic("STAMM4.DAT", "new"));
  EXPECT_EQ(rig.files(), std::vector<std::string>{"stamm4.dat"});
  EXPECT_EQ(rig.readFile("stamm4.dat"), "new");
  // A new file gets the name as given.
  ASSERT_FALSE(platform::writeFileAtomic("FARBE.DAT", "x"));
  EXPECT_TRUE(rig.exists("FARBE.DAT"));
  EXPECT_TRUE(platform::deleteFile("farbe.dat"));
  EXPECT_FALSE(rig.exists("FARBE.DAT"));
}

// Whichever step of a save fails, the file is the old one or the new one,
// whole, no temporary file stays behind, and the next save succeeds.
TEST(Files, ASaveThatFailsAtAnyStepLeavesOneWholeFile) {
  using platform::DiskStep;
  const struct {
    DiskStep step;
    std::errc error;
    const char* after;  // what the file holds after the failed save: always the old one
  } cases[] = {
      {DiskStep::create, std::errc::read_only_file_system, "old content"},
      {DiskStep::write, std::errc::no_space_on_device, "old content"},
      {DiskStep::sync, std::errc::io_error, "old content"},
      {DiskStep::close, std::errc::io_error, "old content"},
      {DiskStep::rename, std::errc::permission_denied, "old content"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    Rig rig;
    rig.writeFile("TEXT.DAT", "old content");
    platform::failNextDiskStep(c.step, c.error);
    EXPECT_EQ(platform::writeFileAtomic("TEXT.DAT", "new content"), std::make_error_code(c.error));
    EXPECT_EQ(rig.readFile("TEXT.DAT"), c.after);
    EXPECT_EQ(rig.files(), std::vector<std::string>{"TEXT.DAT"});
    EXPECT_FALSE(platform::writeFileAtomic("TEXT.DAT", "newer"));
    EXPECT_EQ(rig.readFile("TEXT.DAT"), "newer");
  }
  {
    // Once renamed the new file stands: a folder that cannot be flushed
    // neither undoes the save nor makes it look failed.
    Rig rig;
    rig.writeFile("TEXT.DAT", "old content");
    platform::failNextDiskStep(DiskStep::syncFolder, std::errc::io_error);
    EXPECT_FALSE(platform::writeFileAtomic("TEXT.DAT", "new content"));
    EXPECT_EQ(rig.readFile("TEXT.DAT"), "new content");
    platform::failNextDiskStep(DiskStep::syncFolder, std::errc::io_error);
    EXPECT_FALSE(platform::appendToFile("KFZ_1989.DAT", "abc"));
    EXPECT_EQ(rig.readFile("KFZ_1989.DAT"), "abc");
  }
  // A real failure: a folder in the way of the temporary file.
  Rig rig;
  rig.writeFile("TEXT.DAT", "old content");
  std::filesystem::create_directories(rig.dir() / "TEXT.DAT.neu~" / "x");
  EXPECT_TRUE(platform::writeFileAtomic("TEXT.DAT", "new content"));
  EXPECT_EQ(rig.readFile("TEXT.DAT"), "old content");
}

// A save keeps what the user set up: the mode of the file it replaces, and a
// link to a shared file, which is written through. New files follow the umask.
TEST(Files, ASaveKeepsTheModeAndWritesThroughALink) {
  namespace fs = std::filesystem;
  Rig rig;
  rig.writeFile("STAMM4.DAT", "old");
  fs::permissions(rig.dir() / "STAMM4.DAT", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_FALSE(platform::writeFileAtomic("STAMM4.DAT", "new"));
  EXPECT_EQ(fs::status(rig.dir() / "STAMM4.DAT").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  fs::create_directory(rig.dir() / "shared");
  rig.writeFile("shared/texts", "old texts");
  fs::create_symlink("shared/texts", rig.dir() / "TEXT.DAT");
  ASSERT_FALSE(platform::writeFileAtomic("TEXT.DAT", "new texts"));
  EXPECT_TRUE(fs::is_symlink(rig.dir() / "TEXT.DAT"));
  EXPECT_EQ(rig.readFile("shared/texts"), "new texts");
  EXPECT_EQ(platform::readFile("TEXT.DAT"), "new texts");

  for (mode_t mask : {mode_t{022}, mode_t{077}}) {
    const mode_t previous = ::umask(mask);
    ASSERT_FALSE(platform::writeFileAtomic("FARBE.DAT", "x"));
    ::umask(previous);
    EXPECT_EQ(static_cast<mode_t>(fs::status(rig.dir() / "FARBE.DAT").permissions() & fs::perms::all), 0666 & ~mask);
    fs::remove(rig.dir() / "FARBE.DAT");
  }
}

// A file that is there but cannot be read is told apart from a missing one.
TEST(Files, ReadingTellsAnUnreadableFileFromAMissingOne) {
  namespace fs = std::filesystem;
  using platform::DiskStep;
  Rig rig;
  EXPECT_TRUE(platform::readDataFile("TEXT.DAT").missing());
  rig.writeFile("text.dat", "texts");
  EXPECT_EQ(platform::readDataFile("TEXT.DAT").bytes, "texts");
  platform::failNextDiskStep(DiskStep::open, std::errc::permission_denied);
  EXPECT_EQ(platform::readDataFile("TEXT.DAT").error, std::errc::permission_denied);
  platform::failNextDiskStep(DiskStep::read, std::errc::io_error);
  const platform::FileRead broken = platform::readDataFile("TEXT.DAT");
  EXPECT_EQ(broken.error, std::errc::io_error);
  EXPECT_FALSE(broken.bytes);
  EXPECT_FALSE(broken.missing());

  fs::create_directory(rig.dir() / "DRUCKER.DAT");
  EXPECT_EQ(platform::readDataFile("drucker.dat").error, std::errc::is_a_directory);
  fs::create_symlink("nowhere", rig.dir() / "FARBE.DAT");
  EXPECT_TRUE(platform::readDataFile("FARBE.DAT").error);
  // Neither may a save replace them.
  EXPECT_TRUE(platform::writeFileAtomic("FARBE.DAT", "x"));
  EXPECT_TRUE(platform::writeFileAtomic("DRUCKER.DAT", "x"));
  EXPECT_TRUE(fs::is_directory(rig.dir() / "DRUCKER.DAT"));
}

TEST(Files, LeftoversOfASaveCutShortAreRemoved) {
  Rig rig;
  for (const char* name :
       {"STAMM4.DAT.neu~", "text.dat.neu~", "LIKE-WOW.MAN", "STAMM4.DAT", "notes.neu~", "KFZ_1989.DAT"})
    rig.writeFile(name, "x");
  platform::removeLeftovers();
  EXPECT_EQ(rig.files(), (std::vector<std::string>{"KFZ_1989.DAT", "STAMM4.DAT", "notes.neu~"}));
}

// A save killed on its way leaves "<file>.neu~" (perhaps half written) or,
// once flushed whole, "<file>.ganz~". The next start takes a whole one for
// the file when that is missing, in the data folder and among the print
// jobs; everything else of the program's goes, and only what is its own.
TEST(Files, AWholeLeftoverStandsInForItsMissingFile) {
  namespace fs = std::filesystem;
  Rig rig;
  fs::create_directory(rig.dir() / "DRUCK");
  const struct {
    const char* name;
    const char* bytes;
  } before[] = {
      {"STAMM4.DAT", "saved"},
      {"STAMM4.DAT.ganz~", "newer but not yet renamed"},
      {"TEXT.DAT.ganz~", "whole text"},
      {"FARBE.DAT.neu~", "hal"},
      {"DRUCK/1989-06-15_130509.PRN.ganz~", "whole job"},
      {"DRUCK/1989-06-15_130509.pdf.ganz~", "%PDF- whole"},
      {"DRUCK/1989-06-15_130510.PRN.neu~", "half a jo"},
      {"DRUCK/1989-06-15_130511.PRN", "kept job"},
      {"DRUCK/1989-06-15_130511.PRN.ganz~", "same job again"},
      {"DRUCK/1989-06-15_130511.pdf.neu~", "%PDF- ha"},
      {"DRUCK/notes.neu~", "not the program's"},
      {"victim", "secret"},
  };
  for (const auto& f : before) rig.writeFile(f.name, f.bytes);
  // Links under a temporary name were never the program's bytes.
  fs::create_symlink("../victim", rig.dir() / "DRUCK" / "1989-06-15_130512.PRN.ganz~");
  fs::create_symlink("victim", rig.dir() / "KFZ_1989.DAT.ganz~");
  platform::removeLeftovers();

  EXPECT_EQ(rig.files(), (std::vector<std::string>{"DRUCK", "STAMM4.DAT", "TEXT.DAT", "victim"}));
  EXPECT_EQ(rig.readFile("STAMM4.DAT"), "saved");
  EXPECT_EQ(rig.readFile("TEXT.DAT"), "whole text");
  EXPECT_EQ(rig.readFile("victim"), "secret");
  EXPECT_EQ(rig.files("DRUCK"), (std::vector<std::string>{"1989-06-15_130509.PRN", "1989-06-15_130509.pdf",
                                                          "1989-06-15_130511.PRN", "notes.neu~"}));
  EXPECT_EQ(rig.readFile("DRUCK/1989-06-15_130509.PRN"), "whole job");
  EXPECT_EQ(rig.readFile("DRUCK/1989-06-15_130509.pdf"), "%PDF- whole");
  EXPECT_EQ(rig.readFile("DRUCK/1989-06-15_130511.PRN"), "kept job");
}

// Saves killed at any moment, over and over: the file is always missing or
// whole after the next start's clean-up, never half of it, and nothing of
// the save stays behind.
TEST(Files, AJobKilledAtAnyMomentIsWholeOrNotThere) {
  namespace fs = std::filesystem;
  Rig rig;
  fs::create_directory(rig.dir() / "DRUCK");
  std::string job;
  for (int i = 0; job.size() < (4u << 20); ++i) job += "Zeile " + std::to_string(i) + "\r\n";
  int whole = 0;
  for (int round = 0; round < 24; ++round) {
    const std::string file = "DRUCK/1989-06-15_" + std::to_string(130000 + round) + ".PRN";
    const pid_t saver = ::fork();
    if (saver == 0) {
      (void)platform::writeFileAtomic(file, job);
      ::_exit(0);
    }
    ASSERT_GT(saver, 0);
    ::usleep(static_cast<useconds_t>(round * 2500));
    ::kill(saver, SIGKILL);
    ::waitpid(saver, nullptr, 0);
    platform::removeLeftovers();
    if (rig.exists(file)) {
      EXPECT_EQ(rig.readFile(file), job) << file;
      ++whole;
    }
  }
  std::vector<std::string> left = rig.files("DRUCK");
  std::erase_if(left, [](const std::string& name) { return !name.ends_with("~"); });
  EXPECT_TRUE(left.empty()) << (left.empty() ? "" : left.front());
  RecordProperty("whole", whole);
}

// A link planted under any name a save or a printout writes first (the
// temporary files, the drive test's file) redirects nothing: the link's
// target stays as it was, and the save goes where it belongs.
TEST(Files, ALinkAtATemporaryNameIsNeverWrittenThrough) {
  namespace fs = std::filesystem;
  const struct {
    const char* file;
    const char* planted;
    const char* target;  // of the link, "" for one to nowhere
  } cases[] = {
      {"STAMM4.DAT", "STAMM4.DAT.neu~", "victim"},
      {"STAMM4.DAT", "STAMM4.DAT.ganz~", "victim"},
      {"TEXT.DAT", "TEXT.DAT.neu~", ""},
      {"DRUCK/1989-06-15_130509.PRN", "DRUCK/1989-06-15_130509.PRN.neu~", "../victim"},
      {"DRUCK/1989-06-15_130509.PRN", "DRUCK/1989-06-15_130509.PRN.ganz~", "../victim"},
      {"DRUCK/1989-06-15_130509.pdf", "DRUCK/1989-06-15_130509.pdf.neu~", "../victim"},
      {"DRUCK/1989-06-15_130509.pdf", "DRUCK/1989-06-15_130509.pdf.ganz~", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.planted);
    Rig rig;
    rig.writeFile("victim", "secret");
    fs::permissions(rig.dir() / "victim", fs::perms::owner_read | fs::perms::owner_write);
    if (std::string(c.file) == "STAMM4.DAT") rig.writeFile("STAMM4.DAT", "old");
    fs::create_directories(rig.dir() / "DRUCK");
    const std::string linkTarget = *c.target ? c.target : "nowhere";
    fs::create_symlink(linkTarget, rig.dir() / c.planted);
    std::string bytes = "new";
    if (std::string(c.file).starts_with("DRUCK/")) {
      // Through the printout's own writers: the job file, then its PDF.
      rig.app.printChannel.open();
      rig.app.printChannel.text("Seite 1");
      ASSERT_EQ(rig.app.printChannel.close(), "DRUCK/1989-06-15_130509.PRN");
      bytes = "Seite 1";
      if (std::string(c.file).ends_with(".pdf")) {
        ASSERT_FALSE(writeJobPdf("Seite 1", 72, c.file));
        bytes = "";
      }
    } else {
      ASSERT_FALSE(platform::writeFileAtomic(c.file, bytes));
    }
    if (bytes.empty())
      EXPECT_TRUE(rig.readFile(c.file).starts_with("%PDF-"));
    else
      EXPECT_EQ(rig.readFile(c.file), bytes);
    EXPECT_EQ(rig.readFile("victim"), "secret");
    EXPECT_EQ(fs::status(rig.dir() / "victim").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(rig.dir() / "DRUCK" / "nowhere"));
    EXPECT_FALSE(fs::exists(rig.dir() / "nowhere"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(rig.dir() / c.planted)));
  }
  // The drive test's file as well.
  Rig rig;
  rig.writeFile("victim", "secret");
  fs::create_symlink("victim", rig.dir() / "LIKE-WOW.MAN");
  EXPECT_FALSE(platform::testDriveForWriting());
  EXPECT_EQ(rig.readFile("victim"), "secret");
  EXPECT_EQ(rig.files(), std::vector<std::string>{"victim"});
}

// What the drive test says of a folder: the drive prompt is only for one
// that is not there. /sys is a folder that even root may not write.
TEST(Files, TheDriveTestTellsAMissingFolderFromOneThatRefuses) {
  namespace fs = std::filesystem;
  EXPECT_TRUE(platform::driveNotThere(std::make_error_code(std::errc::no_such_file_or_directory)));
  EXPECT_TRUE(platform::driveNotThere(std::make_error_code(std::errc::no_such_device)));
  EXPECT_TRUE(platform::driveNotThere(std::make_error_code(std::errc::io_error)));
  EXPECT_FALSE(platform::driveNotThere(std::make_error_code(std::errc::permission_denied)));
  EXPECT_FALSE(platform::driveNotThere(std::make_error_code(std::errc::read_only_file_system)));
  EXPECT_FALSE(platform::driveNotThere(std::make_error_code(std::errc::no_space_on_device)));
  Rig rig;
  // A data folder deleted under the program.
  fs::create_directory(rig.dir() / "gone");
  fs::current_path(rig.dir() / "gone");
  fs::remove(rig.dir() / "gone");
  const std::error_code gone = platform::testDriveForWriting();
  fs::current_path(rig.dir());
  EXPECT_TRUE(platform::driveNotThere(gone)) << gone.message();
  if (fs::is_directory("/sys/kernel")) {
    fs::current_path("/sys/kernel");
    const std::error_code refused = platform::testDriveForWriting();
    fs::current_path(rig.dir());
    EXPECT_TRUE(refused);
    EXPECT_FALSE(platform::driveNotThere(refused)) << refused.message();
  }
}

TEST(Files, AppendAddsToTheEnd) {
  Rig rig;
  ASSERT_FALSE(platform::appendToFile("KFZ_1989.DAT", "abc"));
  ASSERT_FALSE(platform::appendToFile("kfz_1989.dat", "def"));
  EXPECT_EQ(rig.readFile("KFZ_1989.DAT"), "abcdef");
}

TEST(Files, FullDiskIsReported) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  Rig rig;
  std::filesystem::create_symlink("/dev/full", rig.dir() / "VOLL.DAT");
  // appendToFile writes through the link into a device that is always full.
  std::error_code ec = platform::appendToFile("VOLL.DAT", std::string(100, 'x'));
  ASSERT_TRUE(ec);
  EXPECT_EQ(platform::germanReason(ec), "Kein Platz mehr auf dem Datenträger");
}

TEST(Files, WriteAtOffsetPutsTheBytesInPlace) {
  const struct {
    const char* what;
    const char* before;  // nullptr: no file
    size_t offset;
    const char* bytes;
    const char* after;
  } cases[] = {
      {"new file", nullptr, 0, "abc", "abc"},          {"new file with a gap", nullptr, 3, "abc", "   abc"},
      {"at the end", "abc", 3, "def", "abcdef"},       {"over the middle", "abcdef", 2, "XY", "abXYef"},
      {"over the end", "abcdef", 4, "XYZ", "abcdXYZ"}, {"past the end", "ab", 4, "XY", "ab  XY"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    if (c.before) rig.writeFile("REIS1991.DAT", c.before);
    ASSERT_FALSE(platform::writeAtOffset("REIS1991.DAT", c.offset, c.bytes));
    EXPECT_EQ(rig.readFile("REIS1991.DAT"), c.after);
    EXPECT_EQ(rig.files(), std::vector<std::string>{"REIS1991.DAT"});
  }
  // An existing file is found whatever its case.
  Rig rig;
  rig.writeFile("reis1991.dat", "abc");
  ASSERT_FALSE(platform::writeAtOffset("REIS1991.DAT", 1, "X"));
  EXPECT_EQ(rig.files(), std::vector<std::string>{"reis1991.dat"});
  EXPECT_EQ(rig.readFile("reis1991.dat"), "aXc");
}

// Whichever step fails, the file holds what it held before, and a file that
// was not there is not there afterwards either.
TEST(Files, WriteAtOffsetThatFailsLeavesTheFileAsItWas) {
  using platform::DiskStep;
  const DiskStep steps[] = {DiskStep::create, DiskStep::write, DiskStep::sync};
  const struct {
    const char* before;
    size_t offset;
  } files[] = {{nullptr, 0}, {nullptr, 4}, {"abcdef", 2}, {"abcdef", 4}, {"abcdef", 9}};
  for (DiskStep step : steps) {
    for (const auto& f : files) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(step) << " " << (f.before ? f.before : "-") << " "
                                      << f.offset);
      Rig rig;
      if (f.before) rig.writeFile("REIS1991.DAT", f.before);
      platform::failNextDiskStep(step, std::errc::no_space_on_device);
      EXPECT_EQ(platform::writeAtOffset("REIS1991.DAT", f.offset, "XYZ"), std::errc::no_space_on_device);
      if (f.before) {
        EXPECT_EQ(rig.readFile("REIS1991.DAT"), f.before);
      } else {
        EXPECT_TRUE(rig.files().empty());
      }
    }
  }
  // A real failure: a folder under the name.
  Rig rig;
  std::filesystem::create_directory(rig.dir() / "REIS1991.DAT");
  EXPECT_TRUE(platform::writeAtOffset("REIS1991.DAT", 0, "abc"));
  EXPECT_TRUE(std::filesystem::is_directory(rig.dir() / "REIS1991.DAT"));
}

// A disk can refuse more than the write: the close after a good flush, or
// the undo of a failed one. Then the bytes are in the file although the
// write reports its error, and only a look at the file tells.
TEST(Files, WriteAtOffsetWhoseCloseOrUndoFailsMayLeaveTheBytes) {
  using platform::DiskStep;
  const struct {
    const char* what;
    std::vector<DiskStep> failing;
    const char* before;  // nullptr: no file
    const char* after;   // nullptr: no file
  } cases[] = {
      {"close fails", {DiskStep::close}, "abc", "abcXYZ"},
      {"close of a new file fails", {DiskStep::close}, nullptr, nullptr},
      {"flush and undo fail", {DiskStep::sync, DiskStep::undo}, "abcdef", "abcdXYZ"},
      {"flush and undo of a new file fail", {DiskStep::sync, DiskStep::undo}, nullptr, "XYZ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    if (c.before) rig.writeFile("REIS1991.DAT", c.before);
    for (DiskStep step : c.failing) platform::failNextDiskStep(step, std::errc::io_error);
    const size_t at = c.before ? std::min<size_t>(4, std::string(c.before).size()) : 0;
    const std::error_code ec = platform::writeAtOffset("REIS1991.DAT", at, "XYZ");
    EXPECT_EQ(ec, std::errc::io_error);
    if (c.after) {
      EXPECT_EQ(rig.readFile("REIS1991.DAT"), c.after);
    } else {
      EXPECT_TRUE(rig.files().empty());
    }
  }
  // An undo planned before a good write waits for the next failed one.
  Rig rig;
  rig.writeFile("REIS1991.DAT", "abc");
  platform::failNextDiskStep(DiskStep::undo, std::errc::io_error);
  ASSERT_FALSE(platform::writeAtOffset("REIS1991.DAT", 3, "XYZ"));
  platform::failNextDiskStep(DiskStep::sync, std::errc::io_error);
  EXPECT_EQ(platform::writeAtOffset("REIS1991.DAT", 6, "UVW"), std::errc::io_error);
  EXPECT_EQ(rig.readFile("REIS1991.DAT"), "abcXYZUVW");
  platform::clearDiskFaults();

  // Appending has no undo: a failed close reports what is nonetheless there.
  platform::failNextDiskStep(DiskStep::close, std::errc::io_error);
  EXPECT_EQ(platform::appendToFile("KFZ_1989.DAT", "abc"), std::errc::io_error);
  EXPECT_EQ(rig.readFile("KFZ_1989.DAT"), "abc");
}

TEST(Files, ARangeIsReadWithoutTheRestOfTheFile) {
  using platform::DiskStep;
  Rig rig;
  EXPECT_TRUE(platform::readDataFileRange("REIS1991.DAT", 0, 10).missing());
  rig.writeFile("reis1991.dat", "abcdefgh");
  const struct {
    size_t offset, length;
    const char* bytes;
  } cases[] = {{0, 3, "abc"}, {5, 3, "fgh"}, {6, 10, "gh"}, {8, 5, ""}, {20, 5, ""}, {3, 0, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset << "+" << c.length);
    const platform::RangeRead r = platform::readDataFileRange("REIS1991.DAT", c.offset, c.length);
    EXPECT_EQ(r.bytes, c.bytes);
    EXPECT_EQ(r.size, 8u);
    EXPECT_FALSE(r.error);
  }
  for (DiskStep step : {DiskStep::open, DiskStep::read}) {
    platform::failNextDiskStep(step, std::errc::io_error);
    const platform::RangeRead r = platform::readDataFileRange("REIS1991.DAT", 0, 3);
    EXPECT_EQ(r.error, std::errc::io_error);
    EXPECT_FALSE(r.bytes);
    EXPECT_FALSE(r.missing());
  }
  std::filesystem::create_directory(rig.dir() / "REIS1992.DAT");
  EXPECT_EQ(platform::readDataFileRange("REIS1992.DAT", 0, 3).error, std::errc::is_a_directory);
}
