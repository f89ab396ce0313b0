/*
 * Checks the text that the trip lists put on paper by comparing it, blank for blank, with expected
 * lines built up from padded pieces. Most tests take the same path: master data and a few options
 * become settings, a trip record is brought into its stored form, and the report functions turn
 * both into lines. What builds up over a list is held in a TripListState: tripBlock adds each trip
 * to it, and the totals and the cost summary read it afterwards. Each test starts with a fresh
 * state, and the shared constants hold text that several of them expect.
 */
#include "lists/trip_report.h"

#include <gtest/gtest.h>

#include "util/cp437.h"

namespace {

using Kind = PrintPiece::Kind;

std::string sp(size_t n) { return std::string(n, ' '); }
// The text must not be longer than the width: the subtraction is unsigned, so a longer text would
// ask for a huge run of blanks and throw. Text with umlauts has to go through cp437 first, because
// only then is each character one byte and the width a number of columns.
std::string pad(const std::string& text, size_t width) { return text + sp(width - text.size()); }
std::string dashes(size_t n) { return std::string(n, '-'); }

// Tax number and the km rates of a representative with km accounting and
// input tax; street and town carry the blanks the lists must not print.
MasterData reportMaster() {
  MasterData m;
  // The blanks around street and town must be gone in the name line, which is expected as "8000
  // München, Hauptstr. 1" with no double blank and none before the comma.
  m[item::street] = " Hauptstr. 1 ";
  m[item::postcodeTown] = cp437("8000 München  ");
  m[item::kmMoneyAccounting] = "J";
  m[item::taxNumber] = "123/456/78901";
  m[item::vatRateFull] = "14";
  m[item::vatRateHalf] = "7";
  m[item::allowanceInputTaxRate] = "9.2";
  m[item::kmRateBusiness] = "0.42";
  m[item::kmRateCommute] = "0.30";
  m[item::currentYear] = "1991";
  return m;
}

const std::string Identity = pad("Hans Muster", 40);  // as the identity texts hold it

// The defaults describe the plain monthly list: km accounting on, no variant, March 1991 and a
// left margin of 10. The names come in the order agency, cost centre, confirmation and then the
// agency's own text for the name line, so a test switches a variant on by putting "Hans Muster" in
// its place.
TripListSettings settingsOf(const MasterData& m, int kmAccountingOff = 0, const ListVariantNames& names = {},
                            const ListPeriod& period = monthPeriod("03", "1991"), const char* margin = "10") {
  PrinterSettings printer;
  printer[12] = margin;
  return tripListSettings(period, names, Identity, m, kmAccountingOff, printer);
}

// A record as the trip file holds it: every field padded to its width.
TripRecord stored(const TripRecord& t) { return tripRecordOf(tripRecordBytes(t)); }

// Two days at a customer: per-diem, the flat overnight amount, a receipt and
// a refund.
TripRecord businessTrip() {
  TripRecord t;
  t.departureDate = "02.03.91";
  t.departureTime = "08.00";
  t.returnDate = "03.03.91";
  t.returnTime = "18.30";
  t.kmStart = "12000";
  t.kmEnd = "12350";
  t.kmDriven = "350";
  t.route = cp437("München - Stuttgart");
  t.purpose = "Kundenbesuch Fa. Meier";
  // The three cost lines cover the different ways to find the tax. The flat amount carries it on
  // top, 50 * 7 / 100 = 3.50; the receipt contains it, 107 * 7 / 107 = 7.00; the refund contains a
  // negative one, -10 * 14 / 114 = -1.23.
  t.costLines[0] = {cp437("Übernachtungs-Pauschale"), "50", "7"};
  t.costLines[1] = {"Bahnfahrt", "107", "7"};
  t.costLines[2] = {"Parken", "-10", "14"};
  t.extraText1 = "Messe";
  t.extraText2 = "Halle 3";
  t.allowance = "42";
  t.allowanceVatRate = "9.2";
  // The trip goes through the file format and back, so the tests see fields filled with blanks
  // instead of short strings. That is why the category names are later expected at 37 characters.
  return stored(t);
}

// The trip to the customer with its per-diem of 42 and its 350 km left, but no cost lines and no
// additional text.
TripRecord perDiemOnly() {
  TripRecord t = businessTrip();
  // The record has already been through the file format, so the cleared fields are set to blanks
  // of their full width, 37, 7 and 5, and not to empty strings.
  for (CostLine& line : t.costLines) line = {sp(37), sp(7), sp(5)};
  t.extraText1 = sp(50);
  t.extraText2 = sp(50);
  return t;
}

// A trip with km but no amounts at all. Its 30 km must go to the commute total and the business
// total must stay at 0.
TripRecord commuteTrip() {
  TripRecord t;
  t.departureDate = "04.03.91";
  t.departureTime = "07.30";
  t.returnDate = "04.03.91";
  t.returnTime = "17.00";
  t.kmStart = "12350";
  t.kmEnd = "12380";
  t.kmDriven = "30";
  t.route = "Wohnung - Werk";
  t.purpose = "Fahrt zwischen Wohnung und Arbeit";
  return stored(t);
}

// ---- Settings ----------------------------------------------------------------

TEST(TripReport, VariantsAreInForceForTheExactName) {
  struct Case {
    std::string identity, name;
    bool inForce;
  };
  // The identity line is compared without its trailing blanks, the name in the settings with them.
  // So 11 characters plus 29 blanks match "Hans Muster", while "Hans Muster " matches nothing.
  // Case counts, and a mere beginning of the name is not enough.
  const Case cases[] = {
      {"Hans Muster" + sp(29), "Hans Muster", true},  // trailing blanks of the name line do not count
      {"Hans Muster", "Hans Muster", true},
      {"Hans Muster", "Hans Muster ", false},  // the setting is taken as it is
      {"Hans Muster", "hans muster", false},
      {"Hans Muster", "Hans", false},
      {"", "", false},  // no name set: off, even for an empty identity line
  };
  // The same name is tried in each of the three places in turn, since the variants are switched
  // independently and must follow the same comparison.
  for (const Case& c : cases) {
    const ListVariants agency = variantsInForce({c.name, "", "", ""}, c.identity);
    const ListVariants costCentre = variantsInForce({"", c.name, "", ""}, c.identity);
    const ListVariants confirmation = variantsInForce({"", "", c.name, ""}, c.identity);
    EXPECT_EQ(agency.agency, c.inForce) << c.name;
    EXPECT_EQ(costCentre.costCentre, c.inForce) << c.name;
    EXPECT_EQ(confirmation.confirmation, c.inForce) << c.name;
    EXPECT_FALSE(agency.costCentre || agency.confirmation || costCentre.agency || confirmation.agency) << c.name;
  }
}

// ---- Heading -----------------------------------------------------------------

const std::string Rule122 = sp(7) + dashes(122);
// The month takes two places, aligned to the right, so "03" and "3" both give " 3/1991" and
// December gives "12/1990". The trailing blanks belong to the title and count when the page number
// is placed.
const std::string MarchTitle = cp437("       REISEKOSTEN - ABRECHNUNG für Monat  3/1991            ");
const std::string NameLine = cp437("       Hans Muster, 8000 München, Hauptstr. 1");

// The pieces come in printing order, the empty lines at the top of the page included. The two
// lines of column heads stand between rules of 122 characters, and with km accounting on they name
// the km columns that tripBlock fills.
TEST(TripReport, HeadingOfAPage) {
  const std::vector<PrintPiece> expected = {
      {Kind::line, ""},
      {Kind::line, ""},
      {Kind::line, ""},
      {Kind::line, MarchTitle + sp(52) + "       Blatt  1"},
      {Kind::line, NameLine + " * Steuer-Nummer : 123/456/78901"},
      {Kind::line, Rule122},
      {Kind::line, "       Fahrt vom Uhrzeit KM-Anfang   Reise  F.z.W/A Reise-Strecke"},
      {Kind::line, "       Fahrt bis Uhrzeit   KM-Ende  gef.KM  gef. KM Reise-Anlass" + sp(27) +
                       "DM  Brutto   DM Vorsteuer   DM   Netto"},
      {Kind::line, Rule122},
  };
  EXPECT_EQ(listHeading(settingsOf(reportMaster()), 1), expected);
}

// ESC G switches double-strike on and ESC H switches it off. The pair must enclose just the title
// and the name line, or the column heads and the trips below would be printed bold as well. The
// codes are pieces of the raw kind, apart from the printed lines.
TEST(TripReport, AgencyHeadingInDoubleStrikeWithoutKmColumns) {
  TripListSettings s = settingsOf(reportMaster(), 1, {"Hans Muster", "", "", " * Vertretung Nord"});
  // With no top lines the three empty lines of the plain heading are gone, and the first piece is
  // the switch to double-strike.
  s.topLines = 0;
  const std::vector<PrintPiece> expected = {
      {Kind::raw, "\x1B\x47"},
      {Kind::line, MarchTitle + sp(52) + "       Blatt  4"},
      {Kind::line, NameLine + " * Vertretung Nord"},  // no tax number
      {Kind::raw, "\x1B\x48"},
      {Kind::line, Rule122},
      {Kind::line, "       Fahrt vom Uhrzeit Reise-Strecke"},
      {Kind::line, "       Fahrt bis Uhrzeit Reise-Anlass" + sp(45) + "DM  Brutto   DM Vorsteuer   DM   Netto"},
      {Kind::line, Rule122},
  };
  EXPECT_EQ(listHeading(s, 4), expected);
}

// The gap before the page number shrinks as the margin grows, so the number stays at the same
// place on the paper: a margin of 0 gives 62 blanks, 10 gives 52 and 40 gives 22. The last
// margins, 62 and more, try the point where the gap is used up.
TEST(TripReport, TitleLineGapFollowsTheLeftMargin) {
  struct Case {
    const char* margin;
    ListPeriod period;
    int page;
    std::string expected;
  };
  const std::string range = " vom 01.03.91 bis zum 31.03.91";
  const Case cases[] = {
      {"10", monthPeriod("03", "1991"), 1, MarchTitle + sp(52) + "       Blatt  1"},
      {"0", monthPeriod("3", "1991"), 2, MarchTitle + sp(62) + "       Blatt  2"},
      {"40", monthPeriod("12", "1990"), 3,
       cp437("       REISEKOSTEN - ABRECHNUNG für Monat 12/1990            ") + sp(22) + "       Blatt  3"},
      {"62", monthPeriod("03", "1991"), 1, MarchTitle + "       Blatt  1"},
      {"63", monthPeriod("03", "1991"), 1, MarchTitle + sp(1) + "       Blatt  1"},  // never less than one blank
      {"99", monthPeriod("03", "1991"), 1, MarchTitle + sp(1) + "       Blatt  1"},
      {"10", dateRangePeriod("01.03.91", "31.03.91"), 12,
       "       REISEKOSTEN - ABRECHNUNG" + range + sp(52) + "       Blatt 12"},
  };
  // The page number takes two places like the month, "Blatt  1" and "Blatt 12". The short heading
  // is just the title and the name line, without top lines, rules or column heads, so the title is
  // its first piece.
  for (const Case& c : cases) {
    const std::vector<PrintPiece> heading = shortHeading(settingsOf(reportMaster(), 0, {}, c.period, c.margin), c.page);
    ASSERT_EQ(heading.size(), 2u);
    EXPECT_EQ(heading[0], (PrintPiece{Kind::line, c.expected})) << c.margin;
  }
}

// The parts behind the address depend on each other. A tax number of blanks counts as none and its
// label goes too; the cost centre's label follows whatever is there; the agency's text takes the
// place of the tax number even when one is entered.
TEST(TripReport, NameLineWithItsIdentityPart) {
  struct Case {
    const char* what;
    ListVariantNames names;
    const char* taxNumber;
    PrintPiece expected;
  };
  const Case cases[] = {
      {"tax number", {}, "123/456/78901", {Kind::line, NameLine + " * Steuer-Nummer : 123/456/78901"}},
      {"no tax number", {}, "  ", {Kind::line, NameLine}},
      {"cost centre after the tax number: the line ends behind the label",
       {"", "Hans Muster", "", ""},
       "123/456/78901",
       {Kind::line, NameLine + " * Steuer-Nummer : 123/456/78901 * Kostenstelle: "}},
      {"cost centre without tax number", {"", "Hans Muster", "", ""}, "", {Kind::line, NameLine + " * Kostenstelle: "}},
      {"agency line instead of the tax number",
       {"Hans Muster", "", "", " * Agentur Nord"},
       "123/456/78901",
       {Kind::line, NameLine + " * Agentur Nord"}},
  };
  for (const Case& c : cases) {
    MasterData m = reportMaster();
    m[item::taxNumber] = c.taxNumber;
    const std::vector<PrintPiece> heading = shortHeading(settingsOf(m, 0, c.names), 1);
    ASSERT_EQ(heading.size(), 2u);
    EXPECT_EQ(heading[1], c.expected) << c.what;
  }
}

// ---- Trip amounts --------------------------------------------------------------

TEST(TripReport, TripAmountsSplitEachLineByItsRule) {
  struct Case {
    const char* what;
    int line;  // 0 per-diem, 1..6 cost line
    std::string text, amount, rate;
    float gross, tax, net;
  };
  // Tax on top is amount * rate / 100, so 42 at 9.2 gives 3.864, rounded to 3.86. Contained tax is
  // amount * rate / (100 + rate), so 50 at 7 gives 3.27. The flat rule needs both the exact name
  // and the first cost line: the same text on the second line falls under the receipt rule.
  const Case cases[] = {
      {"per-diem: tax on top", 0, "", "42", "9.2", 42, 3.86f, 38.14f},
      {"flat overnight amount: tax on top", 1, cp437("Übernachtungs-Pauschale"), "50", "7", 50, 3.5f, 46.5f},
      {"overnight receipt: tax contained", 1, "Hotel Post", "107", "7", 107, 7, 100},
      {"the flat name on another line is a receipt", 2, cp437("Übernachtungs-Pauschale"), "50", "7", 50, 3.27f, 46.73f},
      {"refund: tax negative like the amount", 3, "Parken", "-10", "14", -10, -1.23f, -8.77f},
      {"gross rounded first", 4, "Telefon", "19.995", "14", 20, 2.46f, 17.54f},
      {"blank text: nothing, whatever the amount", 5, "", "99", "14", 0, 0, 0},
  };
  for (const Case& c : cases) {
    TripRecord t;
    if (c.line == 0) {
      t.allowance = c.amount;
      t.allowanceVatRate = c.rate;
    } else {
      t.costLines[static_cast<size_t>(c.line - 1)] = {c.text, c.amount, c.rate};
    }
    // Storing the trip first turns an empty text into a field of blanks, which is the form in
    // which tripAmounts must recognise an unused line.
    const TripAmounts a = tripAmounts(stored(t));
    const InputTaxSplit& split = c.line == 0 ? a.perDiem : a.costLines[static_cast<size_t>(c.line - 1)];
    EXPECT_FLOAT_EQ(split.gross, c.gross) << c.what;
    EXPECT_FLOAT_EQ(split.tax, c.tax) << c.what;
    EXPECT_FLOAT_EQ(split.net, c.net) << c.what;
    // Just one amount is filled in for each case, so the total must equal its split. A difference
    // would mean that an unused line had added something.
    EXPECT_FLOAT_EQ(a.total.gross, c.gross) << c.what;
    EXPECT_FLOAT_EQ(a.total.tax, c.tax) << c.what;
    EXPECT_FLOAT_EQ(a.total.net, c.net) << c.what;
  }
}

// The total adds splits that are already rounded. With unrounded taxes it would be 3.864 + 3.5 + 7
// - 1.228 = 13.136, printed as 13.14, and would no longer agree with the lines above it on the
// paper.
TEST(TripReport, TripTotalsSumTheSevenAmounts) {
  const TripAmounts a = tripAmounts(businessTrip());
  EXPECT_FLOAT_EQ(a.total.gross, 189);    // 42 + 50 + 107 - 10
  EXPECT_FLOAT_EQ(a.total.tax, 13.13f);   // 3.86 + 3.50 + 7.00 - 1.23
  EXPECT_FLOAT_EQ(a.total.net, 175.87f);  // 38.14 + 46.50 + 100.00 - 8.77
}

// ---- Trip block ----------------------------------------------------------------

const std::string Route = pad(cp437("München - Stuttgart"), 60);
// The label of an amount line takes 39 columns in each of these texts: a cost text is 37 wide and
// gets two more blanks, the other labels are filled up. The amounts need another 38, which makes
// the 77 of the rule above the total.
const std::string Purpose = pad("Kundenbesuch Fa. Meier", 60);
const std::string PerDiemAmounts = "Spesen-Pauschale" + sp(23) + "DM   42.00   DM     3.86    DM   38.14";
const std::string OvernightAmounts =
    pad(cp437("Übernachtungs-Pauschale"), 37) + "  DM   50.00   DM     3.50    DM   46.50";
const std::string TrainAmounts = pad("Bahnfahrt", 37) + "  DM  107.00   DM     7.00    DM  100.00";
const std::string ParkingAmounts = pad("Parken", 37) + "  DM  -10.00   DM    -1.23    DM   -8.77";
const std::string TripTotalAmounts = "Einzel-Reise-Kosten" + sp(20) + "DM  189.00   DM    13.13    DM  175.87";

// The three unused cost lines leave no gap in the block, which closes with one empty line. The
// amounts start at column 52, behind the km columns.
TEST(TripReport, TripBlockWithKmAccounting) {
  TripListState state;
  const std::vector<std::string> expected = {
      "       02.03.91   08.00  12000" + sp(22) + Route,
      "       03.03.91   18.30     12350   350 km" + sp(10) + Purpose,
      "       Messe Halle 3",
      sp(52) + PerDiemAmounts,
      sp(52) + OvernightAmounts,
      sp(52) + TrainAmounts,
      sp(52) + ParkingAmounts,
      sp(52) + dashes(77),
      sp(52) + TripTotalAmounts,
      "",
  };
  // One call both returns the lines and adds the trip to the state, so it may be made just once
  // for a trip. A second call, say to count the lines, would count its km and amounts twice.
  EXPECT_EQ(tripBlock(settingsOf(reportMaster()), businessTrip(), state), expected);
  EXPECT_FLOAT_EQ(state.businessKmTotal, 350);
  EXPECT_FLOAT_EQ(state.commuteKmTotal, 0);
  EXPECT_FLOAT_EQ(state.running.gross, 189);
  EXPECT_FLOAT_EQ(state.running.tax, 13.13f);
  EXPECT_FLOAT_EQ(state.running.net, 175.87f);
  EXPECT_FLOAT_EQ(state.summary.allowanceGross, 42);
  EXPECT_FLOAT_EQ(state.summary.allowanceTax, 3.86f);
  EXPECT_FLOAT_EQ(state.summary.overnightGross, 50);
  EXPECT_FLOAT_EQ(state.summary.overnightTax, 3.5f);
  // The overnight line has its own place in the summary, not a category.
  EXPECT_EQ(state.categories.slot(1).name, pad("Bahnfahrt", 37));
  EXPECT_FLOAT_EQ(state.categories.slot(1).gross, 107);
  EXPECT_FLOAT_EQ(state.categories.slot(1).tax, 7);
  EXPECT_EQ(state.categories.slot(2).name, pad("Parken", 37));
  EXPECT_FLOAT_EQ(state.categories.slot(2).gross, -10);
  EXPECT_FLOAT_EQ(state.categories.slot(2).tax, -1.23f);
  EXPECT_EQ(state.categories.slot(3).name, "");
}

// Without the km columns route and purpose move to the left and have one blank more behind them.
// The amount lines start at column 44, the rule and the total at 39. The record still holds its
// 350 km, but they must not reach the state.
TEST(TripReport, TripBlockWithoutKmAccounting) {
  TripListState state;
  const std::vector<std::string> expected = {
      "       02.03.91   08.00  " + Route + " ",
      "       03.03.91   18.30  " + Purpose + " ",
      "       Messe Halle 3",
      sp(44) + PerDiemAmounts,
      sp(44) + OvernightAmounts,
      sp(44) + TrainAmounts,
      sp(44) + ParkingAmounts,
      sp(39) + dashes(77),
      sp(39) + TripTotalAmounts,
      "",
  };
  EXPECT_EQ(tripBlock(settingsOf(reportMaster(), 1), businessTrip(), state), expected);
  EXPECT_FLOAT_EQ(state.businessKmTotal, 0);
  EXPECT_FLOAT_EQ(state.commuteKmTotal, 0);
  EXPECT_FLOAT_EQ(state.running.gross, 189);
}

// In the total line one blank moves from inside the tax column to the gap before it, so the line
// keeps its width and the net amount its place. The trip's second line gets one more blank at its
// end.
TEST(TripReport, DateRangeTripBlockHasAWiderPurposeAndANarrowerTaxColumn) {
  TripListState state;
  const std::vector<std::string> lines =
      tripBlock(settingsOf(reportMaster(), 0, {}, dateRangePeriod("01.03.91", "31.03.91")), businessTrip(), state);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[1], "       03.03.91   18.30     12350   350 km" + sp(10) + Purpose + " ");
  EXPECT_EQ(lines[8], sp(52) + "Einzel-Reise-Kosten" + sp(20) + "DM  189.00    DM   13.13    DM  175.87");
}

