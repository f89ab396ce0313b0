/*
 * Turns trip records and settings into the finished lines of the trip lists and does no printing
 * itself. tripListSettings gathers what stays the same for a whole list; tripBlock then takes one
 * trip after another, returns its lines and adds its amounts to the TripListState. The carry-over,
 * the totals block and the cost summary are written from that state alone, so they are right only
 * after each trip has passed through tripBlock exactly once. Lines are filled into picture
 * templates whose columns must match the headings and each other.
 */
#include "lists/trip_report.h"

#include <cmath>

#include "print/picture.h"
#include "trips/trip_texts.h"
#include "util/cp437.h"
#include "util/textnum.h"

namespace {

// The picture templates of the trip lists, in UTF-8 as the paper shows them.
// clang-format off
namespace tmpl {
// The trailing blanks bring this text to the 30 columns of the date-range text below, so that
// titleLine can place the sheet number with the same sum for both.
constexpr const char* MonthPeriod = " für Monat ##/####            ";
constexpr const char* DateRangePeriod = " vom \\      \\ bis zum \\      \\";
constexpr const char* Sheet = "       Blatt###";

constexpr const char* TripKmOff = "       \\      \\   \\   \\  \\                                                           \\";
constexpr const char* TripKmStart = "       \\      \\   \\   \\ ######                      \\                                                          \\";
// The kilometres of a commute stand under "F.z.W/A", those of a business trip in the next template
// under "Reise". The purpose begins in the same column in both.
constexpr const char* TripCommute = "       \\      \\   \\   \\    ######         ###### km \\                                                          \\";
constexpr const char* TripBusiness = "       \\      \\   \\   \\    ###### ##### km          \\                                                          \\";
// The date-range list gives the purpose of a business trip one column more.
constexpr const char* TripBusinessRange = "       \\      \\   \\   \\    ###### ##### km          \\                                                           \\";

// The amount lines in either currency. Before an amount "EUR" takes the
// place of "DM" and the blank in front of it, so that every label moves one
// column left and no digit moves; behind one it takes "DM" and the blank
// that follows, or the line grows by the column it needs.
// Behind the km-accounting prefix of 8 blanks.
constexpr InCurrency PerDiem = {
    "                                            Spesen-Pauschale                       DM ####.##   DM #####.##    DM ####.##",
    "                                            Spesen-Pauschale                      EUR ####.##  EUR #####.##   EUR ####.##"};
constexpr InCurrency CostLine = {
    "                                            \\                                   \\  DM ####.##   DM #####.##    DM ####.##",
    "                                            \\                                   \\ EUR ####.##  EUR #####.##   EUR ####.##"};
// Behind the km-accounting prefix of 13 blanks.
constexpr InCurrency TripTotal = {
    "                                       Einzel-Reise-Kosten                    DM#####.##   DM######.##    DM#####.##",
    "                                       Einzel-Reise-Kosten                   EUR#####.##  EUR######.##   EUR#####.##"};
// The date-range list gives the tax one digit less and one blank more than the template above, so
// the columns stay where they are.
constexpr InCurrency TripTotalRange = {
    "                                       Einzel-Reise-Kosten                    DM#####.##    DM#####.##    DM#####.##",
    "                                       Einzel-Reise-Kosten                   EUR#####.##   EUR#####.##   EUR#####.##"};
constexpr InCurrency CarryOver = {
    "                                       Übertrag                               DM#####.##   DM######.##    DM#####.##",
    "                                       Übertrag                              EUR#####.##  EUR######.##   EUR#####.##"};
constexpr InCurrency BroughtForward = {
    "                                       Vortrag                                DM#####.##   DM######.##    DM#####.##",
    "                                       Vortrag                               EUR#####.##  EUR######.##   EUR#####.##"};

// The list's total has room for seven digits before the decimal point in every column, against
// five or six in a trip's total and the carry-over.
constexpr InCurrency ListTotal = {
    "                                            Gesamt-Reise-Kosten                  DM#######.##  DM#######.##  DM#######.##",
    "                                            Gesamt-Reise-Kosten                 EUR#######.## EUR#######.## EUR#######.##"};
constexpr const char* CommuteKm = "                                                    Gefahrene Kilometer zwischen Wohnung und Arbeit = ###### km";
constexpr InCurrency CommuteMoney = {
    "                                                    KM-Geld für F.zw.W.+Arbeit je KM = ##.## DM  = ######.## DM",
    "                                                    KM-Geld für F.zw.W.+Arbeit je KM = ##.## EUR = ######.## EUR"};
constexpr const char* BusinessKm = "                                                    Dienstlich gefahrene Kilometer                  = ###### km";
constexpr InCurrency BusinessMoney = {
    "                                                    KM-Geld für Dienstfahrten je KM = ##.## DM   = ######.## DM",
    "                                                    KM-Geld für Dienstfahrten je KM = ##.## EUR  = ######.## EUR"};

constexpr const char* SignatureRule = "       ------------------------  -----------------------------------------  -----------------------------  ----------------------";
constexpr const char* SignatureText = "       Tagesdatum                Unterschrift                               gebucht                        Beleg-Nr.";
constexpr const char* ConfirmationRule = "       Die Richtigkeit dieser Angaben                         ------------------------  -----------------------------------------";
constexpr const char* ConfirmationText = "       wird hiermit bestätigt.                                Tagesdatum                Unterschrift                             ";

// The cost summary: one column without input tax, three with it. It is
// printed in pica, where the line has the room: "EUR" takes a column more
// behind each amount and the columns that follow move right with it.
constexpr const char* SummaryTitle = "    Zusammenstellung Reisekosten:";
constexpr InCurrency SummaryHead1 = {
    "    -----------------------------       BRUTTO DM",
    "    -----------------------------       BRUTTO EUR"};
constexpr InCurrency SummaryHead3 = {
    "    -----------------------------       BRUTTO DM VORSTEUER DM     NETTO DM",
    "    -----------------------------       BRUTTO EUR VORSTEUER EUR     NETTO EUR"};
constexpr InCurrency SummaryKm1 = {
    "    KM-Geld ###### km a ##.## DM     ######.## DM",
    "    KM-Geld ###### km a ##.## EUR    ######.## EUR"};
constexpr InCurrency SummaryKm3 = {
    "    KM-Geld ###### km a ##.## DM     ######.## DM ######.## DM ######.## DM",
    "    KM-Geld ###### km a ##.## EUR    ######.## EUR ######.## EUR ######.## EUR"};
constexpr InCurrency SummaryPerDiem1 = {
    "    Spesen                           ######.## DM ",
    "    Spesen                           ######.## EUR "};
constexpr InCurrency SummaryPerDiem3 = {
    "    Spesen                           ######.## DM ######.## DM ######.## DM",
    "    Spesen                           ######.## EUR ######.## EUR ######.## EUR"};
constexpr InCurrency SummaryOvernight1 = {
    "    Übernachtungskosten              ######.## DM ",
    "    Übernachtungskosten              ######.## EUR "};
constexpr InCurrency SummaryOvernight3 = {
    "    Übernachtungskosten              ######.## DM ######.## DM ######.## DM",
    "    Übernachtungskosten              ######.## EUR ######.## EUR ######.## EUR"};
// The field for the name reaches right up to the amount, which keeps the digits under those of the
// fixed rows above.
constexpr InCurrency SummarySlot1 = {
    "    \\                               \\######.## DM ",
    "    \\                               \\######.## EUR "};
constexpr InCurrency SummarySlot3 = {
    "    \\                               \\######.## DM ######.## DM ######.## DM",
    "    \\                               \\######.## EUR ######.## EUR ######.## EUR"};
// The total's seventh digit takes the place of the blank in front of the amount, so the decimal
// points stay in line with the rows above.
constexpr InCurrency SummaryTotal1 = {
    "    Gesamtkosten                    #######.## DM",
    "    Gesamtkosten                    #######.## EUR"};
constexpr InCurrency SummaryTotal3 = {
    "    Gesamtkosten                    #######.## DM#######.## DM#######.## DM",
    "    Gesamtkosten                    #######.## EUR#######.## EUR#######.## EUR"};
}  // namespace tmpl
// clang-format on

constexpr const char* CollectedCosts = "Sonstige Kosten (gesammelt)";

std::string blanks(size_t n) { return std::string(n, ' '); }

// The result is a view into the caller's text and is valid only as long as that text is. Only the
// space character counts as a blank.
std::string_view withoutTrailingBlanks(std::string_view text) {
  while (text.ends_with(' ')) text.remove_suffix(1);
  return text;
}

std::string_view withoutBlanks(std::string_view text) {
  text = withoutTrailingBlanks(text);
  while (text.starts_with(' ')) text.remove_prefix(1);
  return text;
}

// An empty text counts as blank too.
bool isBlank(std::string_view text) { return withoutTrailingBlanks(text).empty(); }

// Rounds to the nearest whole number, halves away from zero: 2.5 becomes 3.
int roundedItem(std::string_view text) { return static_cast<int>(std::lround(textToNumber(text))); }

// The amount lines move right by these prefixes when the km columns take
// their place at the left.
std::string kmPrefix(const TripListSettings& s, size_t n) { return s.kmAccounting ? blanks(n) : std::string(); }

std::string rule(size_t indent, size_t length, char c) { return blanks(indent) + std::string(length, c); }

// The template is converted before it is filled, so that an umlaut, two bytes in UTF-8, takes one
// column in the line. The values go in the order of the columns: gross, tax, net.
std::string amountsLine(std::string_view utf8Template, float gross, float tax, float net) {
  return picture(cp437(utf8Template), {gross, tax, net});
}

std::string periodText(const ListPeriod& period) {
  if (period.kind == ListPeriod::Kind::dateRange)
    return picture(tmpl::DateRangePeriod, {period.fromDate, period.toDate});
  // The month and year are kept as text and become numbers only here, for the digit fields of the
  // template.
  return picture(cp437(tmpl::MonthPeriod), {textToNumber(period.month), textToNumber(period.year)});
}

std::string titleLine(const TripListSettings& s, int page) {
  // The gap places "Blatt" at the right edge for the margin the user set.
  // A margin of 63 or more would need a negative gap; one blank then keeps
  // the sheet number apart from the period.
  const int gap = s.leftMargin >= 63 ? 1 : 125 - (s.leftMargin + 63);
  // The gap shrinks as the margin grows: a margin of 0 gives 62 blanks, 10 gives 52 and 62 gives
  // none.
  return "       REISEKOSTEN - ABRECHNUNG" + periodText(s.period) + blanks(static_cast<size_t>(gap)) +
         picture(tmpl::Sheet, {page});
}

PrintPiece nameLine(const TripListSettings& s) {
  std::string text = "       " + s.identityLine + ", " + s.postcodeTown + ", " + s.street;
  const std::string taxNumber = s.taxNumber.empty() ? std::string() : " * Steuer-Nummer : " + s.taxNumber;
  // This test comes first: the agency's line takes the place of the tax number, and of the
  // cost-centre label should both variants be in force.
  if (s.variants.agency) return {PrintPiece::Kind::line, text + s.variants.agencyLine};
  // The cost centre is written in by hand behind the label. The line ends
  // there, also behind a tax number: the rule that follows would otherwise
  // run on behind it, past what the condensed carriage holds, and the
  // printer would wrap it onto a line the page does not count.
  if (s.variants.costCentre) return {PrintPiece::Kind::line, text + taxNumber + " * Kostenstelle: "};
  return {PrintPiece::Kind::line, text + taxNumber};
}

// Two lines, because tripLines prints a trip on two: departure and route above, return and purpose
// below. The amounts are headed on the second line only.
std::vector<std::string> columnHeadings(const TripListSettings& s) {
  // Over the labels of the amount lines, which "EUR" starts a column earlier.
  const bool euro = s.currency == Currency::EUR;
  const std::string amounts =
      euro ? "EUR  Brutto  EUR Vorsteuer  EUR   Netto" : "DM  Brutto   DM Vorsteuer   DM   Netto";
  // The heading with "EUR" is 39 characters long, the one with "DM" 38. One blank less in front of
  // it keeps the right edge in place.
  const size_t shift = euro ? 1 : 0;
  if (s.kmAccounting)
    return {"       Fahrt vom Uhrzeit KM-Anfang   Reise  F.z.W/A Reise-Strecke",
            "       Fahrt bis Uhrzeit   KM-Ende  gef.KM  gef. KM Reise-Anlass" + blanks(27 - shift) + amounts};
  return {"       Fahrt vom Uhrzeit Reise-Strecke",
          "       Fahrt bis Uhrzeit Reise-Anlass" + blanks(45 - shift) + amounts};
}

// Writes the two lines of a trip and, with km accounting on, adds its kilometres to the commute or
// business total in the state. With it off the totals stay as they are, so the kilometre parts of
// the later blocks do not appear.
std::vector<std::string> tripLines(const TripListSettings& s, const TripRecord& t, TripListState& state) {
  if (!s.kmAccounting)
    return {picture(tmpl::TripKmOff, {t.departureDate, t.departureTime, t.route}),
            picture(tmpl::TripKmOff, {t.returnDate, t.returnTime, t.purpose})};
  std::vector<std::string> lines{
      picture(tmpl::TripKmStart, {t.departureDate, t.departureTime, textToNumber(t.kmStart), t.route})};
  const float kmDriven = textToFloat(t.kmDriven);
  // The purpose text alone decides which total the kilometres go to and in which column they are
  // printed.
  if (isCommute(t.purpose)) {
    lines.push_back(picture(tmpl::TripCommute,
                            {t.returnDate, t.returnTime, textToNumber(t.kmEnd), textToNumber(t.kmDriven), t.purpose}));
    state.commuteKmTotal += kmDriven;
  } else {
    const char* business = s.period.kind == ListPeriod::Kind::dateRange ? tmpl::TripBusinessRange : tmpl::TripBusiness;
    lines.push_back(
        picture(business, {t.returnDate, t.returnTime, textToNumber(t.kmEnd), textToNumber(t.kmDriven), t.purpose}));
    state.businessKmTotal += kmDriven;
  }
  return lines;
}

void add(AmountTotals& sum, const AmountTotals& amounts) {
  sum.gross += amounts.gross;
  sum.tax += amounts.tax;
  sum.net += amounts.net;
}

}  // namespace

