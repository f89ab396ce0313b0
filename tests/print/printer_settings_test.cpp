/*
 * Checks how printer settings are parsed from text, turned into bytes and numbers, and loaded from
 * disk. Most tests work on strings alone: a comma list becomes control bytes, and file text
 * becomes numbered items, with defaults filling in for lines the text lacks. The load tests go
 * through a Rig, which supplies a folder, a machine state and scripted keys. The expected defaults
 * are written out here as a table, which is compared both item by item and as rendered file text.
 */
#include "print/printer_settings.h"

#include <gtest/gtest.h>

#include "print/printer_settings_load.h"
#include "support/rig.h"

namespace {

// Items count from 1, so entry 0 is only a filler and is not compared. The table repeats the
// program's defaults by hand: a changed default has to be changed here too.
const char* const DefaultItems[21] = {"",       "27,64,27,82,2",
                                      "27,15",  "27,67",
                                      "27,108", "12",
                                      "27,114", "18",
                                      "",       "",
                                      "",       "V",
                                      "10",     "72",
                                      "3",      "",
                                      "",       "",
                                      "",       "",
                                      ""};

std::string defaultFile() {
  std::string out;
  // Empty items still give a quoted line, because an item's number is its line's position.
  for (int n = 1; n <= 20; ++n) out += "\"" + std::string(DefaultItems[n]) + "\"\r\n";
  return out;
}

}  // namespace

// The range is checked after rounding. An empty field counts as 0, so "27," sends 27 and a NUL,
// yet a list that is empty or all blanks sends nothing.
TEST(ConvertControlCodes, OneBytePerNumberRoundedHalfToEven) {
  struct Case {
    std::string list;
    // Values holding a NUL are built with an explicit length, since a string made from a bare
    // literal ends at the first NUL.
    std::string bytes;
  };
  const Case cases[] = {
      {"27,64", "\x1b\x40"},
      {"27,64,27,82,2", "\x1b\x40\x1b\x52\x02"},
      {"12.5", "\x0c"},
      {"13.5", "\x0e"},
      {"12.51", "\x0d"},
      {"0.5", std::string(1, '\0')},
      {"27,,64", std::string("\x1b\0\x40", 3)},
      {"27,", std::string("\x1b\0", 2)},
      {",", std::string(2, '\0')},
      {"", ""},
      {"     ", ""},
      {" 27, 15", "\x1b\x0f"},
      {"255", "\xff"},
      // No byte has these values: they are left out, the rest is sent.
      {"27,256,64", "\x1b\x40"},
      {"255.5", ""},  // rounds to 256
      {"300", ""},
      {"-1,7", "\x07"},
      {"99999999999999999999,7", "\x07"},
  };
  for (const Case& c : cases) EXPECT_EQ(ConvertControlCodes(c.list), c.bytes) << c.list;
}

TEST(PrinterSettings, DefaultsAndTheirFile) {
  const PrinterSettings defaults;
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(defaults[n], DefaultItems[n]) << n;
  EXPECT_EQ(printerFileText(defaults), defaultFile());
  EXPECT_EQ(printerFileText(printerSettingsFromText(defaultFile())), defaultFile());
}

// A line that is absent takes its default, while a line that is present but empty stays empty:
// five empty lines make item 5 "", not "12". Nothing after the end-of-file mark counts, so item 3
// behind it is the default "27,67".
TEST(PrinterSettings, DamagedFilesTakeDefaultsForWhatIsMissing) {
  struct Case {
    const char* what;
    std::string file;
    int item;
    std::string expected;
  };
  const std::string one = quotedLines({"27,64"});
  const Case cases[] = {
      {"one line only", one, 1, "27,64"},
      {"one line only: defaults behind", one, 2, "27,15"},
      {"one line only: paper", one, 11, "V"},
      {"one line only: sheet length", one, 13, "72"},
      {"an empty item stays empty", quotedLines({"", "", "", "", ""}), 5, ""},
      {"no quotes keep the comma list", "27,64,27,82\r\n18\r\n", 1, "27,64,27,82"},
      {"no quotes: next line", "27,64,27,82\r\n18\r\n", 2, "18"},
      {"end-of-file mark", defaultFile() + "\x1a", 20, ""},
      {"end-of-file mark early", quotedLines({"1", "2"}) + "\x1a" + quotedLines({"3"}), 3, "27,67"},
      {"a control string cut to 20", quotedLines({"27,64,27,82,2,27,15,18,12"}), 1, "27,64,27,82,2,27,15,"},
      {"the margin cut to 2", quotedLines({"", "", "", "", "", "", "", "", "", "", "e", "123"}), 12, "12"},
      {"lower case paper kept", quotedLines({"", "", "", "", "", "", "", "", "", "", "e"}), 11, "e"},
      {"a stray quote", "\"27,\"64\"\r\n", 1, "27,"},
      {"control bytes", "\"27\t64\"\r\n", 1, "27 64"},
      {"a reserved item kept", quotedLines({"", "", "", "", "", "", "", "frei"}), 8, "frei"},
  };
  for (const Case& c : cases) EXPECT_EQ(printerSettingsFromText(c.file)[c.item], c.expected) << c.what;
}

