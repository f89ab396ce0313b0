// The printed master data list (LISTEN → STAMMDATEN) against a printout
// written out by hand, and tables of the items and print formats that
// change single lines, the empty lines after each block and the codes.
#include "lists/master_data_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "master/master_file.h"
#include "support/fixtures.h"
#include "support/rig.h"
#include "util/cp437.h"

namespace fs = std::filesystem;

namespace {

const fs::path Fixtures = listFixtures() / "master";

// The rig's clock names the job and gives the date printed: 15.06.89.
const char* const JobFile = "DRUCK/1989-06-15_130509.PRN";
const std::string PrintStart = "\x1b@\x1bR\x02\x1b\x0f\x1bl\x0a";  // reset, condensed, margin 10
const std::string CondensedOff = "\x12";

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t n = 0; n < lines.size(); ++n) out += (n ? "\r\n" : "") + lines[n];
  return out;
}

// The user Karla Stein with the master data and text tables of the
// fixtures, the printer with its defaults; the list printed, its job kept by
// the list itself.
struct Desk {
  Rig rig;
  Desk() {
    App& app = rig.app;
    app.master = masterDataFromFile(fileBytes(Fixtures / "STAMM4.DAT"), "STAMM4.DAT");
    app.kmAccountingOff = deriveKmAccountingOff(app.master);
    app.texts = textTablesFromFiles(fileBytes(Fixtures / "TEXT.DAT"), fileBytes(Fixtures / "TEXT1.DAT"));
    app.identity.identityLine = "Karla Stein" + std::string(29, ' ');
  }
  // True when the list came back by itself with every key used.
  bool print(std::initializer_list<Step> keys = {}) {
    return rig.run(MasterDataList, keys) && rig.machine.script.empty();
  }
  std::string job() const { return rig.readFile(JobFile); }
};

const std::string Golden = fileBytes(Fixtures / "STAMMLST.PRN");

// Lines of the golden printout, counted from 1.
constexpr int NameLine = 4, TaxNumberLine = 15, PostcodeLine = 8, TakeoverKmLine = 11, KmAccountingLine = 12,
              KmMoneyLine = 13, WarnToneLine = 14, OvernightLine = 19, KmRateBusinessLine = 20, KmRateCommuteLine = 21,
              FirstAllowanceLine = 23, ErrandLine = 28, TextBlockNameLine = 32 + 43 + 3;

}  // namespace

TEST(MasterDataList, PrintsTheMasterDataAndTextsAsWrittenOut) {
  Desk desk;
  ASSERT_TRUE(desk.print());
  const std::string job = desk.job();
  EXPECT_EQ(firstDifference(job, Golden), "");
  EXPECT_EQ(desk.rig.machine.printed, job);
  // The list kept the job itself, its pages beside it, before the menu is back.
  EXPECT_FALSE(desk.rig.app.printChannel.isOpen());
  EXPECT_TRUE(desk.rig.readFile("DRUCK/1989-06-15_130509.pdf").starts_with("%PDF-"));
  // What the print start says on the screen, and where the printout went.
  EXPECT_EQ(desk.rig.text(24, 33, 16), "Ausdruck läuft !");
  EXPECT_EQ(desk.rig.text(22, 2, 78),
            " Ausdruck gespeichert: DRUCK/1989-06-15_130509.PRN und .pdf" + std::string(19, ' '));
}