// A variant is in force when its name equals the identity line without trailing blanks; case and
// leading blanks count. The three are tested separately, so more than one can be in force.
ListVariants variantsInForce(const ListVariantNames& names, std::string_view identityLine) {
  const std::string_view name = withoutTrailingBlanks(identityLine);
  // An empty variant name matches nothing; otherwise a blank identity line would switch on every
  // variant without a name.
  auto is = [&](const std::string& variantName) { return !variantName.empty() && name == variantName; };
  return {is(names.agencyVariantName), is(names.costCentreVariantName), is(names.confirmationVariantName),
          names.agencyLine};
}

// Leaves the kind at the default of ListPeriod; periodText treats every kind other than dateRange
// as a month.
ListPeriod monthPeriod(std::string_view month, std::string_view year) {
  ListPeriod p;
  p.month = month;
  p.year = year;
  return p;
}

ListPeriod dateRangePeriod(std::string_view fromDate, std::string_view toDate) {
  ListPeriod p;
  p.kind = ListPeriod::Kind::dateRange;
  p.fromDate = fromDate;
  p.toDate = toDate;
  return p;
}

// Copies the master data, printer settings and names into one set of values, so that the functions
// below need neither the application nor its files. Numbers kept as text are converted here once.
TripListSettings tripListSettings(const ListPeriod& period, const ListVariantNames& names,
                                  std::string_view identityLine, const MasterData& master, int kmAccountingOff,
                                  const PrinterSettings& printer, Currency currency) {
  TripListSettings s;
  s.currency = currency;
  s.period = period;
  s.variants = variantsInForce(names, identityLine);
  s.identityLine = withoutTrailingBlanks(identityLine);
  s.postcodeTown = withoutBlanks(master[item::postcodeTown]);
  s.street = withoutBlanks(master[item::street]);
  // An item of nothing but blanks becomes empty, which is how nameLine knows to leave out the
  // label as well.
  s.taxNumber = isBlank(master[item::taxNumber]) ? std::string() : master[item::taxNumber];
  s.kmAccounting = kmAccountingOff == 0;
  // Only a single "J" or "j" means yes; an empty item or a longer text means no.
  s.kmMoneyAccounting = master[item::kmMoneyAccounting] == "J" || master[item::kmMoneyAccounting] == "j";
  s.kmRateBusiness = textToFloat(master[item::kmRateBusiness]);
  s.kmRateCommute = textToFloat(master[item::kmRateCommute]);
  // One rate other than zero is enough to give the cost summary its tax and net columns. The trip
  // lines have all three columns in any case.
  s.inputTax = textToNumber(master[item::vatRateFull]) != 0 || textToNumber(master[item::vatRateHalf]) != 0 ||
               textToNumber(master[item::allowanceInputTaxRate]) != 0;
  s.topLines = roundedItem(printer[printerItem::topLines]);
  s.leftMargin = roundedItem(printer[printerItem::leftMargin]);
  return s;
}

