// The printed monthly report, run through the menu from the start screen
// (LISTEN → MONATLICH, month, year, "D") and compared byte for byte with
// printouts written out by hand: the ten June trips of 1991 on three pages,
// a small month without km accounting and input tax, and tables of the edge
// cases of trip blocks, pages, single sheets and the printer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frame/program.h"
#include "platform/keys.h"
#include "print/printer_language.h"
#include "support/fixtures.h"
#include "support/pdf_tools.h"
#include "support/rig.h"
#include "util/cp437.h"

namespace fs = std::filesystem;

namespace {

const fs::path TripFixtures = tripFixtures();
const fs::path ListFixtures = listFixtures();

// The rig's clock names the job.
const char* const JobFile = "DRUCK/1989-06-15_130509.PRN";
// The default reset and condensed codes; the report never sends the margin.
const std::string PrintStart = "\x1b@\x1bR\x02\x1b\x0f";
const std::string CondensedOff = "\x12";

std::string blanks(size_t n) { return std::string(n, ' '); }
// A text padded with blanks to the width of its template line.
std::string wide(const std::string& utf8, size_t width) {
  std::string s = cp437(utf8);
  s.resize(width, ' ');
  return s;
}

// The first n lines of a job with their line ends.
std::string firstLines(const std::string& job, int n) {
  size_t at = 0;
  for (int k = 0; k < n; ++k) at = job.find("\r\n", at) + 2;
  return job.substr(0, at);
}

// A master data file: the text of one with some items changed.
std::string masterWith(const std::string& text, const std::map<int, std::string>& items) {
  std::vector<std::string> lines = jobLines(text);
  for (const auto& [n, value] : items) lines[static_cast<size_t>(n - 1)] = "\"" + cp437(value) + "\"";
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// One trip of the trip file, its fields as the user typed them.
struct Cost {
  std::string text, amount, rate = "0";
};
struct Trip {
  std::string departureDate, departureTime = "08.00", returnDate, returnTime = "17.00";
  std::string kmStart, kmEnd, kmDriven;
  std::string route = "Freiburg - Lahr - Freiburg", purpose = "Kundenbesuch";
  std::array<Cost, 6> costs{};  // line 1 is the overnight line
  std::string extraText1, extraText2;
  std::string allowance = "0", allowanceVatRate = "9.2";
};

// The 570 bytes of the record, every field blank-padded to its width.
std::string record(const Trip& t) {
  std::string r = wide(t.departureDate, 8) + wide(t.departureTime, 5) + wide(t.returnDate, 8) + wide(t.returnTime, 5) +
                  wide(t.kmStart, 6) + wide(t.kmEnd, 6) + wide(t.kmDriven, 6) + wide(t.route, 60) + wide(t.purpose, 60);
  for (const Cost& c : t.costs) r += wide(c.text, 37) + wide(c.amount, 7) + wide(c.rate, 5);
  r += wide(t.extraText1, 50) + wide(t.extraText2, 50) + wide(t.allowance, 7) + wide(t.allowanceVatRate, 5);
  return r;
}

std::string tripFile(const std::vector<Trip>& trips) {
  std::string bytes;
  for (const Trip& t : trips) bytes += record(t);
  return bytes;
}

// A data folder with the user's name, master data and trip file; the
// program started on it and the month printed through the menu.
struct Desk {
  Rig rig;
  Desk(const std::string& master, const std::string& tripFileName, const std::string& trips) {
    rig.writeFile("ANWENDER.DAT", fileBytes(ListFixtures / "ANWENDER.DAT"));
    rig.writeFile("STAMM4.DAT", master);
    rig.writeFile(tripFileName, trips);
  }
  // The June trips of 1991 with the master data of that year.
  static std::string juneMaster() { return fileBytes(TripFixtures / "STAMM4.DAT"); }
  static std::string juneTrips() { return fileBytes(TripFixtures / "REIS1991.DAT"); }

  // From the start screen: LISTEN → MONATLICH, the month, the working year
  // as it stands, "D" for the printer; then the keys given. False when the
  // keys ran out before the program was back at the menu.
  bool print(const std::string& month, const std::vector<Step>& then = {}) {
    for (const Step& s : {Step("x"), Step(key::Right), Step(key::Down), Step(key::Enter), Step(month), Step(key::Enter),
                          Step(key::Enter), Step("d"), Step(key::Enter)})
      rig.script({s});
    for (const Step& s : then) rig.script({s});
    rig.run([](App& app) { runProgram(app); });
    // The report is over when the menu waits for a key again, its print job closed.
    return rig.machine.script.empty() && !rig.app.printChannel.isOpen() &&
           rig.text(24, 7, 67).find("Ausgabe verschiedener Listen auf den Drucker") != std::string::npos;
  }
  std::string job() const { return rig.readFile(JobFile); }
  std::vector<std::string> lines() const { return jobLines(job()); }
};

int pagesOf(const std::string& job, int sheetLength) {
  const auto n = static_cast<int>(jobLines(job).size());
  return n % sheetLength == 0 ? n / sheetLength : -1;
}

// ------------------------------------------------------------ golden files

TEST(MonthlyReportPrint, TheJuneTripsOnThreePagesAsWrittenOut) {
  Desk desk(Desk::juneMaster(), "REIS1991.DAT", Desk::juneTrips());
  ASSERT_TRUE(desk.print("6"));
  const std::string expected = fileBytes(ListFixtures / "MONAT06.PRN");
  ASSERT_EQ(pagesOf(expected, 72), 3);
  const std::string job = desk.job();
  EXPECT_EQ(firstDifference(job, expected), "");
  // The printer port had the same bytes.
  EXPECT_EQ(desk.rig.machine.printed, job);
}

TEST(MonthlyReportPrint, AMonthWithoutKmAndInputTaxEndsOnItsOnlyPage) {
  Desk desk(fileBytes(ListFixtures / "STAMM4.DAT"), "REIS1992.DAT", fileBytes(ListFixtures / "REIS1992.DAT"));
  ASSERT_TRUE(desk.print("3"));
  const std::string expected = fileBytes(ListFixtures / "MONAT03.PRN");
  ASSERT_EQ(pagesOf(expected, 72), 1);
  EXPECT_EQ(firstDifference(desk.job(), expected), "");
}

// The one February trip of a year file that holds trips of January to
// March, on sheets of 20 lines: a page for the trip, one for the totals and
// one for the cost summary, each exactly 20 lines with its heading at the
// top. The records of the other months leave the page alone, before the
// trip and after it.
TEST(MonthlyReportPrint, AShortSheetGetsNoEmptySheetsFromOtherMonths) {
  const fs::path folder = ListFixtures / "sheet20";
  Desk desk(fileBytes(ListFixtures / "STAMM4.DAT"), "REIS1992.DAT", fileBytes(folder / "REIS1992.DAT"));
  desk.rig.writeFile("DRUCKER.DAT", printerFileWith({{13, "20"}}));
  ASSERT_TRUE(desk.print("2"));
  const std::string expected = fileBytes(folder / "MONAT02.PRN");
  ASSERT_EQ(pagesOf(expected, 20), 3);
  const auto lines = jobLines(expected);
  for (size_t page = 0; page < 3; ++page) {
    // Three empty top lines, then the title; the cost summary's short
    // heading has none.
    const size_t title = page * 20 + (page < 2 ? 3 : 0);
    EXPECT_NE(lines[title].find(cp437("REISEKOSTEN - ABRECHNUNG für Monat  2/1992")), std::string::npos) << page;
  }
  EXPECT_EQ(firstDifference(desk.job(), expected), "");
}

// ------------------------------------------------------------- trip blocks

// From column 53, where the cost texts and the per-diem line begin when km
// accounting is on.
std::string col53(const std::string& utf8) { return blanks(52) + cp437(utf8); }
const std::string Rule = blanks(52) + std::string(77, '-');
const std::string DoubleRule = blanks(52) + std::string(77, '=');

// A June trip of 1991 on one day, odometer readings as given.
Trip juneTrip(const char* date, const char* kmStart, const char* kmEnd, const char* kmDriven) {
  Trip t;
  t.departureDate = t.returnDate = date;
  t.kmStart = kmStart;
  t.kmEnd = kmEnd;
  t.kmDriven = kmDriven;
  return t;
}

Trip perDiemOnly() {
  Trip t = juneTrip("10.06.91", "49300", "49358", "58");
  t.allowance = "10";
  return t;
}

// The lines of the first page from the first trip (line 10) on.
std::vector<std::string> fromLine10(const std::vector<std::string>& lines, size_t count) {
  if (lines.size() < 9 + count) return lines;
  return {lines.begin() + 9, lines.begin() + 9 + static_cast<long>(count)};
}

TEST(MonthlyReportPrint, TripBlocksAndTheTotalTheyAddUpTo) {
  const std::string tripLine1 =
      wide("       10.06.91   08.00  49300                      Freiburg - Lahr - Freiburg", 112);
  const std::string tripLine2 = wide("       10.06.91   17.00     49358    58 km          Kundenbesuch", 112);
  const std::string perDiem = col53("Spesen-Pauschale                       DM   10.00   DM     0.92    DM    9.08");
  struct Case {
    const char* what;
    std::vector<Trip> trips;
    std::vector<std::string> lines;  // from line 10 to the double rule under the total
  };
  std::vector<Case> cases;
  // Only a per-diem: no trip total, but it counts in the total of all trips.
  cases.push_back(
      {"only a per-diem",
       {perDiemOnly()},
       {tripLine1, tripLine2, perDiem, "", Rule,
        col53("Gesamt-Reise-Kosten                  DM     10.00  DM      0.92  DM      9.08"), DoubleRule}});
  cases.push_back(
      {"a trip of gross 0 prints its trip lines and adds nothing",
       {juneTrip("09.06.91", "49300", "49300", "0"), perDiemOnly()},
       {wide("       09.06.91   08.00  49300                      Freiburg - Lahr - Freiburg", 112),
        wide("       09.06.91   17.00     49300     0 km          Kundenbesuch", 112), "", tripLine1, tripLine2,
        perDiem, "", Rule, col53("Gesamt-Reise-Kosten                  DM     10.00  DM      0.92  DM      9.08"),
        DoubleRule}});
  {
    Trip credit = juneTrip("10.06.91", "49300", "49358", "58");
    credit.costs[1] = {"Gutschrift", "-10", "14"};
    // Tax and net negative like the amount; a trip total below 0 is not added.
    cases.push_back(
        {"a credit of -10.00 at 14 %",
         {credit},
         {tripLine1, tripLine2, col53("Gutschrift                             DM  -10.00   DM    -1.23    DM   -8.77"),
          "", Rule, col53("Gesamt-Reise-Kosten                  DM      0.00  DM      0.00  DM      0.00"),
          DoubleRule}});
  }
  {
    Trip twoDays = juneTrip("10.06.91", "49300", "49358", "58");
    twoDays.returnDate = "11.06.91";
    twoDays.costs[0] = {"Übernachtungs-Pauschale", "50", "7"};
    twoDays.costs[1] = {"Hotel", "107", "7"};
    twoDays.costs[2] = {"Übernachtungs-Pauschale", "50", "7"};
    // Only on the overnight line is the flat amount's tax the rate's share
    // of a hundred; every other line holds its tax inside its amount, the
    // flat text on line 3 too.
    cases.push_back(
        {"the flat overnight amount and receipts",
         {twoDays},
         {tripLine1, wide("       11.06.91   17.00     49358    58 km          Kundenbesuch", 112),
          col53("Übernachtungs-Pauschale                DM   50.00   DM     3.50    DM   46.50"),
          col53("Hotel                                  DM  107.00   DM     7.00    DM  100.00"),
          col53("Übernachtungs-Pauschale                DM   50.00   DM     3.27    DM   46.73"), Rule,
          col53("Einzel-Reise-Kosten                    DM  207.00   DM    13.77    DM  193.23"), "", Rule,
          col53("Gesamt-Reise-Kosten                  DM    207.00  DM     13.77  DM    193.23"), DoubleRule}});
  }
  {
    // Numbers are read up to the first character that cannot go on with
    // one: letters read as 0, "7,50" as 7.
    Trip damaged = juneTrip("10.06.91", "ab", "49358", "12x");
    damaged.allowance = "x";
    damaged.costs[1] = {"Taxi", "abc", "14"};
    damaged.costs[2] = {"Fähre", "7,50", "0"};
    cases.push_back(
        {"letters in the amounts",
         {damaged},
         {wide("       10.06.91   08.00      0                      Freiburg - Lahr - Freiburg", 112),
          wide("       10.06.91   17.00     49358    12 km          Kundenbesuch", 112),
          col53("Taxi                                   DM    0.00   DM     0.00    DM    0.00"),
          col53("Fähre                                  DM    7.00   DM     0.00    DM    7.00"), Rule,
          col53("Einzel-Reise-Kosten                    DM    7.00   DM     0.00    DM    7.00"), "", Rule,
          col53("Gesamt-Reise-Kosten                  DM      7.00  DM      0.00  DM      7.00"), DoubleRule}});
  }
  {
    Trip secondOnly = juneTrip("10.06.91", "49300", "49358", "58");
    secondOnly.extraText2 = "nur zweite Zeile";
    Trip both = juneTrip("11.06.91", "49358", "49400", "42");
    both.extraText1 = "Beleg 3";
    both.extraText2 = "Auftrag 7";
    cases.push_back(
        {"the additional texts: the second alone is not printed",
         {secondOnly, both},
         {tripLine1, tripLine2, "",
          wide("       11.06.91   08.00  49358                      Freiburg - Lahr - Freiburg", 112),
          wide("       11.06.91   17.00     49400    42 km          Kundenbesuch", 112), "       Beleg 3 Auftrag 7", "",
          Rule, col53("Gesamt-Reise-Kosten                  DM      0.00  DM      0.00  DM      0.00"), DoubleRule}});
  }
  {
    Trip commute = juneTrip("10.06.91", "49300", "49338", "38");
    commute.purpose = "Fahrt zwischen Wohnung und Arbeit, Umweg Bank";
    Trip almost = juneTrip("11.06.91", "49338", "49376", "38");
    almost.purpose = "Fahrt zwischen Wohnung und Arbei";
    // The first 33 characters decide between the commute and the trip column.
    cases.push_back(
        {"a purpose beginning with the commute text",
         {commute, almost},
         {tripLine1,
          wide("       10.06.91   17.00     49338             38 km Fahrt zwischen Wohnung und Arbeit, Umweg Bank",
               112),
          "", wide("       11.06.91   08.00  49338                      Freiburg - Lahr - Freiburg", 112),
          wide("       11.06.91   17.00     49376    38 km          Fahrt zwischen Wohnung und Arbei", 112), "", Rule,
          col53("Gesamt-Reise-Kosten                  DM      0.00  DM      0.00  DM      0.00"), DoubleRule,
          col53("Gefahrene Kilometer zwischen Wohnung und Arbeit =     38 km"),
          col53("KM-Geld für F.zw.W.+Arbeit je KM =  0.39 DM  =     14.82 DM"), blanks(52) + std::string(60, '='),
          col53("Dienstlich gefahrene Kilometer                  =     38 km"),
          col53("KM-Geld für Dienstfahrten je KM =  0.52 DM   =     19.76 DM"), blanks(52) + std::string(59, '=')}});
  }
  for (const Case& c : cases) {
    Desk desk(Desk::juneMaster(), "REIS1991.DAT", tripFile(c.trips));
    ASSERT_TRUE(desk.print("6")) << c.what;
    const auto lines = desk.lines();
    EXPECT_EQ(fromLine10(lines, c.lines.size()), c.lines) << c.what;
    EXPECT_EQ(pagesOf(desk.job(), 72), 1) << c.what;
  }
}

TEST(MonthlyReportPrint, AShortLastRecordPrintsWhatItHolds) {
  Trip parking = juneTrip("11.06.91", "49358", "49400", "42");
  parking.costs[1] = {"Parkhaus", "6", "14"};
  parking.allowance = "25";  // beyond the end of the cut record
  const std::string tripLine1 =
      wide("       10.06.91   08.00  49300                      Freiburg - Lahr - Freiburg", 112);
  const std::string tripLine2 = wide("       10.06.91   17.00     49358    58 km          Kundenbesuch", 112);
  const std::string perDiem = col53("Spesen-Pauschale                       DM   10.00   DM     0.92    DM    9.08");
  struct Case {
    const char* what;
    size_t bytesOfLastRecord;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // 870 bytes are 1.53 records, counted as 2: the second up to its
      // cost line 2, without the allowance.
      {"300 of 570 bytes",
       300,
       {tripLine1, tripLine2, perDiem, "",
        wide("       11.06.91   08.00  49358                      Freiburg - Lahr - Freiburg", 112),
        wide("       11.06.91   17.00     49400    42 km          Kundenbesuch", 112),
        col53("Parkhaus                               DM    6.00   DM     0.74    DM    5.26"), Rule,
        col53("Einzel-Reise-Kosten                    DM    6.00   DM     0.74    DM    5.26"), "", Rule,
        col53("Gesamt-Reise-Kosten                  DM     16.00  DM      1.66  DM     14.34"), DoubleRule}},
      // 770 bytes are 1.35 records, counted as 1.
      {"200 of 570 bytes",
       200,
       {tripLine1, tripLine2, perDiem, "", Rule,
        col53("Gesamt-Reise-Kosten                  DM     10.00  DM      0.92  DM      9.08"), DoubleRule}},
  };
  for (const Case& c : cases) {
    Desk desk(Desk::juneMaster(), "REIS1991.DAT",
              record(perDiemOnly()) + record(parking).substr(0, c.bytesOfLastRecord));
    ASSERT_TRUE(desk.print("6")) << c.what;
    EXPECT_EQ(fromLine10(desk.lines(), c.lines.size()), c.lines) << c.what;
    EXPECT_EQ(pagesOf(desk.job(), 72), 1) << c.what;
  }
}

TEST(MonthlyReportPrint, TheKmLinesFollowTheMasterData) {
  const std::string commuteKm = col53("Gefahrene Kilometer zwischen Wohnung und Arbeit =     38 km");
  const std::string commuteMoney = col53("KM-Geld für F.zw.W.+Arbeit je KM =  0.39 DM  =     14.82 DM");
  const std::string businessKm = col53("Dienstlich gefahrene Kilometer                  =   2878 km");
  const std::string businessMoney = col53("KM-Geld für Dienstfahrten je KM =  0.52 DM   =   1496.56 DM");
  const std::string rule60 = blanks(52) + std::string(60, '='), rule59 = blanks(52) + std::string(59, '=');
  const std::string signature = firstLines(fileBytes(ListFixtures / "MONAT06.PRN"), 109)
                                    .substr(firstLines(fileBytes(ListFixtures / "MONAT06.PRN"), 108).size());
  const std::string withKmMoney = "    Gesamtkosten                       2697.76 DM    228.49 DM   2469.27 DM";
  const std::string withoutKmMoney = "    Gesamtkosten                       1201.20 DM    114.75 DM   1086.45 DM";
  struct Case {
    const char* what;
    std::map<int, std::string> master;
    std::vector<std::string> kmLines;
    bool kmMoneyInSummary;
  };
  const Case cases[] = {
      {"as in the master data file", {}, {commuteKm, commuteMoney, rule60, businessKm, businessMoney, rule59}, true},
      {"km money J in lower case",
       {{7, "j"}},
       {commuteKm, commuteMoney, rule60, businessKm, businessMoney, rule59},
       true},
      {"no km rate for the commute", {{14, "0"}}, {commuteKm, rule60, businessKm, businessMoney, rule59}, true},
      {"no km money accounting", {{7, "N"}}, {commuteKm, commuteMoney, rule60}, false},
      {"no km rate for business trips", {{13, ""}}, {commuteKm, commuteMoney, rule60, businessKm, rule59}, false},
  };
  for (const Case& c : cases) {
    Desk desk(masterWith(Desk::juneMaster(), c.master), "REIS1991.DAT", Desk::juneTrips());
    ASSERT_TRUE(desk.print("6")) << c.what;
    const auto lines = desk.lines();
    std::vector<std::string> expected = c.kmLines;
    for (const char* l : {"", "", ""}) expected.push_back(l);
    expected.push_back(signature.substr(0, signature.size() - 2));
    ASSERT_GE(lines.size(), 99 + expected.size()) << c.what;
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 99, lines.begin() + 99 + static_cast<long>(expected.size())),
              expected)
        << c.what;
    EXPECT_EQ(lines[152].substr(0, 11), c.kmMoneyInSummary ? "    KM-Geld" : "    Spesen ") << c.what;
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.kmMoneyInSummary ? withKmMoney : withoutKmMoney), lines.end())
        << c.what;
    EXPECT_EQ(pagesOf(desk.job(), 72), 3) << c.what;
  }
}