// The total line is left out for a single per-diem, but the amount still has to reach the running
// total. The km of a commute stand further right than business km, while the purpose begins in the
// same column in both.
TEST(TripReport, TripsThatPrintNoTotal) {
  struct Case {
    const char* what;
    TripRecord trip;
    int kmAccountingOff;
    std::vector<std::string> expected;
    float gross, commuteKm, businessKm;
  };
  const std::string commutePurpose = pad("Fahrt zwischen Wohnung und Arbeit", 60);
  const Case cases[] = {
      {"per-diem only: no Einzel-Reise-Kosten, but counted",
       perDiemOnly(),
       0,
       {"       02.03.91   08.00  12000" + sp(22) + Route,
        "       03.03.91   18.30     12350   350 km" + sp(10) + Purpose, sp(52) + PerDiemAmounts, ""},
       42,
       0,
       350},
      {"commute, nothing to pay: its km in the F.z.W/A column",
       commuteTrip(),
       0,
       {"       04.03.91   07.30  12350" + sp(22) + pad("Wohnung - Werk", 60),
        "       04.03.91   17.00     12380" + sp(9) + "    30 km " + commutePurpose, ""},
       0,
       30,
       0},
      {"without km accounting the commute counts nowhere",
       commuteTrip(),
       1,
       {"       04.03.91   07.30  " + pad("Wohnung - Werk", 61), "       04.03.91   17.00  " + pad(commutePurpose, 61),
        ""},
       0,
       0,
       0},
  };
  for (const Case& c : cases) {
    TripListState state;
    EXPECT_EQ(tripBlock(settingsOf(reportMaster(), c.kmAccountingOff), c.trip, state), c.expected) << c.what;
    EXPECT_FLOAT_EQ(state.running.gross, c.gross) << c.what;
    EXPECT_FLOAT_EQ(state.commuteKmTotal, c.commuteKm) << c.what;
    EXPECT_FLOAT_EQ(state.businessKmTotal, c.businessKm) << c.what;
  }
}