// Adds an amount to the slot of its cost text. A known text goes to its own slot and a new one
// takes the first free slot, but the last slot is kept for everything that finds no room. In an
// empty table "Taxi" takes slot 1 and "Parken" slot 2, and a second "Taxi" adds to slot 1. Texts
// are compared exactly, so one with a trailing blank is another category. The text must not be
// empty, since an empty name marks a free slot.
void CostCategoryTable::enter(std::string_view costText, float gross, float tax) {
  CostCategory* target = nullptr;
  for (int n = 1; n < SlotCount && !target; ++n)
    if (slot(n).name == costText) target = &slot(n);
  for (int n = 1; n < SlotCount && !target; ++n)
    if (slot(n).name.empty()) {
      target = &slot(n);
      target->name = costText;
    }
  if (!target) {
    // All named slots are taken: the amount joins the collected costs, and its own text does not
    // appear in the summary.
    target = &slot(SlotCount);
    target->name = CollectedCosts;
  }
  target->gross += gross;
  target->tax += tax;
}

// Splits the per-diem and each cost line into gross, tax and net and adds up the parts. The total
// is the sum of the split amounts, not a split of the summed gross, so it agrees with the lines
// printed above it.
TripAmounts tripAmounts(const TripRecord& trip, BlankCostLines blank) {
  TripAmounts a;
  a.perDiem = splitInputTax(textToFloat(trip.allowance), textToFloat(trip.allowanceVatRate), AmountKind::allowance);
  add(a.total, {a.perDiem.gross, a.perDiem.tax, a.perDiem.net});
  for (int k = 1; k <= tripItem::CostLineCount; ++k) {
    const CostLine& line = trip.costLines[static_cast<size_t>(k - 1)];
    // A line left out keeps its initial entry in costLines and adds nothing to the total. The
    // other lines keep their index, on which tripBlock relies.
    if (blank == BlankCostLines::leftOut && isBlank(line.costText)) continue;
    // The kind depends on the line's number, counted from 1, as well as on its text.
    const InputTaxSplit split =
        splitInputTax(textToFloat(line.costAmount), textToFloat(line.costVatRate), costLineKind(k, line.costText));
    a.costLines[static_cast<size_t>(k - 1)] = split;
    add(a.total, {split.gross, split.tax, split.net});
  }
  return a;
}