// ------------------------------------------------------------------ pages

TEST(MonthlyReportPrint, TheSummaryStaysOnThePageUpToLine40) {
  // Totals block with the business km: 11 lines. One trip with the per-diem
  // only takes 4 lines, one with an additional text 5.
  Trip plain = perDiemOnly();
  Trip noted = perDiemOnly();
  noted.extraText1 = "Beleg";
  struct Case {
    const char* what;
    std::vector<Trip> trips;
    size_t signatureLine, condensedOffLine, summaryLine;
    int pages;
  };
  const Case cases[] = {
      // The signature ends on line 34: line counter 35, and 35 + 5 is not above 40.
      {"4 + 5 + 5 trip lines", {plain, noted, noted}, 34, 35, 38, 1},
      // Ends on line 35: the summary goes to a page of its own.
      {"5 + 5 + 5 trip lines", {noted, noted, noted}, 35, 75, 78, 2},
  };
  for (const Case& c : cases) {
    Desk desk(Desk::juneMaster(), "REIS1991.DAT", tripFile(c.trips));
    ASSERT_TRUE(desk.print("6")) << c.what;
    const auto lines = desk.lines();
    ASSERT_GE(lines.size(), c.summaryLine) << c.what;
    EXPECT_EQ(lines[c.signatureLine - 1].substr(0, 17), "       Tagesdatum") << c.what;
    EXPECT_EQ(lines[c.condensedOffLine - 1], CondensedOff) << c.what;  // the summary's first empty line
    EXPECT_EQ(lines[c.summaryLine - 1], "    Zusammenstellung Reisekosten:") << c.what;
    EXPECT_EQ(pagesOf(desk.job(), 72), c.pages) << c.what;
  }
}