TEST(TripReport, GrossTotalZeroOrBelowAddsNothingToTheRunningTotals) {
  TripRecord t = perDiemOnly();
  // With the per-diem blanked, the refund below is the trip's one amount and its total is -10.
  t.allowance = sp(7);
  t.costLines[1] = {pad("Parken", 37), pad("-10", 7), pad("14", 5)};
  TripListState state;
  // The running totals start above zero, so the test would notice a total that is reset as well as
  // one that is reduced by the refund.
  state.running = {100, 10, 90};
  const std::vector<std::string> lines = tripBlock(settingsOf(reportMaster()), t, state);
  ASSERT_EQ(lines.size(), 4u);  // two trip lines, the cost line, the empty line
  EXPECT_EQ(lines[2], sp(52) + ParkingAmounts);
  EXPECT_FLOAT_EQ(state.running.gross, 100);
  EXPECT_FLOAT_EQ(state.running.tax, 10);
  EXPECT_FLOAT_EQ(state.running.net, 90);
  EXPECT_FLOAT_EQ(state.categories.slot(1).gross, -10);  // the category still takes it
}

// The blank between the two texts is printed even when the second is empty, so "Messe" alone ends
// with a blank. The trip itself has no amounts and gives three lines, and the additional text
// makes a fourth.
TEST(TripReport, ExtraTextLine) {
  struct Case {
    const char *text1, *text2, *expected;
  };
  const Case cases[] = {
      {"Messe", "Halle 3", "       Messe Halle 3"},
      {"Messe", "", "       Messe "},
      {"", "Halle 3", nullptr},  // the second text alone is not printed
  };
  for (const Case& c : cases) {
    TripRecord t = commuteTrip();
    t.extraText1 = pad(c.text1, 50);
    t.extraText2 = pad(c.text2, 50);
    TripListState state;
    const std::vector<std::string> lines = tripBlock(settingsOf(reportMaster()), t, state);
    ASSERT_EQ(lines.size(), c.expected ? 4u : 3u) << c.text1;
    if (c.expected) {
      EXPECT_EQ(lines[2], c.expected);
    }
  }
}

