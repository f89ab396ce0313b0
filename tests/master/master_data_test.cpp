/*
 * Checks how master data get from disk to memory and back. Loading takes STAMM4.DAT if it is
 * there, else an older generation whose lines are put in their places and saved as STAMM4.DAT,
 * after which the older file goes. Saving writes 38 items, four km counters, date and time as 44
 * lines. Most tests write bytes into a Rig's folder, load them, and compare both the items and the
 * resulting files. Where a disk step must fail, it is set up just before the call, since the
 * setting applies to the next such step.
 */
#include "master/master_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "master/master_file.h"
#include "master/master_load.h"
#include "master/master_test_support.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "util/cp437.h"

namespace {

// A value for each item that fits its field and tells the items apart.
std::string tagOf(int n) {
  // Items 6, 7 and 16 hold one letter. The n in item 6 switches km accounting off, which tells a
  // value read from a file from the J filled in for STAMM.DAT.
  if (n == 6) return "n";
  if (n == 7) return "N";
  if (n == 16) return "a";
  return "v" + std::to_string(n);
}

// The file of one generation: its item lines, then counters, date, time.
std::string generationFile(const std::vector<int>& itemLines) {
  // fileOf puts a text in quotes unless it begins with =, which marks a line to be written bare,
  // as the counters are: =20.5 becomes 20.5.
  std::vector<std::string> lines;
  for (int n : itemLines) lines.push_back(tagOf(n));
  for (const char* l : {"=100", "=20.5", "=234", "=56", "12.06.89", "17.45"}) lines.push_back(l);
  return fileOf(lines);
}

// Counts from 1 and includes last, as the items do.
std::vector<int> upTo(int last) {
  std::vector<int> v;
  for (int n = 1; n <= last; ++n) v.push_back(n);
  return v;
}

// itemLines gives the item held by each line, in file order. filledIn gives the values that
// loading sets for items this generation lacks; items in neither are empty after loading.
struct GenerationCase {
  const char* file;
  std::vector<int> itemLines;
  std::map<int, std::string> filledIn;
};

const std::vector<GenerationCase>& generations() {
  static const std::vector<GenerationCase> cases = {
      {"STAMM.DAT", {1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 35, 36, 15}, {{6, "J"}, {7, "J"}, {13, "00.00"}, {14, "00.00"}}},
      {"STAMM1.DAT", {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 35, 36, 12, 15}, {{7, "J"}, {13, "00.00"}, {14, "00.00"}}},
      {"STAMM2.DAT", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 35, 36, 12, 13, 14, 15}, {}},
      {"STAMM3.DAT", upTo(36), {}},
      {"STAMM4.DAT", upTo(38), {}},
  };
  return cases;
}

// For STAMM.DAT item 6 gives the filled-in J, item 35 gives v35 from its line, and item 20 gives
// an empty text.
std::string expectedItem(const GenerationCase& c, int n) {
  if (auto f = c.filledIn.find(n); f != c.filledIn.end()) return f->second;
  for (int line : c.itemLines)
    if (line == n) return tagOf(n);
  return "";
}

}  // namespace

TEST(MasterDataLoad, EachGenerationFillsItsItemsAndEndsAsStamm4) {
  for (const GenerationCase& c : generations()) {
    SCOPED_TRACE(c.file);
    Rig rig;
    const std::string original = generationFile(c.itemLines);
    rig.writeFile(c.file, original);
    // Starts with accounting on, so that the n in item 6 must visibly turn it off.
    rig.app.kmAccountingOff = 0;
    ASSERT_EQ(loadInto(rig), Status::done);
    const MasterData& m = rig.app.master;
    // Checks all 38 items, also those the generation does not know, so that a value put in the
    // wrong place shows up.
    for (int n = 1; n <= 38; ++n) EXPECT_EQ(m[n], expectedItem(c, n)) << "item " << n;
    EXPECT_EQ(m.km.businessKmEarlier, 100.0f);
    EXPECT_EQ(m.km.privateKmEarlier, 20.5f);
    EXPECT_EQ(m.km.businessKmCurrent, 234.0f);
    EXPECT_EQ(m.km.privateKmCurrent, 56.0f);
    EXPECT_EQ(m.lastReturnDate, "12.06.89");
    EXPECT_EQ(m.lastReturnTime, "17.45");
    EXPECT_EQ(rig.app.kmAccountingOff, m[6] == "J" ? 0 : 1);

    // Whatever was read now stands in STAMM4.DAT, and nothing else is left.
    EXPECT_EQ(rig.files(), std::vector<std::string>{"STAMM4.DAT"});
    const std::vector<std::string> lines = linesOf(rig.readFile("STAMM4.DAT"));
    ASSERT_EQ(lines.size(), 44u);
    for (int n = 1; n <= 38; ++n) EXPECT_EQ(lines[static_cast<size_t>(n - 1)], "\"" + expectedItem(c, n) + "\"");
    // The counters follow the items without quotes, while date and time have them.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 38, lines.end()),
              (std::vector<std::string>{"100", "20.5", "234", "56", "\"12.06.89\"", "\"17.45\""}));
    // A file that is already of the current generation must come through loading byte for byte.
    if (std::string(c.file) == "STAMM4.DAT") {
      EXPECT_EQ(rig.readFile("STAMM4.DAT"), original);
    }
  }
}