TEST(MonthlyReportPrint, EveryPageIsTheSheetLengthOfThePrintFormat) {
  // Sheet length 60 and no top lines: the June trips break after the
  // seventh (line counter 53, 53 + 12 >= 60); page 2 starts its trips at
  // line 9 and its signature ends on line 42, so the summary goes on page 3.
  Desk desk(Desk::juneMaster(), "REIS1991.DAT", Desk::juneTrips());
  desk.rig.writeFile("DRUCKER.DAT", printerFileWith({{13, "60"}, {14, "0"}}));
  ASSERT_TRUE(desk.print("6"));
  const auto lines = desk.lines();
  ASSERT_EQ(lines.size(), 180u);
  const std::string title = cp437("       REISEKOSTEN - ABRECHNUNG für Monat  6/1991            ") + blanks(52);
  EXPECT_EQ(lines[0], PrintStart + title + "       Blatt  1");
  EXPECT_EQ(lines[53].substr(52, 8), cp437("Übertrag"));
  EXPECT_EQ(lines[58], blanks(114) + "       Blatt  2");
  EXPECT_EQ(lines[59], "");
  EXPECT_EQ(lines[60], title + "       Blatt  2");
  EXPECT_EQ(lines[66].substr(52, 7), "Vortrag");
  EXPECT_EQ(lines[68], wide("       18.06.91   13.00  50590                      Freiburg - Ulm - Freiburg", 112));
  EXPECT_EQ(lines[101].substr(0, 17), "       Tagesdatum");
  EXPECT_EQ(lines[102], "");
  EXPECT_EQ(lines[119], "");
  EXPECT_EQ(lines[120], title + "       Blatt  3");
  EXPECT_EQ(lines[122], CondensedOff);
  EXPECT_EQ(lines[125], "    Zusammenstellung Reisekosten:");
}