// The first 29 texts get slots of their own, and from the thirtieth on new texts share slot 30.
// There "Kosten 30" and "Kosten 31" meet the two spellings that match no earlier name, so the
// gross is 30 + 31 + 200 + 300 = 561. "Kosten 5" finds its slot although the table is full: 5 +
// 100 = 105.
TEST(TripReport, ThirtyDistinctCostTextsFillSlotThirtyWithTheRest) {
  CostCategoryTable table;
  for (int i = 1; i <= 31; ++i) table.enter(pad("Kosten " + std::to_string(i), 37), static_cast<float>(i), 0.5f);
  table.enter(pad("Kosten 5", 37), 100, 1);  // a known text keeps its slot
  table.enter(pad("kosten 5", 37), 200, 2);  // compared exactly
  table.enter("Kosten 6", 300, 3);           // the full field, blanks and all
  for (int n = 1; n <= 29; ++n) EXPECT_EQ(table.slot(n).name, pad("Kosten " + std::to_string(n), 37)) << n;
  EXPECT_FLOAT_EQ(table.slot(5).gross, 105);
  EXPECT_FLOAT_EQ(table.slot(5).tax, 1.5f);
  EXPECT_FLOAT_EQ(table.slot(6).gross, 6);
  EXPECT_EQ(table.slot(30).name, "Sonstige Kosten (gesammelt)");
  EXPECT_FLOAT_EQ(table.slot(30).gross, 30 + 31 + 200 + 300);
  EXPECT_FLOAT_EQ(table.slot(30).tax, 0.5f + 0.5f + 2 + 3);
}

