#include "lists/trip_list_print.h"

#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/app.h"
#include "print/printout.h"
#include "ui/read_failure.h"

namespace {

// Lines a page keeps free below the last trip for the carry-over and the foot.
constexpr int PageEndReserve = 12;
// The totals block leaves the cost summary on its page only up to here.
constexpr int SummaryOnSamePageUpTo = 40;
// A page ends with the rule, "Übertrag", the sheet number and an empty line.
constexpr int PageFootLines = 4;
// The cost-centre variant ends every sheet with five more empty lines.
constexpr int CostCentreFootLines = 5;
// The empty lines before the cost summary.
constexpr int SummaryLeadLines = 3;

class TripListPrinter {
 public:
  TripListPrinter(App& app, const TripListSettings& settings)
      : app_(app), s_(settings), out_(app, app.colours.keyHelp) {}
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
  Printout out_;
  TripListState state_;
  int page_ = 1;
};

void TripListPrinter::pieces(const std::vector<PrintPiece>& list) {
  for (const PrintPiece& p : list) {
    switch (p.kind) {
      case PrintPiece::Kind::line: out_.line(p.text); break;
      case PrintPiece::Kind::raw: out_.raw(p.text); break;
    }
  }
}

void TripListPrinter::lines(const std::vector<std::string>& list) {
  for (const std::string& l : list) out_.line(l);
}

// A page begins at its line 1 with the heading; the counter names the line
// that is printed next.
void TripListPrinter::heading() {
  out_.counter = 1;
  pieces(listHeading(s_, page_));
}

// The page is full: the running totals carried over at its foot, the sheet
// filled to its length, and the next page begun with them brought forward.
// False when the user stopped at the new-sheet prompt.
bool TripListPrinter::pageEnd() {
  lines(carryOverLines(s_, state_.running));
  const std::vector<std::string> foot = pageFootLines(s_, page_);
  // The foot ends the sheet, the cost-centre variant's five empty lines
  // included: a page longer than its sheet would push every following page
  // off the paper's perforation.
  out_.emptyLines(out_.counter, out_.sheetLength() - static_cast<int>(foot.size()));
  lines(foot);
  if (out_.singleSheets() && !out_.newSheet()) return false;
  ++page_;
  heading();
  out_.line(broughtForwardLine(s_, state_.running));
  out_.line();
  return true;
}

void TripListPrinter::run(const std::string& tripFile, const TripListSelection& selection) {
  if (!out_.start(1)) return;
  const std::error_code error = pages(tripFile, selection);
  // A file that fails part way (the list found a trip in it just before)
  // leaves the pages printed up to there as the printout, as a stop at a new
  // sheet does; the user learns why the list ends there.
  out_.end();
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
    if (out_.counter + PageEndReserve >= out_.sheetLength()) {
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
  const bool summaryFits =
      out_.counter + SummaryLeadLines + static_cast<int>(summary.size()) - 1 <= out_.sheetLength() - footExtra();
  if ((out_.counter + 5 > SummaryOnSamePageUpTo || !summaryFits) && !toSummaryPage()) return {};
  costSummary(summary);
  return {};
}

// Whether a block of that many lines still leaves the carry-over and the
// foot on the sheet.
bool TripListPrinter::fitsAbovePageFoot(size_t blockLines) const {
  return out_.counter + static_cast<int>(blockLines) - 1 + PageFootLines + footExtra() <= out_.sheetLength();
}

// The cost summary gets a page of its own: the sheet filled, on single
// sheets a new one asked for, and the page numbered on with a short heading.
bool TripListPrinter::toSummaryPage() {
  out_.emptyLines(out_.counter, out_.sheetLength());
  if (out_.singleSheets() && !out_.newSheet()) return false;
  ++page_;
  out_.counter = 1;
  pieces(shortHeading(s_, page_));
  return true;
}

// Condensed print off, three empty lines, the summary, and the sheet filled
// to its length, the cost-centre variant's five empty lines last.
void TripListPrinter::costSummary(const std::vector<std::string>& summary) {
  out_.controlCodes(7);
  out_.emptyLines(1, SummaryLeadLines);
  lines(summary);
  out_.emptyLines(out_.counter, out_.sheetLength() - footExtra());
  out_.emptyLines(1, footExtra());
}

}  // namespace

void PrintTripList(App& app, const ListPeriod& period, const std::string& tripFile,
                   const TripListSelection& selection) {
  const UserIdentity& id = app.identity;
  const ListVariantNames names{id.agencyVariantName, id.costCentreVariantName, id.confirmationVariantName,
                               id.agencyLine};
  const TripListSettings settings =
      tripListSettings(period, names, id.identityLine, app.master, app.kmAccountingOff, app.printer);
  TripListPrinter(app, settings).run(tripFile, selection);
}