TEST(MonthlyReportPrint, TheGapBeforeBlattFollowsTheLeftMargin) {
  const std::string title = cp437("       REISEKOSTEN - ABRECHNUNG für Monat  6/1991            ");
  const struct {
    const char* margin;
    size_t gap;
  } cases[] = {{"0", 62}, {"", 62}, {"10", 52}, {"62", 0}, {"63", 1}, {"99", 1}};
  for (const auto& c : cases) {
    Desk desk(Desk::juneMaster(), "REIS1991.DAT", Desk::juneTrips());
    desk.rig.writeFile("DRUCKER.DAT", printerFileWith({{12, c.margin}}));
    ASSERT_TRUE(desk.print("6")) << c.margin;
    const auto lines = desk.lines();
    ASSERT_EQ(lines.size(), 216u) << c.margin;
    // The margin is never sent: the first sheet begins with the reset and
    // condensed codes and its empty top lines.
    EXPECT_EQ(lines[0], PrintStart) << c.margin;
    EXPECT_EQ(lines[3], title + blanks(c.gap) + "       Blatt  1") << c.margin;
    EXPECT_EQ(lines[75], title + blanks(c.gap) + "       Blatt  2") << c.margin;
    EXPECT_EQ(lines[70], blanks(114) + "       Blatt  2") << c.margin;
  }
}