TEST(MasterDataLoad, FileNamesAreFoundWhateverTheirCase) {
  Rig rig;
  // The lower-case file must be found for reading and also for removal, or it would still stand
  // beside STAMM4.DAT.
  rig.writeFile("stamm2.dat", generationFile(generations()[2].itemLines));
  ASSERT_EQ(loadInto(rig), Status::done);
  EXPECT_EQ(rig.app.master[36], "v36");
  EXPECT_EQ(rig.files(), std::vector<std::string>{"STAMM4.DAT"});
}

TEST(MasterDataLoad, NoFileGivesEmptyDataAndKeepsTheKmSwitch) {
  Rig rig;
  // Old contents in memory, which loading must clear even though there is no file to replace them.
  rig.app.master[1] = "alt";
  rig.app.master.km.privateKmCurrent = 5;
  rig.app.kmAccountingOff = 1;
  EXPECT_EQ(loadInto(rig), Status::done);
  for (int n = 1; n <= 38; ++n) EXPECT_EQ(rig.app.master[n], "");
  EXPECT_EQ(rig.app.master.km.privateKmCurrent, 0.0f);
  EXPECT_EQ(rig.app.kmAccountingOff, 1);
  // Empty data are not saved: a start without a file leaves the folder empty.
  EXPECT_TRUE(rig.files().empty());
}

// The data saved during a run that began with an old file must be the ones
// the next start reads.
TEST(MasterDataLoad, Stamm4SavedAfterAConversionWinsAtTheNextStart) {
  Rig rig;
  rig.writeFile("STAMM2.DAT", generationFile(generations()[2].itemLines));
  ASSERT_EQ(loadInto(rig), Status::done);
  rig.app.master[1] = cp437("Neue Straße 7");
  rig.app.master.km.businessKmCurrent = 999;
  EXPECT_FALSE(saveMasterData(rig.app.master));

  // A fresh App on the same machine and folder stands for the next start: it shares nothing with
  // the first one but the disk.
  App secondStart{rig.machine};
  Status status{-1};
  rig.run([&](App&) { status = loadMasterData(secondStart.ui, 10, secondStart.master, secondStart.kmAccountingOff); });
  EXPECT_EQ(status, Status::done);
  EXPECT_EQ(secondStart.master[1], cp437("Neue Straße 7"));
  EXPECT_EQ(secondStart.master.km.businessKmCurrent, 999.0f);
  EXPECT_EQ(rig.files(), std::vector<std::string>{"STAMM4.DAT"});
}

// A folder may still hold the STAMM3.DAT that an earlier conversion left
// behind beside a newer STAMM4.DAT.
TEST(MasterDataLoad, LeftoverOlderFileNeverReplacesStamm4) {
  for (const char* old : {"STAMM.DAT", "STAMM3.DAT"}) {
    SCOPED_TRACE(old);
    Rig rig;
    MasterData newer = completeMaster();
    const std::string current = masterFileText(newer, 38);
    rig.writeFile("STAMM4.DAT", current);
    // The older file's first item would read v1, so Hauptstr. 1 below proves that STAMM4.DAT was
    // used. The 36 items do not follow the layout of STAMM.DAT, which does not matter for a file
    // that must not be read.
    rig.writeFile(old, generationFile(upTo(36)));
    ASSERT_EQ(loadInto(rig), Status::done);
    EXPECT_EQ(rig.app.master[1], "Hauptstr. 1");
    EXPECT_EQ(rig.readFile("STAMM4.DAT"), current);
  }
}