// The order of the pieces is the order on paper: top lines, title, name line, then the column
// headings between two rules.
std::vector<PrintPiece> listHeading(const TripListSettings& s, int page) {
  // A negative setting must be caught before the cast, which would turn it into an enormous count.
  std::vector<PrintPiece> pieces(static_cast<size_t>(s.topLines > 0 ? s.topLines : 0));
  if (s.variants.agency) pieces.push_back({PrintPiece::Kind::raw, "\x1B\x47"});  // double strike on
  pieces.push_back({PrintPiece::Kind::line, titleLine(s, page)});
  pieces.push_back(nameLine(s));
  // Switched off under the same condition as it was switched on, so that only the title and the
  // name line are printed bold.
  if (s.variants.agency) pieces.push_back({PrintPiece::Kind::raw, "\x1B\x48"});  // double strike off
  pieces.push_back({PrintPiece::Kind::line, rule(7, 122, '-')});
  for (std::string& heading : columnHeadings(s)) pieces.push_back({PrintPiece::Kind::line, std::move(heading)});
  pieces.push_back({PrintPiece::Kind::line, rule(7, 122, '-')});
  return pieces;
}

// For the page of the cost summary, which has columns of its own: no column headings, no rules and
// no double strike for the agency variant.
std::vector<PrintPiece> shortHeading(const TripListSettings& s, int page) {
  return {{PrintPiece::Kind::line, titleLine(s, page)}, nameLine(s)};
}