// ----------------------------------------------------------- variants

// ANWENDER.DAT: the user's name, then the names of the agency, cost-centre
// and confirmation variants and the agency line.
std::string userFile(const char* agency, const char* costCentre, const char* confirmation, const char* agencyLine) {
  return quotedLines({"Karla Stein", cp437(agency), cp437(costCentre), cp437(confirmation), cp437(agencyLine)});
}

std::string withLines(const std::string& job, const std::map<size_t, std::string>& replaced) {
  auto lines = jobLines(job);
  for (const auto& [n, text] : replaced) lines[n - 1] = text;
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

TEST(MonthlyReportPrint, TheConfirmationVariantSignsWithDateAndSignatureOnly) {
  const std::string june = fileBytes(ListFixtures / "MONAT06.PRN");
  const std::string confirmation =
      withLines(june, {{109,
                        "       Die Richtigkeit dieser Angaben                         ------------------------  "
                        "-----------------------------------------"},
                       {110, cp437("       wird hiermit bestätigt.                                Tagesdatum          "
                                   "      Unterschrift                             ")}});
  const struct {
    const char* what;
    std::string user;
    const std::string& printout;
  } cases[] = {
      {"the user's name", userFile("", "", "Karla Stein", ""), confirmation},
      // The name has to match exactly.
      {"another spelling", userFile("", "", "karla stein", ""), june},
      {"no variant", quotedLines({"Karla Stein"}), june},
  };
  for (const auto& c : cases) {
    Desk desk(Desk::juneMaster(), "REIS1991.DAT", Desk::juneTrips());
    desk.rig.writeFile("ANWENDER.DAT", c.user);
    ASSERT_TRUE(desk.print("6")) << c.what;
    EXPECT_EQ(firstDifference(desk.job(), c.printout), "") << c.what;
  }
}

// ANWENDER.DAT as an editor writes it today, in UTF-8, prints the name as
// the code page 437 file of older installations does.
TEST(MonthlyReportPrint, TheNameOfAUtf8AnwenderDatPrintsAsInCodePage437) {
  std::string jobs[2];
  const std::string files[2] = {"\"J\x81rgen Wei\xE1\"\r\n", "\"Jürgen Weiß\"\r\n"};
  for (int i = 0; i < 2; ++i) {
    Desk desk(Desk::juneMaster(), "REIS1991.DAT", Desk::juneTrips());
    desk.rig.writeFile("ANWENDER.DAT", files[i]);
    ASSERT_TRUE(desk.print("6")) << i;
    EXPECT_EQ(desk.rig.text(1, 8, 11), "Jürgen Weiß") << "header, file " << i;
    jobs[i] = desk.job();
  }
  EXPECT_NE(jobs[0].find("       J\x81rgen Wei\xE1, "), std::string::npos);
  EXPECT_EQ(firstDifference(jobs[1], jobs[0]), "");
}

TEST(MonthlyReportPrint, TheAgencyVariantPrintsItsLineInDoubleStrike) {
  Desk desk(Desk::juneMaster(), "REIS1991.DAT", Desk::juneTrips());
  desk.rig.writeFile("ANWENDER.DAT", userFile("Karla Stein", "", "", " * Reisebüro Sonne, Kto. 4711"));
  ASSERT_TRUE(desk.print("6"));
  const auto lines = desk.lines();
  const auto june = jobLines(fileBytes(ListFixtures / "MONAT06.PRN"));
  ASSERT_GE(lines.size(), 80u);
  for (size_t title : {3u, 75u}) {
    EXPECT_EQ(lines[title], "\x1bG" + june[title]) << title;
    EXPECT_EQ(lines[title + 1], cp437("       Karla Stein, 79100 Freiburg, Lindenweg 7 * Reisebüro Sonne, Kto. 4711"))
        << title;
    EXPECT_EQ(lines[title + 2], "\x1bH" + june[title + 2]) << title;
  }
  // The trips and totals are those of the plain printout.
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 9, lines.begin() + 72),
            std::vector<std::string>(june.begin() + 9, june.begin() + 72));
}