TEST(PrinterSettingsLoad, NoFileGivesTheDefaultsAndCreatesNone) {
  Rig rig;
  // Set to something other than the default, so the comparison below shows that loading resets old
  // values.
  rig.app.printer[1] = "1";
  Status status{-1};
  rig.run([&](App& a) { status = loadPrinterSettings(a.ui, a.colours.keyHelp, a.printer); });
  EXPECT_EQ(status, Status::done);
  EXPECT_EQ(rig.app.printer.item, PrinterSettings{}.item);
  EXPECT_TRUE(rig.files().empty());
}

TEST(PrinterSettingsLoad, ReadsTheFileAndLeavesItAlone) {
  Rig rig;
  const std::string file = quotedLines({"27,64", "27,15", "",   "27,108", "12", "27,114", "18", "", "", "",
                                        "E",     "5",     "66", "2",      "",   "",       "",   "", "", ""}) +
                           "\x1a";
  // Lower case here, upper case in the next test: the load finds the file under either spelling.
  rig.writeFile("drucker.dat", file);
  rig.run([&](App& a) { loadPrinterSettings(a.ui, a.colours.keyHelp, a.printer); });
  EXPECT_EQ(rig.app.printer[1], "27,64");
  EXPECT_EQ(rig.app.printer[3], "");
  EXPECT_EQ(rig.app.printer[11], "E");
  EXPECT_EQ(rig.app.printer[13], "66");
  EXPECT_EQ(rig.readFile("drucker.dat"), file);
}

TEST(PrinterSettingsLoad, DriveNotReadyPromptsOnceAndEscGivesUp) {
  Rig rig;
  rig.writeFile("DRUCKER.DAT", quotedLines({"1"}));
  rig.machine.readableOverride = false;
  rig.app.colours.keyHelp = 31;
  Status status{-1};
  rig.run([&](App& a) { status = loadPrinterSettings(a.ui, a.colours.keyHelp, a.printer); }, {key::Esc});
  EXPECT_EQ(status, Status::gaveUp);
  EXPECT_EQ(rig.attr(23, 2), 31);
  EXPECT_EQ(rig.text(23, 2, 31), "Laufwerk/Diskette nicht bereit.");
  // The override is not set back, yet one key other than ESC is enough for the file to be read. A
  // second prompt would find no key left in the script.
  rig.run([&](App& a) { status = loadPrinterSettings(a.ui, a.colours.keyHelp, a.printer); }, {"x"});
  EXPECT_EQ(status, Status::done);
  EXPECT_EQ(rig.app.printer[1], "1");
}

TEST(PrinterSettings, ThePrintFormatAsNumbers) {
  const struct {
    const char *paper, *margin, *length, *top;
    // True only when the text starts with E or e: the leading blank in " E" makes it false.
    bool single;
    // Text without a leading number gives 0, as "x" and "" do. Halves go to the even neighbour:
    // "2.5" gives 2, "3.5" gives 4.
    int leftMargin, sheetLength, topLines;
  } cases[] = {
      {"V", "10", "72", "3", false, 10, 72, 3},  // the defaults
      {"E", "0", "66", "0", true, 0, 66, 0},       {"e", "", "", "", true, 0, 0, 0},
      {"v", " 5", "7x", "2.5", false, 5, 7, 2},  // read as far as a number goes, halves to even
      {"", "99", "999", "99", false, 99, 999, 99}, {" E", "3.5", "0", "x", false, 4, 0, 0},
  };
  for (const auto& c : cases) {
    PrinterSettings p;
    p[printerItem::paper] = c.paper;
    p[printerItem::leftMargin] = c.margin;
    p[printerItem::sheetLength] = c.length;
    p[printerItem::topLines] = c.top;
    EXPECT_EQ(p.singleSheets(), c.single) << c.paper;
    EXPECT_EQ(p.leftMargin(), c.leftMargin) << c.margin;
    EXPECT_EQ(p.sheetLength(), c.sheetLength) << c.length;
    EXPECT_EQ(p.topLines(), c.topLines) << c.top;
  }
}
