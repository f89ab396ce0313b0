/*
 * Checks that TEXT.DAT and TEXT1.DAT load into one numbered set of 42 texts whatever state the
 * files are in, and that counting and writing back use the same numbering. The load tests put raw
 * bytes into a rig's folder, run the load inside the rig, then look at status, entries and folder.
 * Line k of TEXT.DAT is entry k, and line k of TEXT1.DAT is entry 28 + k. The last two tests need
 * no rig.
 */
#include "master/text_tables.h"

#include <gtest/gtest.h>

#include "master/text_tables_load.h"
#include "support/rig.h"
#include "util/cp437.h"

namespace {

// The number in each text names its line, so a shifted entry shows at once: lines(2, "T") gives
// "T1" and "T2", each quoted and ended by CR LF.
std::string lines(int count, const std::string& prefix) {
  std::string out;
  for (int k = 1; k <= count; ++k) out += "\"" + prefix + std::to_string(k) + "\"\r\n";
  return out;
}

Status load(Rig& rig) {
  Status status{-1};
  rig.run([&](App& a) { status = loadTextTables(a.ui, a.colours.keyHelp, a.texts); });
  return status;
}

}  // namespace

TEST(TextTablesLoad, NoFilesGiveEmptyTablesAndCreateNone) {
  Rig rig;
  // An old text must be gone after the load, even though no file replaces it.
  rig.app.texts[1] = "alt";
  EXPECT_EQ(load(rig), Status::done);
  for (int n = 1; n <= 42; ++n) EXPECT_EQ(rig.app.texts[n], "") << n;
  EXPECT_TRUE(rig.files().empty());
}

TEST(TextTablesLoad, ReadsPurposeAndRouteFromTextDatAndCostsFromText1Dat) {
  Rig rig;
  rig.writeFile("TEXT.DAT", lines(28, "T"));
  // The lower-case name must be found as well.
  rig.writeFile("text1.dat", lines(14, "K"));
  EXPECT_EQ(load(rig), Status::done);
  // First and last entry of each group of 14: purposes from 1, routes from 15, costs from 29.
  EXPECT_EQ(rig.app.texts[1], "T1");
  EXPECT_EQ(rig.app.texts[14], "T14");
  EXPECT_EQ(rig.app.texts[15], "T15");
  EXPECT_EQ(rig.app.texts[28], "T28");
  EXPECT_EQ(rig.app.texts[29], "K1");
  EXPECT_EQ(rig.app.texts[42], "K14");
}

TEST(TextTablesLoad, DamagedFilesNeverFailTheStart) {
  const std::string long70(70, 'x');
  struct Case {
    const char* what;
    std::string textDat, text1Dat;
    int entry;
    std::string expected;
  };
  // A text ends at its second quote, so a stray one drops the rest of that line but must not shift
  // the next. Of 20 cost lines only 14 have an entry, so 42 holds K14.
  const Case cases[] = {
      {"too few lines", lines(3, "T"), "", 3, "T3"},
      {"too few lines: the rest stays empty", lines(3, "T"), "", 4, ""},
      {"too few lines: the routes stay empty", lines(3, "T"), "", 15, ""},
      {"more lines than entries", lines(40, "T"), lines(20, "K"), 42, "K14"},
      {"a purpose text cut to 60", "\"" + long70 + "\"\r\n", "", 1, std::string(60, 'x')},
      {"a cost text cut to 37", "", "\"" + long70 + "\"\r\n", 29, std::string(37, 'x')},
      {"control bytes become blanks", "\"Kunde\tA\x07\"\r\n", "", 1, "Kunde A "},
      {"a stray double quote", "\"Kunde \"A\" Hamburg\"\r\n\"zwei\"\r\n", "", 1, "Kunde "},
      {"a stray double quote: next line", "\"Kunde \"A\" Hamburg\"\r\n\"zwei\"\r\n", "", 2, "zwei"},
      {"no quotes: the whole line", "Besuch, Hamburg\r\n", "", 1, "Besuch, Hamburg"},
      {"LF line ends", "\"eins\"\n\"zwei\"\n", "", 2, "zwei"},
      {"end-of-file mark", lines(2, "T") + "\x1a", "", 2, "T2"},
      {"binary rubbish", std::string("\0\xff\r\xfe", 4), "", 1, "\xff"},
  };
  for (const Case& c : cases) {
    Rig rig;
    // Empty content means the file is not created, so these cases also cover one file missing.
    if (!c.textDat.empty()) rig.writeFile("TEXT.DAT", c.textDat);
    if (!c.text1Dat.empty()) rig.writeFile("TEXT1.DAT", c.text1Dat);
    EXPECT_EQ(load(rig), Status::done) << c.what;
    EXPECT_EQ(rig.app.texts[c.entry], c.expected) << c.what;
    // Loading never writes: the user's file stays as it was.
    if (!c.textDat.empty()) {
      EXPECT_EQ(rig.readFile("TEXT.DAT"), c.textDat) << c.what;
    }
  }
}

TEST(TextTablesLoad, DriveNotReadyPromptsOnceAndEscGivesUp) {
  Rig rig;
  rig.writeFile("TEXT.DAT", lines(28, "T"));
  rig.machine.readableOverride = false;
  rig.app.colours.keyHelp = 31;
  Status status{-1};
  rig.run([&](App& a) { status = loadTextTables(a.ui, a.colours.keyHelp, a.texts); }, {key::Esc});
  EXPECT_EQ(status, Status::gaveUp);
  EXPECT_EQ(rig.app.texts[1], "");
  EXPECT_EQ(rig.attr(23, 2), 31);
  // The override is not lifted in between: one key other than Esc lets the load go on and read the
  // file.
  rig.run([&](App& a) { status = loadTextTables(a.ui, a.colours.keyHelp, a.texts); }, {" "});
  EXPECT_EQ(status, Status::done);
  EXPECT_EQ(rig.app.texts[1], "T1");
}

TEST(TextTables, CountsTheTextsThatHoldMoreThanBlanks) {
  TextTables t;
  t[1] = "a";
  t[14] = "b";
  t[2] = "   ";
  t[15] = "c";
  t[29] = "d";
  t[42] = "e";
  // Three purposes are set, but entry 2 is only blanks and does not count.
  EXPECT_EQ(nonEmptyTexts(t, TextTable::Purpose), 2);
  EXPECT_EQ(nonEmptyTexts(t, TextTable::Route), 1);
  EXPECT_EQ(nonEmptyTexts(t, TextTable::Cost), 2);
  EXPECT_EQ(nonEmptyTexts(TextTables{}, TextTable::Cost), 0);
}

TEST(TextTables, FileContentHoldsEveryEntryOfTheFile) {
  TextTables t;
  t[1] = "Anlass";
  t[28] = "Weg";
  t[29] = "Kosten";
  std::string textDat = "\"Anlass\"\r\n";
  for (int k = 2; k <= 27; ++k) textDat += "\"\"\r\n";
  textDat += "\"Weg\"\r\n";
  EXPECT_EQ(textFileContent(t, TextTable::Purpose), textDat);
  // Purposes and routes share TEXT.DAT, so asking for either must give all 28 lines, or saving one
  // would lose the other.
  EXPECT_EQ(textFileContent(t, TextTable::Route), textDat);
  std::string text1Dat = "\"Kosten\"\r\n";
  for (int k = 2; k <= 14; ++k) text1Dat += "\"\"\r\n";
  EXPECT_EQ(textFileContent(t, TextTable::Cost), text1Dat);
}