TEST(MonthlyReportPrint, TheCostCentreVariant) {
  Desk desk(Desk::juneMaster(), "REIS1991.DAT", Desk::juneTrips());
  desk.rig.writeFile("ANWENDER.DAT", userFile("", "Karla Stein", "", ""));
  ASSERT_TRUE(desk.print("6"));
  const auto lines = desk.lines();
  ASSERT_GE(lines.size(), 120u);
  // The name line ends behind the label, the cost centre written in by hand.
  EXPECT_EQ(lines[4],
            "       Karla Stein, 79100 Freiburg, Lindenweg 7 * Steuer-Nummer : 06/141/22804 * Kostenstelle: ");
  EXPECT_EQ(lines[5], blanks(7) + std::string(122, '-'));
  EXPECT_EQ(lines[6].substr(0, 17), "       Fahrt vom ");
  // Five more empty lines after the page foot, then the top lines of page 2.
  const auto foot = std::find(lines.begin(), lines.end(), blanks(114) + "       Blatt  2");
  ASSERT_LT(foot + 10, lines.end());
  for (auto l = foot + 1; l < foot + 10; ++l) EXPECT_EQ(*l, "") << l - lines.begin();
  EXPECT_EQ(foot[10].substr(0, 31), "       REISEKOSTEN - ABRECHNUNG");
  // "geprüft:" above the two empty lines and the signature lines.
  const auto checked = std::find(lines.begin(), lines.end(), cp437("       geprüft:"));
  ASSERT_LT(checked + 3, lines.end());
  EXPECT_EQ(checked[-1], blanks(52) + std::string(59, '='));
  EXPECT_EQ(checked[1], "");
  EXPECT_EQ(checked[2], "");
  EXPECT_EQ(checked[3].substr(0, 33), "       ------------------------  ");
}

