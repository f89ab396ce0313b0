// What must hold key by key while REISE ÄNDERN browses and the trip lists
// take their answers and show their trips.
#include "monkey/run.h"
#include "monkey/trip_form_view.h"
#include "trips/trip_file.h"
#include "util/cp437.h"
#include "util/number_formatter.h"
#include "util/textnum.h"

namespace monkey {

// The notice that the working year has no trips: without faults (a read
// fault gives no trips as well) its trip file is empty or missing.
void Run::checkNoTrips() {
  ++stats_.noTripsNotices;
  if (kind_.faults) return;
  const std::string name = tripFileName(app_->master).value_or("");
  const size_t size = bytesOf(folder_.dir() / name).value_or("").size();
  if (size >= TripRecord::Size)
    fail("REISE ÄNDERN says the working year has no trips, but " + name + " holds " +
         std::to_string(size / TripRecord::Size) + " record(s)");
}

// Empty when browsing shows the trip of the record.
std::string Run::shownTripProblem(const TripRecord& r) const {
  const bool km = app_->kmAccountingOff == 0;
  for (const TripFieldShown& f : TripFieldsShown) {
    if (f.km && !km) continue;
    const std::string shown = screenText(f.row, f.col, f.width),
                      stored = padded(r.*f.field, static_cast<size_t>(f.width));
    if (shown != stored)
      return std::string("its ") + f.name + " '" + utf8FromCp437(stored) + "' shows as '" + utf8FromCp437(shown) + "'";
  }
  if (!km && !rowBlank(7, 2, 79)) return "row 7 is not blank without km accounting";
  // An amount too wide for the picture shows as % and all its digits.
  const std::string allowance = NumberFormatter("#####.##", textToNumber(r.allowance));
  const std::string shownAllowance = screenText(19, 53, static_cast<int>(allowance.size()));
  if (shownAllowance != allowance) return "its allowance '" + r.allowance + "' shows as '" + shownAllowance + "'";
  return "";
}

// Browsing shows a trip: which one follows from where the last key went.
// The file holds the records it held when browsing began, the one shown is
// on the screen, and a change just saved holds what the form showed.
void Run::followBrowsing() {
  ChangeVisit& v = visit_;
  const bool fromBrowsing = v.keyStep == ChangeStep::browsing;
  if (!v.browsed) {
    v.browsed = true;
    v.file = tripFileName(app_->master).value_or("");
    v.count = static_cast<int>(bytesOf(folder_.dir() / v.file).value_or("").size() / TripRecord::Size);
    v.shown = v.count;
    v.masterAtBrowse = app_->master;
    v.masterFileAtBrowse = bytesOf(folder_.dir() / MasterDataFile);
  } else if (fromBrowsing) {
    switch (key::code(v.key)) {
      case key::Code::f1: v.shown = v.shown >= v.count ? 1 : v.shown + 1; break;
      case key::Code::f3: v.shown = v.shown <= 1 ? v.count : v.shown - 1; break;
      case key::Code::f2: v.shown = 1; break;
      case key::Code::f4: v.shown = v.count; break;
      default: break;  // any other key is not taken
    }
  } else if (!v.saveKeyGiven) {
    v.shown = v.count;  // the change was left: browsing starts again at the last trip
  }
  const bool afterSave = !fromBrowsing && v.saveKeyGiven;
  v.saveKeyGiven = false;
  const std::string bytes = bytesOf(folder_.dir() / v.file).value_or("");
  if (v.count < 1 || bytes.size() != static_cast<size_t>(v.count) * TripRecord::Size)
    return fail(v.file + " is " + std::to_string(bytes.size()) + " bytes long while its trips are changed; it had " +
                std::to_string(v.count) + " records of 570 bytes when browsing began");
  const std::string record = bytes.substr(static_cast<size_t>(v.shown - 1) * TripRecord::Size, TripRecord::Size);
  const TripRecord r = tripRecordOf(record);
  ++stats_.tripsShownChecked;
  if (std::string problem = shownTripProblem(r); !problem.empty())
    return fail("browsing should show trip " + std::to_string(v.shown) + " of " + std::to_string(v.count) + " in " +
                v.file + ", but " + problem + "\nrecord: " + printable(record));
  if (!afterSave) return;
  // With faults the save may have failed: the record is then as it was.
  if (kind_.faults && record == v.recordBeforeSave) return;
  if (recordTexts(r, app_->kmAccountingOff == 0) != v.formAtSave) {
    std::string form;
    for (const std::string& t : v.formAtSave) form += "|" + utf8FromCp437(t);
    return fail("trip " + std::to_string(v.shown) + " of " + v.file + " was changed and saved, but holds other than " +
                "the form showed:\nform:   " + form + "\nrecord: " + printable(record));
  }
  // The form shows the allowance typed to the cent.
  if (std::abs(textToNumber(r.allowance) - v.allowanceAtSave) > 0.0051)
    return fail("trip " + std::to_string(v.shown) + " of " + v.file + " was changed and saved with the allowance " +
                numberText(static_cast<float>(v.allowanceAtSave)) + " on the form, but holds '" + r.allowance + "'");
  if (r.allowanceVatRate != padded(app_->master[item::allowanceInputTaxRate], 5))
    return fail("trip " + std::to_string(v.shown) + " of " + v.file + " was changed and saved with allowance rate '" +
                r.allowanceVatRate + "', not the master data's '" + app_->master[item::allowanceInputTaxRate] + "'");
}

// The records of the year's trip file by the month of their departure
// (characters 4 and 5 of its date), in file order; read past the program's
// file functions.
std::map<int, std::vector<int>> Run::tripsByMonth(const std::string& year) const {
  std::map<int, std::vector<int>> found;
  const std::optional<std::string> name = tripFileName(year);
  if (!name) return found;
  const std::string bytes = bytesOf(folder_.dir() / *name).value_or("");
  for (size_t at = 0; at + TripRecord::Size <= bytes.size(); at += TripRecord::Size) {
    const int month = static_cast<int>(textToNumber(bytes.substr(at + 3, 2)));
    found[month].push_back(static_cast<int>(at / TripRecord::Size) + 1);
  }
  return found;
}

std::vector<int> Run::monthRecords(const std::string& year, int month) const {
  const auto byMonth = tripsByMonth(year);
  const auto it = byMonth.find(month);
  return it == byMonth.end() ? std::vector<int>() : it->second;
}

// The records of the trip file of the later date's year that depart on or
// after the first date and return on or before the second.
std::vector<int> Run::rangeRecords(const std::string& from, const std::string& to) const {
  std::vector<int> found;
  const std::optional<std::string> name = tripFileName(month_.year);
  if (!name) return found;
  const std::string bytes = bytesOf(folder_.dir() / *name).value_or("");
  for (size_t at = 0; at + TripRecord::Size <= bytes.size(); at += TripRecord::Size) {
    const TripRecord r = tripRecordOf(bytes.substr(at, TripRecord::Size));
    if (sortableDate(r.departureDate) >= sortableDate(from) && sortableDate(r.returnDate) <= sortableDate(to))
      found.push_back(static_cast<int>(at / TripRecord::Size) + 1);
  }
  return found;
}

// At each key in MONATLICH: the step reached is one the answers lead to,
// the view shows the record it should, and a job is open only once the
// printer was chosen.
void Run::followMonthly() {
  MonthVisit& v = month_;
  const MonthStep step = monthStep_;
  const bool entered = step != MonthStep::none && v.keyStep != step;
  if (v.list == ListKind::none) {
    if (current_ == Screen::monthly) v.list = ListKind::monthly;
    if (current_ == Screen::dateRange) v.list = ListKind::dateRange;
    if (current_ == Screen::kmList) v.list = ListKind::kmList;
  }
  // A job is open while the list prints, and closed once the frame keeps
  // it; the time it opened is the time now, for the clock moves only with keys.
  const bool open = app_->printChannel.isOpen();
  if (open && (!v.chosen || v.output != 'd')) return fail("a print job is open, but the printer was not chosen");
  if (open || step == MonthStep::jobSave || step == MonthStep::printerFailed) {
    if (!v.jobSeen) {
      v.jobSeen = true;
      v.stamp = stampOf(machine_->clock);
    }
    if (open) v.jobBytesSeen = app_->printChannel.bytes();
  }
  if (!entered) {
    if (step == MonthStep::view) followView();
    return;
  }
  switch (step) {
    case MonthStep::dialogue: ++stats_.monthDialogues; break;
    case MonthStep::nothing: {
      ++stats_.monthsWithoutTrips;
      if (v.list == ListKind::dateRange) {
        // Dates that are not whole are ordered as the program may take them.
        const std::string told = cp437("Für ") + v.fromDate + "/" + v.toDate + " kein Eintrag vorhanden!",
                          swapped = cp437("Für ") + v.toDate + "/" + v.fromDate + " kein Eintrag vorhanden!";
        const bool whole = v.fromDate.size() == 8 && v.toDate.size() == 8;
        if (!v.chosen || !(textAt(11, 20, told) || (!whole && textAt(11, 20, swapped))))
          return fail("TAGESLISTE should tell '" + utf8FromCp437(told) + "', but row 11 shows '" +
                      utf8FromCp437(screenText(11, 1, 80)) + "'");
        if (const std::vector<int> records = rangeRecords(v.fromDate, v.toDate); !records.empty())
          return fail("TAGESLISTE says " + v.fromDate + "/" + v.toDate + " has no trip, but record " +
                      std::to_string(records.front()) + " of its trip file is one");
        break;
      }
      // Told for the month (with a leading 0 when it is one digit) and the
      // year confirmed, and only when the file has no trip of it.
      const std::string month = v.monthText.size() == 1 ? "0" + v.monthText : v.monthText;
      const std::string told = cp437("Für ") + month + "/" + v.year + " ist kein Eintrag vorhanden !";
      if (!v.chosen || !textAt(11, 20, told))
        return fail("MONATLICH should tell '" + utf8FromCp437(told) + "', but row 11 shows '" +
                    utf8FromCp437(screenText(11, 1, 80)) + "'");
      if (const std::vector<int> records = monthRecords(v.year, v.month); !records.empty())
        return fail("MONATLICH says " + month + "/" + v.year + " has no trip, but record " +
                    std::to_string(records.front()) + " of its trip file is one");
      break;
    }
    case MonthStep::view:
      if (!v.chosen || v.output != 'm') return fail("MONATLICH shows trips, but the monitor was not chosen");
      followView();
      break;
    case MonthStep::printerWait:
      ++stats_.printerWaits;
      if (!v.chosen || v.output != 'd') return fail("MONATLICH waits for the printer, which was not chosen");
      // The machine's port is ready unless switched off, and either LPT1
      // always is; with DRUCK blocked by a file the folder is waited for.
      if (machine_->printerStatusByte == platform::PrinterReadyStatus && !printFolderBlocked_)
        return fail("MONATLICH waits for a printer that is ready");
      break;
    case MonthStep::newSheet: {
      const std::string& paper = v.printer[11];
      if (paper != "E" && paper != "e") return fail("a new sheet is asked for on continuous paper ('" + paper + "')");
      break;
    }
    case MonthStep::jobSave:
      ++stats_.jobSaveFailures;
      v.saveFailed = true;
      if (!v.chosen || v.output != 'd') return fail("a print job's save failed, but the printer was not chosen");
      if (!kind_.faults) return fail("a print job could not be kept in a run without faults");
      break;
    case MonthStep::printerFailed:
      ++stats_.printerFailuresTold;
      v.printerFailedTold = true;
      v.printerFailedText = screenText(23, 1, 80);
      if (printer_ != Printer::failing && printer_ != Printer::stalling)
        return fail("a printer that takes everything is told to have failed");
      break;
    case MonthStep::printerStalled:
      // The job is kept before the printer is waited for.
      ++stats_.printerStalls;
      if (printer_ != Printer::stalling) return fail("a printer that takes everything is waited for");
      if (!v.chosen || v.output != 'd') return fail("the printer is waited for, which was not chosen");
      if (!app_->printChannel.isOpen()) {
        // The printout is complete: its file is there before the printer is fed.
        std::error_code ec;
        bool kept = false;
        if (fs::is_directory(jobFolder(), ec))
          for (const auto& entry : fs::directory_iterator(jobFolder())) {
            const std::string name = entry.path().filename().string();
            kept = kept || (isJobName(name) && !jobs_.count(name));
          }
        if (!kept) return fail("the printer is waited for before the printout is kept");
      }
      break;
    default: break;
  }
}

// The view shows the month's records one by one from the first, F1 the
// next and after the last the first again; each as the file holds it.
void Run::followView() {
  MonthVisit& v = month_;
  if (!v.viewing) {
    v.viewing = true;
    ++stats_.monthViews;
    const bool range = v.list == ListKind::dateRange;
    v.viewRecords = range ? rangeRecords(v.fromDate, v.toDate) : monthRecords(v.year, v.month);
    v.viewAt = 0;
    if (v.viewRecords.empty())
      return fail((range ? "TAGESLISTE shows trips of " + v.fromDate + "/" + v.toDate
                         : "MONATLICH shows trips of " + std::to_string(v.month) + "/" + v.year) +
                  ", which has none");
  } else if (v.keyStep == MonthStep::view && v.key == key::F1) {
    v.viewAt = (v.viewAt + 1) % v.viewRecords.size();
  }
  const int n = v.viewRecords[v.viewAt];
  const std::string name = tripFileName(v.year).value_or("");
  const std::string bytes = bytesOf(folder_.dir() / name).value_or("");
  const std::string record = bytes.substr(static_cast<size_t>(n - 1) * TripRecord::Size, TripRecord::Size);
  const TripRecord r = tripRecordOf(record);
  ++stats_.viewTripsChecked;
  const std::string number = " " + std::to_string(n) + ". Datensatz";
  std::string problem;
  if (!textAt(3, 60, number)) problem = "row 3 shows '" + screenText(3, 60, 21) + "'";
  for (const TripFieldShown& f : TripFieldsShown) {
    const std::string shown = screenText(f.row, f.col, f.width),
                      stored = padded(r.*f.field, static_cast<size_t>(f.width));
    if (problem.empty() && shown != stored)
      problem =
          std::string("its ") + f.name + " '" + utf8FromCp437(stored) + "' shows as '" + utf8FromCp437(shown) + "'";
  }
  for (size_t k = 0; k < r.costLines.size() && problem.empty(); ++k) {
    const int row = 10 + static_cast<int>(k);
    if (screenText(row, 18, 37) != padded(r.costLines[k].costText, 37))
      problem = "its cost line " + std::to_string(k + 1) + " shows as '" + utf8FromCp437(screenText(row, 18, 37)) + "'";
  }
  const std::string allowance = NumberFormatter("#####.##", textToNumber(r.allowance));
  if (problem.empty() && !textAt(20, 11, allowance))
    problem = "its allowance '" + r.allowance + "' shows as '" + screenText(20, 11, 8) + "'";
  if (!problem.empty())
    fail(std::string(v.list == ListKind::dateRange ? "TAGESLISTE" : "MONATLICH") + " should show record " +
         std::to_string(n) + " of " + name + " (trip " + std::to_string(v.viewAt + 1) + " of " +
         std::to_string(v.viewRecords.size()) + " of the list), but " + problem + "\nrecord: " + printable(record));
}

}  // namespace monkey