// Items that change a line or two of the printout; every other line stays
// as written out. Single sheets print straight through, without a prompt.
TEST(MasterDataList, ItemsChangeOnlyTheirLines) {
  const struct {
    const char* what;
    std::function<void(App&)> change;
    std::map<int, std::string> lines;  // UTF-8
  } cases[] = {
      {"no tax number",
       [](App& a) { a.master[8] = ""; },
       {{NameLine, "Karla Stein, 79100 Freiburg"},
        {TextBlockNameLine, "Karla Stein, 79100 Freiburg"},
        {TaxNumberLine, "Steuer-Nummer              : "}}},
      {"km accounting off",
       [](App& a) {
         a.master[6] = "N";
         a.kmAccountingOff = 1;
       },
       {{KmAccountingLine, "Berücksichtigung der KM    : NEIN"}}},
      {"the program-wide flag decides, not item 6",
       [](App& a) { a.kmAccountingOff = 1; },
       {{KmAccountingLine, "Berücksichtigung der KM    : NEIN"}}},
      {"warning tone off",
       [](App& a) { a.master[16] = "A"; },
       {{WarnToneLine, "Warn-Ton                   : Ausgeschaltet"}}},
      {"warning tone on, lower case", [](App& a) { a.master[16] = "e"; }, {}},
      {"warning tone empty",
       [](App& a) { a.master[16] = ""; },
       {{WarnToneLine, "Warn-Ton                   : Ausgeschaltet"}}},
      {"no km allowance", [](App& a) { a.master[7] = "N"; }, {{KmMoneyLine, "Mit KM-Geld-Abrechnung     : Nein"}}},
      {"km allowance, upper case", [](App& a) { a.master[7] = "J"; }, {}},
      {"takeover km empty", [](App& a) { a.master[5] = ""; }, {{TakeoverKmLine, "KM-Stand bei Übernahme     : 0 km"}}},
      {"town with leading blanks: only the name line drops them",
       [](App& a) { a.master[2] = "  79100 Freiburg"; },
       {{PostcodeLine, "PLZ + Ort                  :   79100 Freiburg"}}},
      {"single sheets", [](App& a) { a.printer[11] = "E"; }, {}},
      // Every amount keeps its digits where they stood.
      {"Waehrung EUR",
       [](App& a) { a.settings.currency = Currency::EUR; },
       {{OvernightLine, "Übernachtungs-Pauschale    : 39.00 EUR"},
        {KmRateBusinessLine, "KM-Pauschale Dienstreise   :  0.52 EUR je gef. KM"},
        {KmRateCommuteLine, "KM-Pauschale F.zw.W.+Arb.  :  0.39 EUR je gef. KM"},
        {FirstAllowanceLine, "                             von  0.00 bis  5.00 Std.    0.00 EUR     0.00 EUR"},
        {FirstAllowanceLine + 1, "                             von  5.00 bis  8.00 Std.    5.00 EUR     8.00 EUR"},
        {FirstAllowanceLine + 2, "                             von  8.00 bis 10.00 Std.   10.00 EUR    12.00 EUR"},
        {FirstAllowanceLine + 3, "                             von 10.00 bis 12.00 Std.   15.00 EUR    20.00 EUR"},
        {FirstAllowanceLine + 4, "                             von 12.00 bis 24.00 Std.   42.00 EUR    46.00 EUR"},
        {ErrandLine, "DIENSTGANG                  EUR  8.50 bei mehr als  3.00 Std. Dauer"}}},
      // An item from a damaged file: ESC E would set bold print, FF would
      // begin a page; on paper they are blanks in every line the item is in.
      {"control bytes in the tax number print as blanks",
       [](App& a) {
         a.master[8] =
             "12\x1b"
             "E\x0c\x7f";
       },
       {{NameLine, "Karla Stein, 79100 Freiburg * Steuer-Nummer : 12 E  "},
        {TextBlockNameLine, "Karla Stein, 79100 Freiburg * Steuer-Nummer : 12 E  "},
        {TaxNumberLine, "Steuer-Nummer              : 12 E  "}}},
  };
  for (const auto& c : cases) {
    Desk desk;
    c.change(desk.rig.app);
    ASSERT_TRUE(desk.print()) << c.what;
    std::vector<std::string> want = jobPieces(Golden);
    for (const auto& [n, text] : c.lines) want[static_cast<size_t>(n - 1)] = cp437(text);
    EXPECT_EQ(firstDifference(desk.job(), joined(want)), "") << c.what;
  }
}