// The June trips in the cost-centre variant with the tax number: the name
// line ends behind "Kostenstelle:" and every sheet ends with the five empty
// lines, so that all three sheets are 72 lines long, on paper too: each
// page's heading stands where the first one does, and no line of the
// heading runs past the carriage to push the page down.
TEST(MonthlyReportPrint, TheCostCentreVariantKeepsEverySheetItsLength) {
  Desk desk(Desk::juneMaster(), "REIS1991.DAT", Desk::juneTrips());
  desk.rig.writeFile("ANWENDER.DAT", userFile("", "Karla Stein", "", ""));
  ASSERT_TRUE(desk.print("6"));
  const std::string expected = fileBytes(ListFixtures / "costcentre" / "MONAT06.PRN");
  ASSERT_EQ(pagesOf(expected, 72), 3);
  const auto lines = jobLines(expected);
  const std::string title = cp437("       REISEKOSTEN - ABRECHNUNG für Monat  6/1991            ") + blanks(52);
  EXPECT_EQ(lines[3], title + "       Blatt  1");
  EXPECT_EQ(lines[65], blanks(114) + "       Blatt  2");  // five empty lines below
  EXPECT_EQ(lines[75], title + "       Blatt  2");
  EXPECT_EQ(lines[144], title + "       Blatt  3");  // the cost summary's short heading
  EXPECT_EQ(firstDifference(desk.job(), expected), "");

  // On paper each page's first and last characters stand on the lines of
  // its sheet that the job gives them (from 0 at the top): the title, then
  // the foot, the signature and the cost summary's double rule.
  const PrintedDocument paper = interpretPrintJob(desk.job(), paperOfSheetLength(72));
  ASSERT_EQ(paper.pages.size(), 3u);
  auto lineOf = [](const PrintedGlyph& g) { return static_cast<int>(g.baseline * LinesPerInch); };
  const std::pair<int, int> firstAndLast[] = {{3, 65}, {3, 37}, {0, 23}};
  for (size_t p = 0; p < 3; ++p) {
    const auto& glyphs = paper.pages[p].glyphs;
    ASSERT_FALSE(glyphs.empty()) << p;
    EXPECT_EQ(lineOf(glyphs.front()), firstAndLast[p].first) << "page " << p + 1;
    EXPECT_EQ(lineOf(glyphs.back()), firstAndLast[p].second) << "page " << p + 1;
  }
}

// ---------------------------------------------------- single sheets, printer

// The June printout with the print start sent again before the pages that
// begin after a new sheet: after line 72 and, for the cost summary, 144.
std::string onSingleSheets(const std::string& job, int pages) {
  const auto lines = jobLines(job);
  std::string out;
  for (size_t n = 0; n < lines.size() && n < static_cast<size_t>(72 * pages); ++n) {
    if (n > 0 && n % 72 == 0) out += PrintStart;
    out += lines[n] + "\r\n";
  }
  return out;
}

TEST(MonthlyReportPrint, SingleSheetsWaitForANewSheetBeforeEachPage) {
  const std::string june = fileBytes(ListFixtures / "MONAT06.PRN");
  struct Case {
    const char* what;
    std::vector<Step> keys;  // at the new-sheet prompts
    int pages;
  };
  const Case cases[] = {
      {"a key at both prompts", {" ", "x"}, 3},
      {"ESC at the first prompt", {key::Esc}, 1},
      // The page of the cost summary is a sheet of its own.
      {"ESC before the cost summary", {" ", key::Esc}, 2},
  };
  for (const Case& c : cases) {
    Desk desk(Desk::juneMaster(), "REIS1991.DAT", Desk::juneTrips());
    desk.rig.writeFile("DRUCKER.DAT", printerFileWith({{11, "E"}}));
    ASSERT_TRUE(desk.print("6", c.keys)) << c.what;
    EXPECT_EQ(firstDifference(desk.job(), onSingleSheets(june, c.pages)), "") << c.what;
    EXPECT_EQ(desk.rig.machine.printed, desk.job()) << c.what;
  }
  for (const char* single : {"E", "e"}) {
    Desk desk(Desk::juneMaster(), "REIS1991.DAT", Desk::juneTrips());
    desk.rig.writeFile("DRUCKER.DAT", printerFileWith({{11, single}}));
    EXPECT_FALSE(desk.print("6")) << single;
    EXPECT_EQ(desk.rig.text(24, 5, 70), "Bitte neues Blatt in Drucker einlegen! Taste drücken ... (ESC=Abbruch)");
    // The sheet is out of the printer before the next one is asked for.
    EXPECT_EQ(desk.rig.machine.printed, firstLines(june, 72)) << single;
  }
}