// ---- Page end ------------------------------------------------------------------

TEST(TripReport, PageEndAndCarryOver) {
  const AmountTotals running{189, 13.13f, 175.87f};
  const std::string amounts = "DM  189.00   DM    13.13    DM  175.87";
  struct Case {
    int kmAccountingOff;
    ListVariantNames names;
    size_t prefix, footEmptyLines;
  };
  // The prefix is the width of the km columns, 13 or 0. The cost-centre variant needs five more
  // empty lines in the foot, six in place of one, and whoever works out the room left on a page
  // has to count them.
  const Case cases[] = {{0, {}, 13, 1}, {1, {}, 0, 1}, {0, {"", "Hans Muster", "", ""}, 13, 6}};
  for (const Case& c : cases) {
    const TripListSettings s = settingsOf(reportMaster(), c.kmAccountingOff, c.names);
    const std::vector<std::string> carry = {sp(c.prefix + 39) + dashes(77),
                                            sp(c.prefix + 39) + cp437("Übertrag") + sp(31) + amounts};
    EXPECT_EQ(carryOverLines(s, running), carry) << c.prefix;
    // The foot is given the number of the page that ends, 7, and announces the next one, "Blatt
    // 8". The resize below adds the empty lines behind it.
    std::vector<std::string> foot = {sp(114) + "       Blatt  8"};
    foot.resize(1 + c.footEmptyLines);
    EXPECT_EQ(pageFootLines(s, 7), foot) << c.footEmptyLines;
    EXPECT_EQ(broughtForwardLine(s, running), sp(c.prefix + 39) + "Vortrag" + sp(32) + amounts) << c.prefix;
  }
}