TEST(MasterDataLoad, DriveNotReadyEscReadsNothing) {
  Rig rig;
  rig.writeFile("STAMM4.DAT", masterFileText(completeMaster(), 38));
  // The drive reports not ready although the file is there.
  rig.machine.readableOverride = false;
  rig.app.kmAccountingOff = 1;
  rig.script({key::Esc});
  // Giving up leaves the items empty and the km switch at its old value.
  EXPECT_EQ(loadInto(rig), Status::gaveUp);
  EXPECT_EQ(rig.app.master[1], "");
  EXPECT_EQ(rig.app.kmAccountingOff, 1);
  EXPECT_EQ(rig.text(23, 2, 31), "Laufwerk/Diskette nicht bereit.");

  // Any other key goes on without a second test.
  rig.script({"x"});
  EXPECT_EQ(loadInto(rig), Status::done);
  EXPECT_EQ(rig.app.master[1], "Hauptstr. 1");
  EXPECT_EQ(rig.app.kmAccountingOff, 0);
  // One test for each of the two loads. The drive still reports not ready at the second, yet the
  // file is read after the key.
  EXPECT_EQ(rig.machine.readTests, 2);
}

TEST(MasterDataLoad, DamagedFilesLoadWhatTheyHoldAndNeverFail) {
  const std::string fullItems = masterFileText(completeMaster(), 38);
  struct Case {
    const char* what;
    std::string bytes;
    std::map<int, std::string> items;  // items to check; all others of 1..38 are not checked
    // A negative number here, or a question mark as the date, means that the value is not checked.
    float businessKmCurrent = 234;
    std::string date = "12.06.89";
  };
  std::string lfOnly = fullItems;
  std::erase(lfOnly, '\r');
  std::string crOnly = fullItems;
  std::erase(crOnly, '\n');
  std::string binary;
  // 73 is odd, so each run of 256 bytes holds every byte value once, among them quotes, line ends
  // and the end-of-file byte.
  for (int i = 0; i < 3000; ++i) binary += static_cast<char>((i * 73 + 11) % 256);
  const std::vector<Case> cases = {
      {"empty", "", {{1, ""}, {38, ""}}, 0, ""},
      {"three lines", fileOf({"a", "b", "c"}), {{1, "a"}, {3, "c"}, {4, ""}, {38, ""}}, 0, ""},
      {"cut inside a line",
       fullItems.substr(0, fullItems.find("Golf") + 2),
       {{2, "12345 Musterstadt"}, {3, "Go"}, {4, ""}},
       0,
       ""},
      {"no counters", fullItems.substr(0, fullItems.find("\"12.06.89\"") - 20), {{38, "2"}}, 0, ""},
      {"LF line ends", lfOnly, {{1, "Hauptstr. 1"}, {38, "2"}}},
      {"CR line ends", crOnly, {{1, "Hauptstr. 1"}, {38, "2"}}},
      {"end-of-file byte", fullItems + "\x1a\"garbage\"\r\n", {{38, "2"}}},
      {"more lines than needed", fullItems + fileOf({"x", "y", "=7"}), {{38, "2"}}},
      {"unquoted texts",
       "  Hauptstr. 5, 2. Stock\r\n  \"Ort\"\r\nGol\"f\r\n",
       {{1, "Hauptstr. 5"}, {2, "Ort"}, {3, "Golf"}},
       0,
       ""},
      {"missing closing quote", "\"Hauptstr. 5\r\n\"Ort\"rest\r\n", {{1, "Hauptstr. 5"}, {2, "Ort"}}, 0, ""},
      {"items longer than their fields are kept as they are",
       fileOf({std::string(50, 's'), "p", "t", "k", "1234567", "JA", "N", "s", "123456", "x", "x", "x", "x", "x",
               "19899", "EA"}),
       {{1, std::string(50, 's')}, {5, "1234567"}, {6, "JA"}, {9, "123456"}, {15, "19899"}, {16, "EA"}},
       0,
       ""},
      {"binary", binary, {}, -1, "?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    rig.writeFile("STAMM4.DAT", c.bytes);
    ASSERT_EQ(loadInto(rig), Status::done);
    const MasterData& m = rig.app.master;
    for (const auto& [n, text] : c.items) EXPECT_EQ(m[n], text) << "item " << n;
    // Date and time keep to their widths of 8 and 5 even when the bytes are random, unlike the
    // items, which may be longer than their fields.
    EXPECT_LE(m.lastReturnDate.size(), 8u);
    EXPECT_LE(m.lastReturnTime.size(), 5u);
    if (c.businessKmCurrent >= 0) {
      EXPECT_EQ(m.km.businessKmCurrent, c.businessKmCurrent);
    }
    if (c.date != "?") {
      EXPECT_EQ(m.lastReturnDate, c.date);
    }

    // What was read survives a save and the next start unchanged.
    MasterData saved = m;
    EXPECT_FALSE(saveMasterData(saved));
    const std::string written = rig.readFile("STAMM4.DAT");
    ASSERT_EQ(loadInto(rig), Status::done);
    EXPECT_EQ(rig.app.master.item, saved.item);
    // However short the damaged file was, the save writes the full 44 lines.
    EXPECT_EQ(linesOf(written).size(), 44u);
  }
  {
    // Counters that are no number, or none that single precision holds, read 0.
    Rig rig;
    // After 38 empty items come four counters: a letter, a number of 60 digits, one of 400 digits,
    // and 512 in quotes, which still counts as a number.
    rig.writeFile("STAMM4.DAT",
                  fileOf(std::vector<std::string>(38, "")) +
                      fileOf({"=a", "=" + std::string(60, '9'), "=" + std::string(400, '9'), "=\"512\""}));
    ASSERT_EQ(loadInto(rig), Status::done);
    EXPECT_EQ(rig.app.master.km.businessKmEarlier, 0.0f);
    EXPECT_EQ(rig.app.master.km.privateKmEarlier, 0.0f);   // 1e60
    EXPECT_EQ(rig.app.master.km.businessKmCurrent, 0.0f);  // beyond any double
    EXPECT_EQ(rig.app.master.km.privateKmCurrent, 512.0f);
  }
  {
    // Minus zero, and a negative counter too small for single precision,
    // read as plain 0: the saved file says 0, so the next start agrees.
    const std::string tooSmall = "=-0." + std::string(50, '0') + "1";
    const MasterData m = masterDataFromFile(
        fileOf(std::vector<std::string>(38, "")) + fileOf({"=-0", "=-0.0", "-0", tooSmall}), CurrentMasterFile);
    for (float km : {m.km.businessKmEarlier, m.km.privateKmEarlier, m.km.businessKmCurrent, m.km.privateKmCurrent}) {
      EXPECT_EQ(km, 0.0f);
      // Minus zero compares equal to 0, so the sign has to be tested by itself.
      EXPECT_FALSE(std::signbit(km));
    }
  }
}

TEST(MasterDataSave, FillsEmptyDateAndTimeAndWritesCountersPlain) {
  Rig rig;
  MasterData m = completeMaster();
  m.lastReturnDate.clear();
  m.lastReturnTime.clear();
  // Covers zero, a fraction and seven digits: 1234567 must be written in full, not rounded or with
  // an exponent.
  m.km = {0, 512, 87.5f, 1234567};
  EXPECT_FALSE(saveMasterData(m));
  // The date and time are filled in in the caller's data as well as in the file, so memory and
  // disk agree after the save.
  EXPECT_EQ(m.lastReturnDate, "02.01.89");
  EXPECT_EQ(m.lastReturnTime, "00.00");
  const std::vector<std::string> lines = linesOf(rig.readFile("STAMM4.DAT"));
  ASSERT_EQ(lines.size(), 44u);
  EXPECT_EQ(lines[0], "\"Hauptstr. 1\"");
  EXPECT_EQ(lines[37], "\"2\"");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 38, lines.end()),
            (std::vector<std::string>{"0", "512", "87.5", "1234567", "\"02.01.89\"", "\"00.00\""}));
  // The first line is 13 characters with its quotes, and CR LF makes 15.
  EXPECT_EQ(rig.readFile("STAMM4.DAT").substr(0, 15), "\"Hauptstr. 1\"\r\n");
}