// The PDF beside the job holds the sheets as they came out of the printer:
// as long as the print format's sheet, and only those printed when the user
// gave up at a new sheet.
TEST(MonthlyReportPrint, ThePdfBesideTheJobHoldsItsSheets) {
  NEED_PDF_TOOLS();
  const struct {
    const char* what;
    std::map<int, std::string> printer;
    std::vector<Step> keys;  // at the new-sheet prompts
    int sheetLines;
    size_t pages;
  } cases[] = {
      {"continuous paper", {}, {}, 72, 3},
      {"sheets of 66 lines", {{13, "66"}}, {}, 66, 3},
      {"sheets of 36 lines", {{13, "36"}, {14, "1"}}, {}, 36, 5},
      {"ESC at the first new sheet", {{11, "E"}}, {key::Esc}, 72, 1},
      {"ESC before the cost summary", {{11, "E"}}, {" ", key::Esc}, 72, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Desk desk(Desk::juneMaster(), "REIS1991.DAT", Desk::juneTrips());
    desk.rig.writeFile("DRUCKER.DAT", printerFileWith(c.printer));
    ASSERT_TRUE(desk.print("6", c.keys));
    ASSERT_EQ(pagesOf(desk.job(), c.sheetLines), static_cast<int>(c.pages)) << "the job's own sheets";
    const std::string pdf = (desk.rig.dir() / "DRUCK" / "1989-06-15_130509.pdf").string();
    EXPECT_EQ(pdf_tools::pageSizes(pdf), std::vector<pdf_tools::PageSize>(c.pages, {612, 12.0 * c.sheetLines}));
    const auto pages = pdf_tools::pageLines(pdf);
    ASSERT_EQ(pages.size(), c.pages);
    ASSERT_FALSE(pages[0].empty());
    EXPECT_EQ(pages[0][0], "REISEKOSTEN - ABRECHNUNG für Monat 6/1991 Blatt 1");
  }
}

TEST(MonthlyReportPrint, ContinuousFormsNeverStop) {
  for (const char* paper : {"V", "v", ""}) {
    Desk desk(Desk::juneMaster(), "REIS1991.DAT", Desk::juneTrips());
    desk.rig.writeFile("DRUCKER.DAT", printerFileWith({{11, paper}}));
    ASSERT_TRUE(desk.print("6")) << paper;
    EXPECT_EQ(firstDifference(desk.job(), fileBytes(ListFixtures / "MONAT06.PRN")), "") << paper;
  }
}

TEST(MonthlyReportPrint, EscWhileWaitingForThePrinterPrintsNothing) {
  Desk waiting(Desk::juneMaster(), "REIS1991.DAT", Desk::juneTrips());
  waiting.rig.machine.printerStatusByte = 0x10;
  // Any key but ESC asks the printer again.
  EXPECT_FALSE(waiting.print("6", {"x"}));
  EXPECT_EQ(waiting.rig.text(24, 10, 60), "Drucker bitte startklar machen und dann eine Taste drücken !");
  EXPECT_TRUE(waiting.rig.app.printChannel.bytes().empty());

  Desk given(Desk::juneMaster(), "REIS1991.DAT", Desk::juneTrips());
  given.rig.machine.printerStatusByte = 0x10;
  EXPECT_TRUE(given.print("6", {"x", key::Esc}));
  EXPECT_FALSE(given.rig.exists(JobFile));
  EXPECT_EQ(given.rig.machine.printed, "");
}

// --------------------------------------------------------- cost summary

TEST(MonthlyReportPrint, ThirtyCostTextsAndMoreShareTheLastSlot) {
  // Without input tax and km: the one-column summary. Trips 1 to 6 bring
  // 30 new texts on their lines 2 to 6, trip 7 one more and an old one.
  std::vector<Trip> trips;
  int n = 0;
  for (int t = 1; t <= 7; ++t) {
    Trip trip;
    trip.departureDate = trip.returnDate = "0" + std::to_string(t) + ".03.92";
    trip.allowanceVatRate = "0";
    for (int k = 1; k <= 5 && n < 31; ++k) {
      ++n;
      const std::string number = (n < 10 ? "0" : "") + std::to_string(n);
      trip.costs[static_cast<size_t>(k)] = {"Posten " + number, std::to_string(n), "0"};
    }
    trips.push_back(trip);
  }
  trips[0].costs[5].text = "Reinigung und Pflege des Dienstwagens";  // 37 characters, slot 5
  trips[6].costs[2] = {"Posten 01", "100", "0"};
  Desk desk(fileBytes(ListFixtures / "STAMM4.DAT"), "REIS1992.DAT", tripFile(trips));
  ASSERT_TRUE(desk.print("3"));
  const auto lines = desk.lines();
  const auto at = std::find(lines.begin(), lines.end(), "    Spesen                                0.00 DM ");
  ASSERT_NE(at, lines.end());
  const std::vector<std::string> summary(at, at + std::min<long>(35, lines.end() - at));
  ASSERT_EQ(summary.size(), 35u);
  EXPECT_EQ(summary[1], "    Posten 01                           101.00 DM ");
  EXPECT_EQ(summary[4], "    Posten 04                             4.00 DM ");
  EXPECT_EQ(summary[5], "    Reinigung und Pflege des Dienstwa     5.00 DM ");
  EXPECT_EQ(summary[6], "    Posten 06                             6.00 DM ");
  EXPECT_EQ(summary[29], "    Posten 29                            29.00 DM ");
  EXPECT_EQ(summary[30], "    Sonstige Kosten (gesammelt)          61.00 DM ");
  EXPECT_EQ(summary[31], "    " + std::string(45, '-'));
  EXPECT_EQ(summary[32], "    Gesamtkosten                        596.00 DM");
  EXPECT_EQ(summary[33], "    " + std::string(45, '='));
  EXPECT_EQ(summary[34], "");
  EXPECT_EQ(pagesOf(desk.job(), 72), 3);
}

}  // namespace
