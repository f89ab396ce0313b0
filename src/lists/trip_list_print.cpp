#include "lists/trip_list_print.h"

#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/app.h"
#include "print/sheet.h"
#include "ui/read_failure.h"

namespace {

// A page ends after the trip that leaves it fewer lines than this for the
// carry-over, the foot and the next trip.
constexpr int LinesLeftToGoOn = 14;
// The cost summary stays on the page of the totals block only when the
// block ends by this line.
constexpr int SummaryOnSamePageUpTo = 34;
// A page ends with the rule, "Übertrag", the sheet number and an empty line.
constexpr int PageFootLines = 4;
// The cost-centre variant ends every sheet with five more empty lines.
constexpr int CostCentreFootLines = 5;
// The empty lines before the cost summary.
constexpr int SummaryLeadLines = 3;

class TripListPrinter {
 public:
  TripListPrinter(App& app, const TripListSettings& settings) : app_(app), s_(settings), sheet_(app.printing()) {}
  void run(const std::string& tripFile, const TripListSelection& selection);

 private:
  std::error_code pages(const std::string& tripFile, const TripListSelection& selection);
  void pieces(const std::vector<PrintPiece>& list);
  void lines(const std::vector<std::string>& list);
  void heading();
  bool pageEnd();
  bool toSummaryPage();
  void costSummary(const std::vector<std::string>& summary);
  bool fitsAbovePageFoot(size_t blockLines) const;
  int footExtra() const { return s_.variants.costCentre ? CostCentreFootLines : 0; }

  App& app_;
  const TripListSettings& s_;
  Sheet sheet_;
  TripListState state_;
  int page_ = 1;
};

void TripListPrinter::pieces(const std::vector<PrintPiece>& list) {
  for (const PrintPiece& p : list) {
    switch (p.kind) {
      case PrintPiece::Kind::line: sheet_.line(p.text); break;
      case PrintPiece::Kind::raw: sheet_.raw(p.text); break;
    }
  }
}

void TripListPrinter::lines(const std::vector<std::string>& list) {
  for (const std::string& l : list) sheet_.line(l);
}

void TripListPrinter::heading() { pieces(listHeading(s_, page_)); }

// The page is full: the running totals carried over at its foot, the sheet
// filled to its length, and the next page begun with them brought forward.
// False when the user stopped at the new-sheet prompt.
bool TripListPrinter::pageEnd() {
  lines(carryOverLines(s_, state_.running));
  // The foot ends the sheet, the cost-centre variant's five empty lines
  // included: a page longer than its sheet would push every following page
  // off the paper's perforation.
  if (!sheet_.turn(pageFootLines(s_, page_))) return false;
  ++page_;
  heading();
  sheet_.line(broughtForwardLine(s_, state_.running));
  sheet_.line();
  return true;
}

void TripListPrinter::run(const std::string& tripFile, const TripListSelection& selection) {
  if (!sheet_.start(LeftMargin::off)) return;
  const std::error_code error = pages(tripFile, selection);
  // A file that fails part way (the list found a trip in it just before)
  // leaves the pages printed up to there as the printout, as a stop at a new
  // sheet does; the user learns why the list ends there.
  sheet_.end();
  if (error) UnreadableFileMessage(app_.ui, tripFile, error, app_.colours.keyHelp);
}

// Every page of the list, up to where the user gave up at a new sheet or the
// file could be read no further.
std::error_code TripListPrinter::pages(const std::string& tripFile, const TripListSelection& selection) {
  heading();
  bool stopped = false;
  bool tripOnPage = false;
  const std::error_code error = forEachTripRecord(tripFile, [&](int, std::string_view record) {
    // Records the list does not print leave the page as it is: checking it
    // after them would end a short sheet again and again with nothing on it.
    if (!selection.lists(record)) return true;
    // The block is worked out on a copy of the sums: a block too long for
    // what is left of the page (the reserve of the page check is shorter
    // than the longest block) ends the page before it, with the sums as
    // they were, so that no page grows past the sheet.
    TripListState with = state_;
    const std::vector<std::string> block = tripBlock(s_, tripRecordOf(record), with);
    if (tripOnPage && !fitsAbovePageFoot(block.size()) && !pageEnd()) return !(stopped = true);
    state_ = std::move(with);
    lines(block);
    tripOnPage = true;
    if (!sheet_.fits(LinesLeftToGoOn)) {
      stopped = !pageEnd();
      tripOnPage = false;
    }
    return !stopped;
  });
  if (error) return error;
  if (stopped) return {};
  lines(reportTotalsLines(s_, state_));
  // On a short sheet the summary gets a page of its own also when it would
  // not fit below the totals.
  const std::vector<std::string> summary = costSummaryLines(s_, state_);
  const bool summaryFits = sheet_.fits(SummaryLeadLines + static_cast<int>(summary.size()) + footExtra());
  if ((sheet_.linesPrinted() > SummaryOnSamePageUpTo || !summaryFits) && !toSummaryPage()) return {};
  costSummary(summary);
  return {};
}

// Whether a block of that many lines still leaves the carry-over and the
// foot on the sheet.
bool TripListPrinter::fitsAbovePageFoot(size_t blockLines) const {
  return sheet_.fits(static_cast<int>(blockLines) + PageFootLines + footExtra());
}

// The cost summary gets a page of its own, numbered on, with a short
// heading and no top lines.
bool TripListPrinter::toSummaryPage() {
  if (!sheet_.turn()) return false;
  ++page_;
  pieces(shortHeading(s_, page_));
  return true;
}

// Condensed print off, three empty lines, the summary, and the sheet filled
// to its length, the cost-centre variant's five empty lines last.
void TripListPrinter::costSummary(const std::vector<std::string>& summary) {
  sheet_.controlCodes(printerItem::condensedOff);
  sheet_.emptyLines(SummaryLeadLines);
  lines(summary);
  sheet_.close(std::vector<std::string>(static_cast<size_t>(footExtra())));
}

}  // namespace

void PrintTripList(App& app, const ListPeriod& period, const std::string& tripFile,
                   const TripListSelection& selection) {
  const UserIdentity& id = app.identity;
  const ListVariantNames names{id.agencyVariantName, id.costCentreVariantName, id.confirmationVariantName,
                               id.agencyLine};
  const TripListSettings settings = tripListSettings(period, names, id.identityLine, app.master, app.kmAccountingOff,
                                                     app.printer, app.settings.currency);
  TripListPrinter(app, settings).run(tripFile, selection);
}