// ---- Totals block --------------------------------------------------------------

TEST(TripReport, ReportTotalsWithKmDrivenAndTheirMoney) {
  // The km money is worked out here from the state and the rates: 30 km * 0.30 = 9.00 and 350 km *
  // 0.42 = 147.00. It has lines of its own below the total and is not added to the travel costs of
  // 189.00.
  TripListState state;
  state.running = {189, 13.13f, 175.87f};
  state.commuteKmTotal = 30;
  state.businessKmTotal = 350;
  const std::vector<std::string> expected = {
      sp(52) + dashes(77),
      sp(52) + "Gesamt-Reise-Kosten" + sp(18) + "DM    189.00  DM     13.13  DM    175.87",
      sp(52) + std::string(77, '='),
      sp(52) + "Gefahrene Kilometer zwischen Wohnung und Arbeit =     30 km",
      sp(52) + cp437("KM-Geld für F.zw.W.+Arbeit je KM =  0.30 DM  =      9.00 DM"),
      sp(52) + std::string(60, '='),
      sp(52) + "Dienstlich gefahrene Kilometer                  =    350 km",
      sp(52) + cp437("KM-Geld für Dienstfahrten je KM =  0.42 DM   =    147.00 DM"),
      sp(52) + std::string(59, '='),
      "",
      "",
      "",
      "       ------------------------  -----------------------------------------  -----------------------------  "
      "----------------------",
      "       Tagesdatum                Unterschrift                               gebucht                        "
      "Beleg-Nr.",
  };
  EXPECT_EQ(reportTotalsLines(settingsOf(reportMaster()), state), expected);
}