// The empty lines after each block come from the sheet length alone:
// item 13 − 30, then one more, after the master data (behind the block's own
// last empty line); item 13 − 53 after the texts; none when not positive.
TEST(MasterDataList, EmptyLinesAfterTheBlocksFromTheSheetLength) {
  const struct {
    const char* sheetLength;
    int afterMasterData, afterTexts;
  } cases[] = {
      {"72", 1 + 42 + 1, 19}, {"54", 1 + 24 + 1, 1}, {"53", 1 + 23 + 1, 0}, {"31", 1 + 1 + 1, 0},
      {"30", 1 + 1, 0},       {"12", 1 + 1, 0},      {"", 1 + 1, 0},
  };
  for (const auto& c : cases) {
    Desk desk;
    desk.rig.app.printer[13] = c.sheetLength;
    ASSERT_TRUE(desk.print()) << c.sheetLength;
    const std::vector<std::string> lines = jobPieces(desk.job());
    // The sheet length as stored, on the line above the master data's end.
    ASSERT_EQ(lines[29], cp437("Druck-Blatt-Länge          : ") + c.sheetLength + " Zeilen") << c.sheetLength;
    ASSERT_EQ(lines[30], "linker Drucker-Rand        : 10 Spalten");
    size_t n = 31;
    while (n < lines.size() && lines[n].empty()) ++n;
    EXPECT_EQ(static_cast<int>(n - 31), c.afterMasterData) << c.sheetLength;
    ASSERT_LT(n, lines.size());
    EXPECT_EQ(lines[n], "T E X T - Liste  * Stand per 15.06.89");
    // The text block is 54 lines; then the empty lines, then condensed off.
    const size_t lastText = n + 53;
    ASSERT_LT(lastText, lines.size());
    EXPECT_EQ(lines[lastText], cp437("14. Text --> Straßenbahn / Bus"));
    EXPECT_EQ(static_cast<int>(lines.size() - lastText - 2), c.afterTexts) << c.sheetLength;
    EXPECT_EQ(lines.back(), CondensedOff);
  }
}

// The margin is set once at the start; the rule lines end at column 134 of
// the paper; condensed print is switched off at the very end.
TEST(MasterDataList, MarginRuleLinesAndCodes) {
  const struct {
    const char* what;
    std::function<void(PrinterSettings&)> change;
    std::string start, end;
    size_t rule;
    const char* marginLine;
  } cases[] = {
      {"defaults", [](PrinterSettings&) {}, PrintStart, CondensedOff, 124, "10 Spalten"},
      {"margin 5", [](PrinterSettings& p) { p[12] = "5"; }, "\x1b@\x1bR\x02\x1b\x0f\x1bl\x05", CondensedOff, 129,
       "5 Spalten"},
      {"no margin", [](PrinterSettings& p) { p[12] = ""; }, "\x1b@\x1bR\x02\x1b\x0f\x1bl", CondensedOff, 134,
       " Spalten"},
      {"the user's own condensed-off codes", [](PrinterSettings& p) { p[7] = "27,70"; }, PrintStart, "\x1b\x46", 124,
       "10 Spalten"},
      {"all codes blank: plain text",
       [](PrinterSettings& p) {
         for (int n = 1; n <= 7; ++n) p[n] = "";
         p[12] = "";
       },
       "", "", 134, " Spalten"},
  };
  for (const auto& c : cases) {
    Desk desk;
    c.change(desk.rig.app.printer);
    ASSERT_TRUE(desk.print()) << c.what;
    const std::string job = desk.job();
    const std::vector<std::string> lines = jobPieces(job);
    EXPECT_EQ(lines.front(), c.start) << c.what;
    EXPECT_EQ(lines.back(), c.end) << c.what;
    const std::string rule(c.rule, '-');
    for (size_t n : {2u, 4u, 76u, 78u, 80u, 97u, 114u}) EXPECT_EQ(lines[n], rule) << c.what << ", line " << n + 1;
    EXPECT_EQ(lines[30], std::string("linker Drucker-Rand        : ") + c.marginLine) << c.what;
    // No control byte anywhere else.
    const std::string body = job.substr(c.start.size(), job.size() - c.start.size() - c.end.size());
    EXPECT_EQ(body.find_first_of("\x1b\x0f\x12"), std::string::npos) << c.what;
  }
}

TEST(MasterDataList, EscWhileWaitingForThePrinterPrintsNothing) {
  Desk waiting;
  waiting.rig.machine.printerStatusByte = 0x10;
  // Any key but ESC asks the printer again.
  EXPECT_FALSE(waiting.print({"x"}));
  EXPECT_EQ(waiting.rig.text(24, 10, 60), "Drucker bitte startklar machen und dann eine Taste drücken !");
  EXPECT_TRUE(waiting.rig.app.printChannel.bytes().empty());

  Desk given;
  given.rig.machine.printerStatusByte = 0x10;
  EXPECT_TRUE(given.print({"x", key::Esc}));
  EXPECT_FALSE(given.rig.exists("DRUCK"));
  EXPECT_EQ(given.rig.machine.printed, "");
}