// Only the template is converted to code page 437; the cost text goes in as it is given.
std::string costLineText(const TripListSettings& s, std::string_view costText, const InputTaxSplit& amounts) {
  return kmPrefix(s, 8) +
         picture(cp437(tmpl::CostLine(s.currency)), {costText, amounts.gross, amounts.tax, amounts.net});
}

// Returns all lines of one trip, the empty line at its end included, and adds the trip to every
// sum in the state. The printer calls it on a copy of the state and keeps that copy only when it
// prints the block, since it needs the old sums if the page has to end first. A second call with
// the same state would count the trip twice.
std::vector<std::string> tripBlock(const TripListSettings& s, const TripRecord& trip, TripListState& state) {
  const TripAmounts a = tripAmounts(trip);
  std::vector<std::string> lines = tripLines(s, trip, state);
  // The first extra text decides whether this line is printed; the second follows it after one
  // blank.
  if (!isBlank(trip.extraText1))
    lines.push_back("       " + std::string(withoutTrailingBlanks(trip.extraText1)) + " " +
                    std::string(withoutTrailingBlanks(trip.extraText2)));
  if (a.perDiem.gross > 0)
    lines.push_back(kmPrefix(s, 8) +
                    amountsLine(tmpl::PerDiem(s.currency), a.perDiem.gross, a.perDiem.tax, a.perDiem.net));
  for (int k = 1; k <= tripItem::CostLineCount; ++k) {
    const std::string& text = trip.costLines[static_cast<size_t>(k - 1)].costText;
    if (isBlank(text)) continue;
    const InputTaxSplit& split = a.costLines[static_cast<size_t>(k - 1)];
    lines.push_back(costLineText(s, text, split));
    // The first cost line is the overnight cost and is summed separately below. Entering it here
    // as well would count it twice in the cost summary.
    if (k > 1) state.categories.enter(text, split.gross, split.tax);
  }
  state.summary.allowanceGross += a.perDiem.gross;
  state.summary.allowanceTax += a.perDiem.tax;
  state.summary.overnightGross += a.costLines[0].gross;
  state.summary.overnightTax += a.costLines[0].tax;
  // The running totals grow only by trips with a positive gross. With a per-diem of 46 and no
  // costs the trip gets no total line, but 46 is still added; with costs of 20 the gross of 66
  // exceeds 46 and the total is printed.
  if (a.total.gross > 0) {
    // A trip paid by its per-diem alone shows no total of its own.
    if (a.total.gross > a.perDiem.gross) {
      const InCurrency& total = s.period.kind == ListPeriod::Kind::dateRange ? tmpl::TripTotalRange : tmpl::TripTotal;
      lines.push_back(kmPrefix(s, 13) + rule(39, 77, '-'));
      lines.push_back(kmPrefix(s, 13) + amountsLine(total(s.currency), a.total.gross, a.total.tax, a.total.net));
    }
    add(state.running, a.total);
  }
  // The empty line sets the next trip apart and counts in the block's length when the printer
  // checks the room left.
  lines.emplace_back();
  return lines;
}