TEST(MasterDataSave, KeepsAGivenDateAndTime) {
  Rig rig;
  MasterData m = completeMaster();
  EXPECT_FALSE(saveMasterData(m));
  const std::vector<std::string> lines = linesOf(rig.readFile("STAMM4.DAT"));
  ASSERT_EQ(lines.size(), 44u);
  EXPECT_EQ(lines[42], "\"12.06.89\"");
  EXPECT_EQ(lines[43], "\"17.45\"");
}

TEST(MasterData, KmAccountingSwitchAndFileYear) {
  // J and j alone switch accounting on; an empty or unknown text counts as off.
  for (auto [text, off] :
       std::vector<std::pair<const char*, int>>{{"J", 0}, {"j", 0}, {"", 1}, {"n", 1}, {"N", 1}, {"x", 1}})
    EXPECT_EQ(deriveKmAccountingOff(text), off) << text;
  // The year becomes part of file names such as KFZ_1989.DAT, so it must be four digits and
  // nothing else. The entries with a blank or a minus are four characters long, and a plain number
  // conversion would accept them.
  for (auto [year, ok] : std::vector<std::pair<const char*, bool>>{{"1989", true},
                                                                   {"2024", true},
                                                                   {"198", false},
                                                                   {"19899", false},
                                                                   {"19a9", false},
                                                                   {"", false},
                                                                   {"../x", false},
                                                                   {" 989", false},
                                                                   {"-989", false}}) {
    MasterData m;
    m[15] = year;
    EXPECT_EQ(isFourDigitYear(year), ok) << year;
    EXPECT_EQ(yearForFileName(m).has_value(), ok) << year;
  }
}