TEST(TripReport, ReportTotalsVariants) {
  const std::string total = "Gesamt-Reise-Kosten" + sp(18) + "DM    189.00  DM     13.13  DM    175.87";
  const std::string confirmationRule =
      "       Die Richtigkeit dieser Angaben                         ------------------------  "
      "-----------------------------------------";
  const std::string confirmationText =
      cp437("       wird hiermit bestätigt.                                Tagesdatum                Unterschrift") +
      sp(29);
  struct Case {
    const char* what;
    int kmAccountingOff;
    const char* kmMoney;
    const char* commuteRate;
    ListVariantNames names;
    std::vector<std::string> expected;
  };
  // Both cases have the same km in the state, so what is missing comes from the settings alone. A
  // commute rate of 0 drops the money line but keeps the km and their rule. The cost centre's
  // check mark takes the first of the three empty lines above the signatures, so the block does
  // not grow.
  const Case cases[] = {
      {"km accounting off: no prefix, no km lines, confirmation signature",
       1,
       "J",
       "0.30",
       {"", "", "Hans Muster", ""},
       {sp(44) + dashes(77), sp(44) + total, sp(44) + std::string(77, '='), "", "", "", confirmationRule,
        confirmationText}},
      {"no km money: business km not listed; no commute rate: km only; cost centre checks",
       0,
       "N",
       "0",
       {"", "Hans Muster", "", ""},
       {sp(52) + dashes(77), sp(52) + total, sp(52) + std::string(77, '='),
        sp(52) + "Gefahrene Kilometer zwischen Wohnung und Arbeit =     30 km", sp(52) + std::string(60, '='),
        cp437("       geprüft:"), "", "",
        "       ------------------------  -----------------------------------------  -----------------------------  "
        "----------------------",
        "       Tagesdatum                Unterschrift                               gebucht                        "
        "Beleg-Nr."}},
  };
  for (const Case& c : cases) {
    MasterData m = reportMaster();
    m[item::kmMoneyAccounting] = c.kmMoney;
    m[item::kmRateCommute] = c.commuteRate;
    TripListState state;
    state.running = {189, 13.13f, 175.87f};
    state.commuteKmTotal = 30;
    state.businessKmTotal = 350;
    EXPECT_EQ(reportTotalsLines(settingsOf(m, c.kmAccountingOff, c.names), state), c.expected) << c.what;
  }
}

// ---- Cost summary --------------------------------------------------------------

