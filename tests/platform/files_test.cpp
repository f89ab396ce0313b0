#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fatal.h"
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

TEST(Files, AFailedSaveLeavesTheOldFileWhole) {
  Rig rig;
  rig.writeFile("TEXT.DAT", "old content");
  // A directory in the way of the temporary file makes the save fail.
  std::filesystem::create_directory(rig.dir() / "TEXT.DAT.neu~");
  std::filesystem::create_directory(rig.dir() / "TEXT.DAT.neu~" / "x");
  EXPECT_TRUE(platform::writeFileAtomic("TEXT.DAT", "new content"));
  EXPECT_EQ(rig.readFile("TEXT.DAT"), "old content");
  EXPECT_THROW(platform::saveFileOrFail("TEXT.DAT", "new"), platform::Fatal);
  try {
    platform::saveFileOrFail("TEXT.DAT", "new");
  } catch (const platform::Fatal& f) {
    EXPECT_NE(std::string(f.what()).find("Die Datei TEXT.DAT konnte nicht geschrieben werden"), std::string::npos);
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