// In a folder that cannot be written an older generation is converted in
// memory: the data can be looked at, and STAMM4.DAT comes with the first
// save that can write; only then does the older file go.
TEST(MasterDataLoad, AnOlderFileInAFolderThatCannotBeWrittenIsConvertedInMemory) {
  Rig rig;
  const std::string original = generationFile(generations()[3].itemLines);  // STAMM3.DAT
  rig.writeFile("STAMM3.DAT", original);
  // Fails the creation of STAMM4.DAT during the conversion. Loading still reports done, and
  // STAMM3.DAT stays as the one copy on disk.
  platform::failNextDiskStep(platform::DiskStep::create, std::errc::read_only_file_system);
  ASSERT_EQ(loadInto(rig), Status::done);
  EXPECT_EQ(rig.app.master[36], "v36");
  EXPECT_EQ(rig.files(), std::vector<std::string>{"STAMM3.DAT"});
  EXPECT_EQ(rig.readFile("STAMM3.DAT"), original);

  // This time the save gets as far as writing. It reports the error, leaves no partial STAMM4.DAT
  // and keeps the older file.
  platform::failNextDiskStep(platform::DiskStep::write, std::errc::no_space_on_device);
  EXPECT_TRUE(saveMasterData(rig.app.master));
  EXPECT_EQ(rig.files(), std::vector<std::string>{"STAMM3.DAT"});
  // The failure applied to one step, so this save succeeds, and it is the save itself that removes
  // STAMM3.DAT.
  EXPECT_FALSE(saveMasterData(rig.app.master));
  EXPECT_EQ(rig.files(), std::vector<std::string>{"STAMM4.DAT"});
  EXPECT_EQ(linesOf(rig.readFile("STAMM4.DAT"))[35], "\"v36\"");
}

// A master data file that is there but cannot be read is never taken for a
// missing one: the program does not start on it, and the file stays.
TEST(MasterDataLoad, AFileThatCannotBeReadStopsTheStart) {
  // Both the current and an older generation are tried, since each is a file whose data would be
  // lost if an empty start were saved over it.
  for (const char* file : {"STAMM4.DAT", "STAMM1.DAT"}) {
    Rig rig;
    rig.writeFile(file, "\"Hauptstr. 1\"\r\n");
    platform::failNextDiskStep(platform::DiskStep::open, std::errc::permission_denied);
    try {
      loadInto(rig);
      // Reached when loading returns without throwing, which fails the test.
      ADD_FAILURE() << file << " was read";
    } catch (const platform::Fatal& failure) {
      // The exception carries the exit status for a failed start and a message with the file's
      // name and the reason.
      EXPECT_EQ(failure.exitStatus, platform::CouldNotStart);
      EXPECT_EQ(std::string(failure.what()),
                "Die Datei " + std::string(file) + " konnte nicht gelesen werden: Keine Berechtigung");
    }
    EXPECT_EQ(rig.files(), std::vector<std::string>{file});
  }
}