// Two lines, which with the two of pageFootLines make the four that the printer reserves as
// PageFootLines.
std::vector<std::string> carryOverLines(const TripListSettings& s, const AmountTotals& running) {
  return {kmPrefix(s, 13) + rule(39, 77, '-'),
          kmPrefix(s, 13) + amountsLine(tmpl::CarryOver(s.currency), running.gross, running.tax, running.net)};
}

// Announces the number of the sheet that follows: the foot of page 1 shows 2. An empty line comes
// after it.
std::vector<std::string> pageFootLines(const TripListSettings& s, int page) {
  std::vector<std::string> lines{blanks(114) + picture(tmpl::Sheet, {page + 1}), ""};
  // These five lines must stay equal to CostCentreFootLines in the printer, which reckons the room
  // above the foot with that number.
  if (s.variants.costCentre) lines.resize(lines.size() + 5);
  return lines;
}

// Repeats the amounts of the carry-over in the same columns, so the state must not change between
// the foot of one page and the top of the next.
std::string broughtForwardLine(const TripListSettings& s, const AmountTotals& running) {
  return kmPrefix(s, 13) + amountsLine(tmpl::BroughtForward(s.currency), running.gross, running.tax, running.net);
}

// Writes the block after the last trip: the list's total, the kilometres and the line for
// signatures. With both kilometre parts complete it has 3 + 3 + 3 + 1 + 2 + 2 = 14 lines, just
// what the printer keeps free after each trip as LinesLeftToGoOn. A further line here needs a
// larger reserve there.
std::vector<std::string> reportTotalsLines(const TripListSettings& s, const TripListState& state) {
  const AmountTotals& r = state.running;
  std::vector<std::string> lines{kmPrefix(s, 8) + rule(44, 77, '-'),
                                 kmPrefix(s, 8) + amountsLine(tmpl::ListTotal(s.currency), r.gross, r.tax, r.net),
                                 kmPrefix(s, 8) + rule(44, 77, '=')};
  if (s.kmAccounting && state.commuteKmTotal > 0) {
    lines.push_back(picture(tmpl::CommuteKm, {state.commuteKmTotal}));
    // Without a rate the kilometres are still listed, only the money line is left out. 1200 km at
    // 0.70 give 840.
    if (s.kmRateCommute > 0)
      lines.push_back(
          picture(cp437(tmpl::CommuteMoney(s.currency)), {s.kmRateCommute, state.commuteKmTotal * s.kmRateCommute}));
    lines.push_back(rule(52, 60, '='));
  }
  // Business kilometres also need the km-money setting; the commute part above does not ask for
  // it.
  if (s.kmAccounting && state.businessKmTotal > 0 && s.kmMoneyAccounting) {
    lines.push_back(picture(tmpl::BusinessKm, {state.businessKmTotal}));
    if (s.kmRateBusiness > 0)
      lines.push_back(picture(cp437(tmpl::BusinessMoney(s.currency)),
                              {s.kmRateBusiness, state.businessKmTotal * s.kmRateBusiness}));
    lines.push_back(rule(52, 59, '='));
  }
  // An empty line stands in for the label in the other variants, so the block is equally long in
  // all of them.
  lines.push_back(s.variants.costCentre ? cp437("       geprüft:") : std::string());
  lines.resize(lines.size() + 2);
  if (s.variants.confirmation) {
    lines.push_back(tmpl::ConfirmationRule);
    // Only this line has an umlaut and needs the conversion; the other three are plain ASCII.
    lines.push_back(cp437(tmpl::ConfirmationText));
  } else {
    lines.push_back(tmpl::SignatureRule);
    lines.push_back(tmpl::SignatureText);
  }
  return lines;
}