const std::string LongCostText = "Reparatur Scheibenwischer und Spiegel";  // 37 characters, a full field

// The running totals are left at zero on purpose: the summary has to add up its own lines. The
// four summary amounts are the gross and tax of the per-diem, then those of the overnight costs.
TripListState summaryState() {
  TripListState state;
  state.businessKmTotal = 120;
  state.summary = {42, 3.86f, 50, 3.5f};
  state.categories.enter(pad("Bahnfahrt", 37), 107, 7);
  state.categories.enter(LongCostText, 20, 2.46f);
  return state;
}

// The total is the sum of the printed lines, km money included: 50.40 + 42 + 50 + 107 + 20 =
// 269.40 gross, and 20.65 tax leaves 248.75 net. Cost texts are cut to 33 characters here, so the
// full field of 37 loses its last four.
TEST(TripReport, CostSummaryInThreeColumns) {
  const std::vector<std::string> expected = {
      "    Zusammenstellung Reisekosten:",
      "    -----------------------------       BRUTTO DM VORSTEUER DM     NETTO DM",
      "",
      "    KM-Geld    120 km a  0.42 DM         50.40 DM      3.83 DM     46.57 DM",
      "    Spesen" + sp(27) + "    42.00 DM      3.86 DM     38.14 DM",
      cp437("    Übernachtungskosten") + sp(14) + "    50.00 DM      3.50 DM     46.50 DM",
      "    " + pad("Bahnfahrt", 33) + "   107.00 DM      7.00 DM    100.00 DM",
      "    Reparatur Scheibenwischer und Spi    20.00 DM      2.46 DM     17.54 DM",
      "    " + dashes(71),
      "    Gesamtkosten" + sp(20) + "    269.40 DM     20.65 DM    248.75 DM",
      "    " + std::string(71, '='),
  };
  EXPECT_EQ(costSummaryLines(settingsOf(reportMaster()), summaryState()), expected);
}

// The tax columns go when the three input tax rates are all zero, and an empty rate counts as
// zero. The state still holds tax amounts, which must not show, and the rules shrink from 71 to 45
// characters.
TEST(TripReport, CostSummaryInOneColumnWithoutInputTax) {
  MasterData m = reportMaster();
  m[item::vatRateFull] = "0";
  m[item::vatRateHalf] = "";
  m[item::allowanceInputTaxRate] = "0";
  const std::vector<std::string> expected = {
      "    Zusammenstellung Reisekosten:",
      "    -----------------------------       BRUTTO DM",
      "",
      "    KM-Geld    120 km a  0.42 DM         50.40 DM",
      "    Spesen" + sp(27) + "    42.00 DM ",
      cp437("    Übernachtungskosten") + sp(14) + "    50.00 DM ",
      "    " + pad("Bahnfahrt", 33) + "   107.00 DM ",
      "    Reparatur Scheibenwischer und Spi    20.00 DM ",
      "    " + dashes(45),
      "    Gesamtkosten" + sp(20) + "    269.40 DM",
      "    " + std::string(45, '='),
  };
  EXPECT_EQ(costSummaryLines(settingsOf(m), summaryState()), expected);
}

// The line for km money needs four things at once: km accounting, the "J" for km money, business
// km and a rate above zero. Each case takes away one and keeps the other three. The overnight line
// is missing because the state holds no overnight amount.
TEST(TripReport, CostSummaryLeavesOutKmMoneyAndOvernightWhenThereAreNone) {
  struct Case {
    const char* what;
    int kmAccountingOff;
    const char* kmMoney;
    const char* kmRate;
    float businessKm;
  };
  const Case cases[] = {
      {"km accounting off", 1, "J", "0.42", 120},
      {"no km money accounting", 0, "N", "0.42", 120},
      {"no business km", 0, "J", "0.42", 0},
      {"no km rate", 0, "J", "0", 120},
  };
  const std::vector<std::string> expected = {
      "    Zusammenstellung Reisekosten:",
      "    -----------------------------       BRUTTO DM VORSTEUER DM     NETTO DM",
      "",
      "    Spesen" + sp(27) + "     0.00 DM      0.00 DM      0.00 DM",  // printed even with nothing
      "    " + dashes(71),
      "    Gesamtkosten" + sp(20) + "      0.00 DM      0.00 DM      0.00 DM",
      "    " + std::string(71, '='),
  };
  for (const Case& c : cases) {
    MasterData m = reportMaster();
    m[item::kmMoneyAccounting] = c.kmMoney;
    m[item::kmRateBusiness] = c.kmRate;
    TripListState state;
    state.businessKmTotal = c.businessKm;
    EXPECT_EQ(costSummaryLines(settingsOf(m, c.kmAccountingOff), state), expected) << c.what;
  }
}

}  // namespace
