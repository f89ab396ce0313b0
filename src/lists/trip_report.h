#pragma once
// The printed trip lists, monthly report and date-range list, as content:
// each piece returns the lines it prints (code page 437, without CR LF) and
// moves the list's sums on. Printing them, counting lines and ending pages
// is the list's own business.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "master/master_data.h"
#include "print/printer_settings.h"
#include "trips/input_tax.h"
#include "trips/trip_record.h"
#include "util/currency.h"

// ---- Settings of a list ---------------------------------------------------

// The names that switch the layout variants on, and the line the agency
// variant prints. All empty leaves every variant off.
struct ListVariantNames {
  std::string agencyVariantName;
  std::string costCentreVariantName;
  std::string confirmationVariantName;
  std::string agencyLine;  // begins with " * "
};

struct ListVariants {
  bool agency = false;        // heading in double strike, agencyLine instead of the tax number
  bool costCentre = false;    // " * Kostenstelle: ", five more empty lines after a page foot, "geprüft:"
  bool confirmation = false;  // the confirmation signature lines
  std::string agencyLine;
};

// A variant is in force when the user's name, trailing blanks removed, is
// exactly its name; an empty name never matches.
ListVariants variantsInForce(const ListVariantNames& names, std::string_view identityLine);

// Which list is printing, and its period as the user gave it.
struct ListPeriod {
  enum class Kind { month = 1, dateRange = 2 };
  Kind kind = Kind::month;
  std::string month, year;       // month list: the answers, read as numbers in the heading
  std::string fromDate, toDate;  // date-range list: dd.mm.yy as typed, in order
};
ListPeriod monthPeriod(std::string_view month, std::string_view year);
ListPeriod dateRangePeriod(std::string_view fromDate, std::string_view toDate);

// What the pieces read of the master data, the printer settings and the
// user's identity, taken once when the list starts.
struct TripListSettings {
  ListPeriod period;
  ListVariants variants;
  std::string identityLine;  // trailing blanks removed
  std::string postcodeTown;  // leading and trailing blanks removed
  std::string street;        // likewise
  std::string taxNumber;     // empty when blank
  bool kmAccounting = true;
  bool kmMoneyAccounting = false;  // master item 7 "J" or "j"
  float kmRateBusiness = 0;
  float kmRateCommute = 0;
  bool inputTax = true;              // master items 9, 10, 11 not all 0: the summary has three columns
  int topLines = 3;                  // printer item 14
  int leftMargin = 10;               // printer item 12, placing "Blatt" on the title line
  Currency currency = Currency::DM;  // the label of the amounts
};
TripListSettings tripListSettings(const ListPeriod& period, const ListVariantNames& names,
                                  std::string_view identityLine, const MasterData& master, int kmAccountingOff,
                                  const PrinterSettings& printer, Currency currency = Currency::DM);

// ---- State of a list ------------------------------------------------------

struct AmountTotals {
  float gross = 0;
  float tax = 0;
  float net = 0;
};

// The sums the cost summary needs besides the categories.
struct SummaryTotals {
  float allowanceGross = 0;
  float allowanceTax = 0;
  float overnightGross = 0;
  float overnightTax = 0;
};

struct CostCategory {
  std::string name;  // the full 37-character cost text; empty: slot not in use
  float gross = 0;
  float tax = 0;
};

// The other costs by kind: slots 1..29 take the distinct cost texts in the
// order they first occur, slot 30 gathers whatever finds no slot.
struct CostCategoryTable {
  static constexpr int SlotCount = 30;
  std::array<CostCategory, SlotCount> slots{};  // slots[0] is slot 1

  CostCategory& slot(int n) { return slots[static_cast<size_t>(n - 1)]; }
  const CostCategory& slot(int n) const { return slots[static_cast<size_t>(n - 1)]; }
  // The text is compared exactly as stored, blanks and all.
  void enter(std::string_view costText, float gross, float tax);
};

// Everything a list sums from trip to trip. A new list starts from {}.
struct TripListState {
  AmountTotals running;  // carried from page to page, "Gesamt-Reise-Kosten" at the end
  SummaryTotals summary;
  CostCategoryTable categories;
  float commuteKmTotal = 0;
  float businessKmTotal = 0;
};

// ---- One trip -------------------------------------------------------------

struct TripAmounts {
  InputTaxSplit perDiem;
  std::array<InputTaxSplit, tripItem::CostLineCount> costLines{};  // [0] is the overnight line; a line left out 0
  AmountTotals total;                                              // sums of the seven gross, tax and net amounts
};
// The printed lists leave out a cost line whose text is blank, as they print
// no line for it; the screen view shows all six lines and sums what it shows.
enum class BlankCostLines { leftOut, counted };
TripAmounts tripAmounts(const TripRecord& trip, BlankCostLines blank = BlankCostLines::leftOut);

// ---- Printed pieces -------------------------------------------------------

// A piece of printer output: a line and its line end, or bytes sent as they
// are (neither counted nor ended).
struct PrintPiece {
  enum class Kind { line, raw };
  Kind kind = Kind::line;
  std::string text;
  bool operator==(const PrintPiece&) const = default;
};

// The heading of a page: the top lines, title, name line, rules and column
// headings, with the agency variant's double-strike codes.
std::vector<PrintPiece> listHeading(const TripListSettings& s, int page);
// The heading of the page the cost summary starts after the totals block:
// title and name line only.
std::vector<PrintPiece> shortHeading(const TripListSettings& s, int page);

// One cost line of a trip block.
std::string costLineText(const TripListSettings& s, std::string_view costText, const InputTaxSplit& amounts);

// The lines of a trip block; enters the trip into the km totals, the
// summary totals, the cost categories and the running totals.
std::vector<std::string> tripBlock(const TripListSettings& s, const TripRecord& trip, TripListState& state);

// At a page end: the rule and the "Übertrag" line with the running totals.
std::vector<std::string> carryOverLines(const TripListSettings& s, const AmountTotals& running);
// After the empty lines that fill the page: the foot naming the sheet that
// follows page, an empty line, and the cost-centre variant's five more.
std::vector<std::string> pageFootLines(const TripListSettings& s, int page);
// Behind the heading of the next page: the running totals brought forward.
std::string broughtForwardLine(const TripListSettings& s, const AmountTotals& running);

// The totals block after the last trip: "Gesamt-Reise-Kosten", the km
// driven and their money, the signature lines.
std::vector<std::string> reportTotalsLines(const TripListSettings& s, const TripListState& state);

// The cost summary "Zusammenstellung Reisekosten:" from its heading to its
// double rule; the condensed-off codes and the empty lines before it, and
// the lines that fill the sheet after it, are the list's.
std::vector<std::string> costSummaryLines(const TripListSettings& s, const TripListState& state);