// Writes the closing summary by kind of cost, in one column or three. The rows come from the sums
// that tripBlock gathered, and the total at the end is added up from the rows, not taken from the
// running totals.
std::vector<std::string> costSummaryLines(const TripListSettings& s, const TripListState& state) {
  const bool three = s.inputTax;
  // Fills one row in the template for one or three columns. The lead holds the values that stand
  // before the amounts, such as kilometres and rate or a category's name; the net is always gross
  // less tax.
  auto amounts = [&](const InCurrency& one, const InCurrency& threeColumns, std::initializer_list<PictureValue> lead,
                     float gross, float tax) {
    std::vector<PictureValue> values(lead);
    values.emplace_back(gross);
    if (three) {
      values.emplace_back(tax);
      values.emplace_back(gross - tax);
    }
    return picture(cp437((three ? threeColumns : one)(s.currency)), values);
  };
  const std::string_view head = (three ? tmpl::SummaryHead3 : tmpl::SummaryHead1)(s.currency);
  std::vector<std::string> lines{tmpl::SummaryTitle, std::string(head), ""};
  float grossTotal = 0, taxTotal = 0;
  // The business km money enters only here and not the running totals, so this total can exceed
  // the list's: with 500 in trip costs and 300 km at 0.52 it is 656 against 500. Commute money
  // appears in neither.
  if (s.kmAccounting && state.businessKmTotal > 0 && s.kmMoneyAccounting && s.kmRateBusiness > 0) {
    const InputTaxSplit km = splitInputTax(state.businessKmTotal * s.kmRateBusiness, 0, AmountKind::kmAllowance);
    lines.push_back(
        amounts(tmpl::SummaryKm1, tmpl::SummaryKm3, {state.businessKmTotal, s.kmRateBusiness}, km.gross, km.tax));
    // Assigned rather than added, as this is the first amount of the total; without km money both
    // totals start at zero.
    grossTotal = km.gross;
    taxTotal = km.tax;
  }
  const SummaryTotals& sum = state.summary;
  // The per-diem row is printed even when it is zero, while the overnight row needs an amount.
  lines.push_back(amounts(tmpl::SummaryPerDiem1, tmpl::SummaryPerDiem3, {}, sum.allowanceGross, sum.allowanceTax));
  if (sum.overnightGross != 0)
    lines.push_back(
        amounts(tmpl::SummaryOvernight1, tmpl::SummaryOvernight3, {}, sum.overnightGross, sum.overnightTax));
  grossTotal += sum.allowanceGross;
  grossTotal += sum.overnightGross;
  taxTotal += sum.allowanceTax;
  taxTotal += sum.overnightTax;
  // Goes through the slots in order, so the categories appear as they were first met and the
  // collected costs come last.
  for (const CostCategory& slot : state.categories.slots) {
    if (slot.name.empty()) continue;
    lines.push_back(amounts(tmpl::SummarySlot1, tmpl::SummarySlot3, {slot.name}, slot.gross, slot.tax));
    grossTotal += slot.gross;
    taxTotal += slot.tax;
  }
  // The rules run to the last label.
  const size_t width = head.size() - 4;
  // The head's four leading blanks are the indent and do not count. The one-column "DM" head of 49
  // characters gives 45 dashes, the "EUR" head 46. Bytes equal columns here because the heads are
  // plain ASCII.
  lines.push_back(rule(4, width, '-'));
  lines.push_back(amounts(tmpl::SummaryTotal1, tmpl::SummaryTotal3, {}, grossTotal, taxTotal));
  lines.push_back(rule(4, width, '='));
  return lines;
}
