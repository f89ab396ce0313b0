#include "trips/trip_entry.h"

#include <optional>
#include <string>

#include "app/app.h"
#include "master/master_check.h"
#include "platform/keys.h"
#include "trips/allowance.h"
#include "trips/allowance_screens.h"
#include "trips/catch_up.h"
#include "trips/store_trip.h"
#include "trips/trip_checks.h"
#include "trips/trip_field_keys.h"
#include "trips/trip_file.h"
#include "trips/trip_form.h"
#include "ui/field_text.h"
#include "ui/field_types.h"
#include "ui/form.h"
#include "ui/prompts.h"
#include "ui/save.h"
#include "ui/yes_no.h"
#include "util/cp437.h"
#include "util/dates.h"
#include "util/number_formatter.h"
#include "util/textnum.h"

namespace {

using field::trimmed;
using tripForm::fieldOf;
namespace ti = tripItem;

constexpr int WeekdayColumn = 23;
constexpr int RateColumn = 73;
constexpr float MaxOdometer = 999999;
constexpr size_t TripRecordAllowanceWidth = 7;
// "#####.##" of the widest allowance the record holds, with its overflow mark.
constexpr int MaxAmountShown = 11;
constexpr int Last = TripItems::ItemCount;
// Changing a stored trip adds the allowance as a field after the last text.
constexpr int AllowanceItem = TripItems::ItemCount + 1;

std::string overnightText() { return cp437("Übernachtungs-Pauschale"); }
std::string officeDay() { return cp437("Büro-Tätigkeit"); }
using field::blanks;
float number(const std::string& text) { return static_cast<float>(textToNumber(text)); }

bool isCostText(int n) { return n >= ti::costText(1) && n < ti::extraText1 && (n - ti::costText(1)) % 3 == 0; }
bool isCostAmount(int n) { return n >= ti::costText(1) && n < ti::extraText1 && (n - ti::costAmount(1)) % 3 == 0; }
int costLineOf(int n) { return (n - ti::costText(1)) / 3 + 1; }

enum class FormMode { entry, change };

// The change mode's fields: the overnight line's input tax at column 73 over
// five characters, where the stored rate fits, and the allowance at row 19.
std::array<FormField, AllowanceItem> changeFields() {
  std::array<FormField, AllowanceItem> fields{};
  for (size_t i = 0; i < tripForm::Fields.size(); ++i) fields[i] = tripForm::Fields[i];
  fields[ti::inputTaxCode(1) - 1] = {10, RateColumn, 5, FieldType::number, {FunctionKey::f1}};
  fields[AllowanceItem - 1] = {19, 53, 8, FieldType::number};
  return fields;
}
const std::array<FormField, AllowanceItem> ChangeFields = changeFields();

class TripEntryScreen {
 public:
  explicit TripEntryScreen(App& app, FormMode mode = FormMode::entry)
      : app_(app), m_(app.master), c_(app.colours), change_(mode == FormMode::change) {}

  void run();
  // The change mode: the stored trip edited and confirmed; false on ESC.
  bool changeStored(TripItems& items, std::string& allowance);

 private:
  // The trip on the form.
  void beginTrip();
  bool editAndConfirm();
  bool store();

  // Which fields this trip has: the km row only with km accounting, the
  // overnight line only on longer trips (its amount and code not for the
  // flat amount), a cost line only after a line with a text.
  bool exists(int n) const;
  int previous(int n) const;
  int following(int n) const;

  void arrive(int n, bool finalPass);
  FieldVerdict check(int n, FieldExit exit, bool finalPass);
  std::optional<int> finalCheck();

  FieldVerdict departureDate();
  std::optional<FieldVerdict> impossibleDate(int n);
  std::optional<FieldVerdict> impossibleTime(int n);
  FieldVerdict route();
  FieldVerdict departureTime();
  void prepareReturnDate();
  FieldVerdict returnDate();
  FieldVerdict returnTime(bool finalPass);
  FieldVerdict kmStart(bool finalPass);
  void prepareKmEnd();
  FieldVerdict kmEnd(FieldExit exit);
  FieldVerdict kmDriven();
  FieldVerdict purpose();
  FieldVerdict overnightLine(int n, FieldExit exit);
  FieldVerdict costLine(int n, FieldExit exit);
  FieldVerdict extraText1(FieldExit exit);
  void oneDayQuestion(bool finalPass);

  void calculateAllowance();
  void clearUnreachableCostLines();
  void clearOffer();
  void setDayCount(int dayCount);
  TripTimes times() const;

  // Reopening a field after its notice; the final pass then stops.
  FieldVerdict refuse(int n, int notice);
  FieldVerdict refuseAt(int n, int notice, int reopen);
  void show(int n);
  void showWeekday(int n);
  void showCode(int n);
  void showPrivateShare();
  std::string& item(int n) { return n == AllowanceItem ? allowanceText_ : items_[n]; }
  const std::string& value(int n) const { return n == AllowanceItem ? allowanceText_ : items_[n]; }
  bool empty(int n) const { return trimmed(value(n)).empty(); }
  int last() const { return change_ ? AllowanceItem : Last; }
  const FormField& fieldAt(int n) const { return change_ ? ChangeFields[static_cast<size_t>(n - 1)] : fieldOf(n); }
  // Change mode: a cost line's code field holds the rate text outside of
  // editing; these turn it into a code and back.
  void codeOfStoredRate(int n);
  void rateOfCode(int n);

  App& app_;
  MasterData& m_;
  const ColourScheme& c_;
  TripItems items_;
  float allowance_ = 0;
  AllowanceResult result_;
  int dayCount_ = 0;
  int current_ = 0;  // the field being edited (0-based, item - 1)
  bool refused_ = false;
  // What the user already answered, so that the last pass asks again only
  // about what changed since.
  std::string shortTripAccepted_;
  std::string oneDayAnswered_;
  // The trip is an errand: the route was left with the marker, and no one
  // changed it since the allowance rule took the marker off again.
  bool errand_ = false;
  std::string unmarkedErrandRoute_;
  // The user came to the overnight line since the trip last became a
  // longer one: an empty text there is the user's choice, not an oversight.
  bool overnightSeen_ = false;
  const bool change_;
  std::string allowanceText_;           // change mode: the allowance field
  std::string overnightRateOnArrival_;  // change mode: the overnight input tax as it was opened
};

bool TripEntryScreen::exists(int n) const {
  if (n >= ti::kmStart && n <= ti::kmDriven) return app_.kmAccountingOff == 0;
  if (n < ti::costText(1) || n >= ti::extraText1) return true;
  const int k = costLineOf(n);
  if (k == 1) {
    if (dayCount_ <= 1) return false;
    const std::string text = trimmed(items_[ti::costText(1)]);
    return n == ti::costText(1) || (!text.empty() && (change_ || text != overnightText()));
  }
  if (k > 2 && trimmed(items_[ti::costText(k - 1)]).empty()) return false;
  if (k > 2 && !exists(ti::costText(k - 1))) return false;
  return isCostText(n) || !trimmed(items_[ti::costText(k)]).empty();
}

int TripEntryScreen::previous(int n) const {
  // The form goes round from its first field to the second additional text;
  // changing a trip puts the allowance after it, reached only from there.
  if (n == ti::departureDate) return ti::extraText2;
  if (n == ti::extraText1) {
    for (int k = ti::CostLineCount; k >= 2; --k)
      if (exists(ti::costText(k)) && !empty(ti::costText(k))) return ti::inputTaxCode(k);
    return previous(ti::costText(2));
  }
  do n = n == 1 ? last() : n - 1;
  while (!exists(n));
  return n;
}

int TripEntryScreen::following(int n) const {
  do n = n == last() ? 1 : n + 1;
  while (!exists(n));
  return n;
}

FieldVerdict to(int n) { return FieldVerdict::at(n - 1); }

void TripEntryScreen::show(int n) {
  const FormField& f = fieldAt(n);
  // An amount too wide for its picture shows whole with its overflow mark,
  // over whatever stands beside it; the next one shown clears that again.
  if (n == AllowanceItem) {
    const std::string shown = NumberFormatter("#####.##", textToNumber(value(n)));
    app_.screen.PrintAt(f.row, f.col, field::padded(shown, MaxAmountShown), c_.middleField);
    return;
  }
  if (isCostAmount(n)) {
    const std::string& code = items_[n + 1];
    tripForm::ShowAmountTail(app_.ui, c_.middleField, f.row, change_ || code.empty() ? ' ' : code[0]);
    app_.screen.PrintAt(f.row, f.col, tripForm::amountShown(items_[n]), c_.middleField);
    return;
  }
  app_.screen.PrintAt(f.row, f.col, field::padded(items_[n], f.length), c_.middleField);
}

void TripEntryScreen::showWeekday(int n) {
  if (items_[n].size() == 8) WeekdayName(app_.ui, items_[n], fieldOf(n).row, WeekdayColumn, c_.middleField);
}

void TripEntryScreen::showCode(int n) {
  const std::string& code = items_[n];
  if (change_) {
    // The rate the record will get; column 71 is no longer the field.
    app_.screen.PrintAt(fieldOf(n).row, 71, blanks(1), c_.middleField);
    const std::string shown = trimmed(code) == "0" && costLineOf(n) > 1
                                  ? cp437(" ohne  ")
                                  : NumberFormatter("##.##", textToNumber(code)) + " %";
    app_.screen.PrintAt(fieldOf(n).row, RateColumn, shown, c_.middleField);
    return;
  }
  const std::string shown = costLineOf(n) == 1 && trimmed(code) == "3" ? blanks(7) : tripForm::codeShown(m_, code);
  app_.screen.PrintAt(fieldOf(n).row, RateColumn, shown, c_.middleField);
}

FieldVerdict TripEntryScreen::refuse(int n, int notice) { return refuseAt(n, notice, n); }

// A date the calendar does not have: notice 17 for its month, a beep for
// anything else, and the field again.
std::optional<FieldVerdict> TripEntryScreen::impossibleDate(int n) {
  switch (dateFault(items_[n])) {
    case DateFault::none: return std::nullopt;
    case DateFault::month: return refuse(n, 17);
    case DateFault::other: break;
  }
  app_.machine.beep();
  return refuse(n, 0);
}

// A time past 24.00 or with minutes above 59: notice 32 and the field again.
std::optional<FieldVerdict> TripEntryScreen::impossibleTime(int n) {
  if (isTimeOfDay(items_[n])) return std::nullopt;
  return refuse(n, 32);
}

FieldVerdict TripEntryScreen::refuseAt(int n, int notice, int reopen) {
  refused_ = true;
  if (notice > 0) {
    NoticeWindow(app_.ui, c_.keyHelp, c_.highlight, static_cast<Notice>(notice));
    tripForm::ShowHint(app_.ui, c_, reopen);
  }
  return reopen == n ? FieldVerdict::again() : to(reopen);
}

// --- the fields ------------------------------------------------------------

FieldVerdict TripEntryScreen::departureDate() {
  std::string& date = item(ti::departureDate);
  const std::string last = tripCheck::lastReturnDate(m_);
  date = tripCheck::completedDate(date, last);
  show(ti::departureDate);
  showWeekday(ti::departureDate);
  if (auto refused = impossibleDate(ti::departureDate)) return *refused;
  // A stored trip may lie before the last return; only the year counts.
  const int notice =
      change_ ? tripCheck::storedDepartureDateNotice(date, m_) : tripCheck::departureDateNotice(date, m_);
  if (notice == 25) date = tripCheck::dayAfter(last);
  if (notice == 14) date = last;
  if (notice == 0) return FieldVerdict::next();
  show(ti::departureDate);
  showWeekday(ti::departureDate);
  return refuse(ti::departureDate, notice);
}

FieldVerdict TripEntryScreen::departureTime() {
  std::string& time = item(ti::departureTime);
  if (change_) {
    time = tripCheck::completedTime(trimmed(time));
    show(ti::departureTime);
    return impossibleTime(ti::departureTime).value_or(FieldVerdict::next());
  }
  if (!trimmed(time).empty()) {
    time = tripCheck::completedTime(time);
    show(ti::departureTime);
    if (auto refused = impossibleTime(ti::departureTime)) return *refused;
  }
  const int notice = tripCheck::departureTimeNotice(items_[ti::departureDate], time, m_);
  if (notice == 7 && items_[ti::departureDate] == tripCheck::lastReturnDate(m_)) time = m_.lastReturnTime;
  show(ti::departureTime);
  if (notice) return refuse(ti::departureTime, notice);
  return FieldVerdict::next();
}

void TripEntryScreen::prepareReturnDate() {
  std::string& date = item(ti::returnDate);
  const std::string& departure = items_[ti::departureDate];
  // A short date left on the way up is completed first, as leaving it would.
  if (!empty(ti::returnDate)) date = tripCheck::completedDate(date, departure);
  if (empty(ti::returnDate) || tripDayCount(departure, date) < 1) date = departure;
  show(ti::returnDate);
  showWeekday(ti::returnDate);
}

FieldVerdict TripEntryScreen::returnDate() {
  std::string& date = item(ti::returnDate);
  const std::string& departure = items_[ti::departureDate];
  date = tripCheck::completedDate(date, departure);
  show(ti::returnDate);
  showWeekday(ti::returnDate);
  if (auto refused = impossibleDate(ti::returnDate)) return *refused;
  const int days = tripDayCount(departure, date);
  if (days < 1) {
    date = departure;
    show(ti::returnDate);
    showWeekday(ti::returnDate);
    const FieldVerdict v = refuse(ti::returnDate, 1);
    prepareReturnDate();
    return v;
  }
  setDayCount(days);
  return FieldVerdict::next();
}

void TripEntryScreen::setDayCount(int days) {
  const bool overnight = days > 1;
  if (!overnight) {
    for (int n = ti::costText(1); n <= ti::inputTaxCode(1); ++n) item(n).clear();
    overnightSeen_ = false;
  }
  if (overnight != (dayCount_ > 1)) {
    tripForm::DrawOvernightRow(app_.ui, c_.middleField, overnight);
    if (overnight)
      for (int n = ti::costText(1); n <= ti::inputTaxCode(1); ++n) show(n);
  }
  dayCount_ = days;
}

FieldVerdict TripEntryScreen::returnTime(bool finalPass) {
  std::string& time = item(ti::returnTime);
  if (!trimmed(time).empty()) {
    time = tripCheck::completedTime(time);
    show(ti::returnTime);
    if (auto refused = impossibleTime(ti::returnTime)) return *refused;
  }
  const int notice = tripCheck::returnTimeNotice(items_[ti::departureTime], time, dayCount_);
  if (notice == 5 || notice == 6) time.clear();
  show(ti::returnTime);
  if (notice) return refuse(ti::returnTime, notice);
  if (dayCount_ == 1) {
    const std::string minimum = minimumHours(m_);
    const std::string both = items_[ti::departureTime] + time;
    if (isShortTrip(items_[ti::departureTime], time, minimum) && !(finalPass && shortTripAccepted_ == both)) {
      if (!shortTripQuestion(app_.ui, c_, minimum)) return refuse(ti::returnTime, 0);
      shortTripAccepted_ = both;
    }
    oneDayQuestion(finalPass);
  }
  return FieldVerdict::next();
}

void TripEntryScreen::oneDayQuestion(bool finalPass) {
  if (dayCount_ != 1) return;
  const std::string dates = items_[ti::departureDate] + items_[ti::returnDate];
  if (finalPass && oneDayAnswered_ == dates) return;
  ClearKeyHelpRows(app_.ui, c_.keyHelp);
  ScreenKit& s = app_.screen;
  s.PrintAt(22, 5, cp437("Sie haben eine EINTÄGIGE Reise eingegeben"), c_.highlight);
  s.PrintAt(23, 20, cp437("[ ENTER ] .. Reise ist EINTÄGIG"), c_.highlight);
  s.PrintAt(24, 20, cp437("  [ M ] .... Reise ist MEHRTÄGIG"), c_.highlight);
  s.PrintAt(24, 60, cp437("Bitte wählen ..."), c_.highlight);
  s.SetCursor(24, 77);
  for (;;) {
    WarningTone(app_.ui);
    const std::string k = WaitKey(app_.ui);
    if (k == key::Enter) {
      app_.multiDayFlag = false;
      break;
    }
    if (k == "M" || k == "m") {
      app_.multiDayFlag = true;
      break;
    }
  }
  oneDayAnswered_ = dates;
  KeyHelpPanel(app_.ui, c_.keyHelp, c_.highlight);
}

FieldVerdict TripEntryScreen::kmStart(bool finalPass) {
  std::string& km = item(ti::kmStart);
  const int notice = change_ ? 0 : tripCheck::kmStartNotice(km, m_);
  if (!notice) return FieldVerdict::next();
  km = numberText(tripCheck::odometerReading(m_));
  show(ti::kmStart);
  const FieldVerdict v = refuse(ti::kmStart, notice);
  // Back through the one-day question to this field.
  if (!finalPass) oneDayQuestion(false);
  return v;
}

void TripEntryScreen::prepareKmEnd() {
  const float start = number(items_[ti::kmStart]), driven = number(items_[ti::kmDriven]);
  if (driven != 0 && start != number(items_[ti::kmEnd]) - driven) item(ti::kmEnd) = numberText(start + driven);
  if (number(items_[ti::kmEnd]) <= start) item(ti::kmEnd).clear();
  show(ti::kmEnd);
}

FieldVerdict TripEntryScreen::kmEnd(FieldExit exit) {
  if (exit == FieldExit::up) {
    oneDayQuestion(false);
    return to(ti::kmStart);
  }
  const float start = number(items_[ti::kmStart]);
  if (!empty(ti::kmEnd)) {
    if (number(items_[ti::kmEnd]) < start) return refuse(ti::kmEnd, 2);
    item(ti::kmDriven) = numberText(number(items_[ti::kmEnd]) - start);
    show(ti::kmDriven);
  }
  if (number(items_[ti::kmEnd]) <= start) item(ti::kmEnd).clear();
  show(ti::kmEnd);
  return FieldVerdict::next();
}

FieldVerdict TripEntryScreen::kmDriven() {
  const float start = number(items_[ti::kmStart]);
  const float driven = number(items_[ti::kmDriven]);
  // An odometer shows six digits, and the record keeps six: a km end past
  // 999999 is a typing error, never stored cut to a tenth.
  if (start + driven > MaxOdometer) {
    app_.machine.beep();
    return refuse(ti::kmDriven, 0);
  }
  if (empty(ti::kmEnd) && !empty(ti::kmDriven)) item(ti::kmEnd) = numberText(start + driven);
  if (driven < 0) return refuseAt(ti::kmDriven, 2, ti::kmEnd);
  if (start != number(items_[ti::kmEnd]) - driven) item(ti::kmEnd) = numberText(start + driven);
  show(ti::kmEnd);
  if (number(items_[ti::kmEnd]) == start) {
    item(ti::kmDriven) = "0";
    show(ti::kmDriven);
  }
  if (driven > 0 && !change_) showPrivateShare();
  return FieldVerdict::next();
}

void TripEntryScreen::showPrivateShare() {
  const tripCheck::PrivateShare share = tripCheck::privateShare(m_, items_[ti::kmStart], items_[ti::kmDriven]);
  ScreenKit& s = app_.screen;
  s.PrintAt(19, 30, "     GESAMT-KM    davon PRIVAT-KM-Anteil ", c_.hintWindow);
  s.PrintAt(20, 30, "            km               km =      % ", c_.hintWindow);
  s.PrintAt(20, 35, NumberFormatter("######", share.totalKm), c_.hintWindow);
  s.PrintAt(20, 52, NumberFormatter("######", share.privateKm), c_.hintWindow);
  s.PrintAt(20, 63, NumberFormatter("###.#", share.percent), c_.hintWindow);
}

TripTimes TripEntryScreen::times() const {
  return {items_[ti::departureDate],
          items_[ti::departureTime],
          items_[ti::returnDate],
          items_[ti::returnTime],
          items_[ti::route],
          items_[ti::purpose],
          errand_};
}

void TripEntryScreen::calculateAllowance() {
  clearAllowanceDisplay(app_.ui, c_.middleField);
  result_ = AllowanceResult{};
  allowance_ = 0;
  if (trimmed(items_[ti::purpose]) == officeDay()) return;
  result_ = computeAllowance(times(), m_, dayCount_, app_.multiDayFlag);
  // The errand stays one whether the marker shows or not: a later
  // calculation with longer times pays it and puts the marker back.
  if (result_.routeWithoutMarker) {
    item(ti::route) = *result_.routeWithoutMarker;
    unmarkedErrandRoute_ = trimmed(items_[ti::route]);
    show(ti::route);
  }
  if (result_.routeWithMarker) {
    item(ti::route) = *result_.routeWithMarker;
    unmarkedErrandRoute_.clear();
    show(ti::route);
  }
  allowance_ = result_.total;
  showAllowance(app_.ui, c_.hintWindow, result_);
}

FieldVerdict TripEntryScreen::route() {
  if (empty(ti::route)) return refuse(ti::route, 26);
  const std::string& route = items_[ti::route];
  if (isErrand(route)) {
    errand_ = true;
  } else if (trimmed(route) != unmarkedErrandRoute_) {
    errand_ = false;
    unmarkedErrandRoute_.clear();
  }
  return FieldVerdict::next();
}

FieldVerdict TripEntryScreen::purpose() {
  if (empty(ti::purpose)) return refuse(ti::purpose, 27);
  if (!change_) calculateAllowance();
  return FieldVerdict::next();
}

FieldVerdict TripEntryScreen::overnightLine(int n, FieldExit exit) {
  if (exit == FieldExit::up) return to(previous(n));
  if (change_ && n == ti::costText(1)) {
    // An emptied text takes its amount and rate with it, as on the other
    // lines; the flat text brings the flat amount to be overtyped.
    if (empty(n)) {
      item(ti::costAmount(1)).clear();
      item(ti::inputTaxCode(1)).clear();
      show(ti::costAmount(1));
      app_.screen.PrintAt(10, 71, blanks(1), c_.middleField);
      app_.screen.PrintAt(10, RateColumn, blanks(7), c_.middleField);
      return to(ti::costText(2));
    }
    if (trimmed(items_[n]) == overnightText()) {
      item(ti::costAmount(1)) = numberText(overnightFlatAmount(m_, dayCount_));
      show(ti::costAmount(1));
    }
    return FieldVerdict::next();
  }
  if (change_ && n == ti::inputTaxCode(1)) {
    rateOfCode(n);
    return FieldVerdict::next();
  }
  if (n == ti::costText(1)) {
    if (empty(n) || trimmed(items_[n]) == overnightText()) {
      const bool flat = !empty(n);
      item(ti::costAmount(1)) = flat ? numberText(overnightFlatAmount(m_, dayCount_)) : "";
      item(ti::inputTaxCode(1)) = flat ? "3" : "";
      show(ti::costAmount(1));
      show(ti::inputTaxCode(1));
      showCode(ti::inputTaxCode(1));
      return to(ti::costText(2));
    }
    return FieldVerdict::next();
  }
  if (n == ti::costAmount(1)) show(n);
  if (n == ti::inputTaxCode(1)) showCode(n);
  return FieldVerdict::next();
}

FieldVerdict TripEntryScreen::costLine(int n, FieldExit exit) {
  if (exit == FieldExit::up) return to(previous(n));
  const int k = costLineOf(n);
  if (isCostText(n)) {
    if (!empty(n)) return FieldVerdict::next();
    item(ti::costAmount(k)).clear();
    item(ti::inputTaxCode(k)).clear();
    show(ti::costAmount(k));
    if (change_) {
      app_.screen.PrintAt(fieldOf(n).row, 71, blanks(1), c_.middleField);
      app_.screen.PrintAt(fieldOf(n).row, RateColumn, blanks(7), c_.middleField);
    } else {
      show(ti::inputTaxCode(k));
      showCode(ti::inputTaxCode(k));
    }
    return to(ti::extraText1);
  }
  if (isCostAmount(n)) {
    if (tripCheck::costAmountTooHigh(items_[n])) return refuse(n, 0);
    show(n);
    return FieldVerdict::next();
  }
  if (change_) return rateOfCode(n), FieldVerdict::next();
  showCode(n);
  return FieldVerdict::next();
}

FieldVerdict TripEntryScreen::extraText1(FieldExit exit) {
  if (exit == FieldExit::up) return to(previous(ti::extraText1));
  if (!empty(ti::extraText1)) return to(ti::extraText2);
  if (exit == FieldExit::enter) return change_ ? to(AllowanceItem) : FieldVerdict::done();
  return to(ti::departureDate);
}

// --- the walk through the form -----------------------------------------------

void TripEntryScreen::arrive(int n, bool finalPass) {
  if (!finalPass) tripForm::ShowHint(app_.ui, c_, n);
  if (n == ti::returnDate) prepareReturnDate();
  if (n == ti::kmStart && !change_ && tripCheck::kmStartNotice(items_[n], m_)) {
    item(n) = numberText(tripCheck::odometerReading(m_));
    show(n);
  }
  if (n == ti::kmEnd) prepareKmEnd();
  // A user coming to the empty overnight line gets the flat amount offered,
  // and so does a trip that became a longer one without the user passing
  // the line since; a line the user left empty stays so.
  if (n == ti::costText(1) && empty(n) && (!finalPass || !overnightSeen_)) {
    item(n) = overnightText();
    // Changing a trip edits the code: it starts as the flat rate's.
    if (change_ && empty(ti::inputTaxCode(1))) item(ti::inputTaxCode(1)) = "3";
    show(n);
  }
  if (n == ti::costText(1)) overnightSeen_ = true;
  if (n == ti::inputTaxCode(1) && trimmed(items_[n]) == "3" &&
      !(change_ && trimmed(items_[ti::costText(1)]) == overnightText())) {
    item(n) = "0";
    show(n);
  }
  if (change_ && n == ti::inputTaxCode(1)) overnightRateOnArrival_ = items_[n];
  if (change_ && n > ti::inputTaxCode(1) && n < ti::extraText1 && n == ti::inputTaxCode(costLineOf(n)))
    codeOfStoredRate(n);
  // A stored date, time or number that no one could have typed (a damaged
  // record) is not offered for editing: the field opens empty and its checks
  // treat it as any empty input.
  const FieldType type = fieldAt(n).type;
  if (change_ && type != FieldType::text && !field::couldHold(type, value(n))) {
    item(n).clear();
    show(n);
  }
}

void TripEntryScreen::codeOfStoredRate(int n) {
  const double rate = textToNumber(items_[n]);
  const std::string code = rate == textToNumber(m_[item::vatRateFull])   ? "1"
                           : rate == textToNumber(m_[item::vatRateHalf]) ? "2"
                                                                         : "0";
  item(n) = code;
  show(n);
}

// Codes 1 and 2 (and 3 on the overnight line) become the rate in force; an
// overnight rate left as it was opened stays the stored one.
void TripEntryScreen::rateOfCode(int n) {
  std::string& v = item(n);
  const std::string code = trimmed(v);
  if (code == "1")
    v = m_[item::vatRateFull];
  else if (code == "2")
    v = m_[item::vatRateHalf];
  else if (code == "3" && costLineOf(n) == 1)
    v = m_[item::allowanceInputTaxRate];
  else if (!(costLineOf(n) == 1 && trimmed(v) == trimmed(overnightRateOnArrival_)))
    v = "0";
  showCode(n);
}

FieldVerdict TripEntryScreen::check(int n, FieldExit exit, bool finalPass) {
  refused_ = false;
  const bool up = exit == FieldExit::up;
  if (n >= ti::costText(1) && n < ti::extraText1) {
    return costLineOf(n) == 1 ? overnightLine(n, exit) : costLine(n, exit);
  }
  if (n == ti::kmEnd) return kmEnd(exit);
  if (up) return to(previous(n));
  if (change_ && n == ti::extraText2) return exit == FieldExit::down ? to(ti::departureDate) : to(AllowanceItem);
  if (n == AllowanceItem) {
    // The record keeps the amount in seven characters, written as the
    // shortest text of its number: one that needs more is refused, never
    // stored cut.
    const std::string stored = numberText(number(value(n)));
    if (stored.size() > TripRecordAllowanceWidth) {
      app_.machine.beep();
      return FieldVerdict::again();
    }
    item(n) = stored;
    show(n);
    return exit == FieldExit::down ? to(ti::departureDate) : FieldVerdict::next();
  }
  switch (n) {
    case ti::departureDate: return departureDate();
    case ti::departureTime: return departureTime();
    case ti::returnDate: return returnDate();
    case ti::returnTime: return returnTime(finalPass);
    case ti::kmStart: return kmStart(finalPass);
    case ti::kmDriven: return kmDriven();
    case ti::route: return route();
    case ti::purpose: return purpose();
    case ti::extraText1: return extraText1(exit);
    default: break;
  }
  // The last field: ENTER asks the question, cursor down goes round.
  return exit == FieldExit::down ? to(ti::departureDate) : FieldVerdict::next();
}

// Every field the trip has, in form order, once more as it would be left
// with ENTER: cursor up and the wrap from the departure date can bring the
// form here past fields whose checks never saw their present values. The
// allowance is calculated again on the way, at the purpose.
std::optional<int> TripEntryScreen::finalCheck() {
  for (int n = 1; n <= last(); ++n) {
    if (!exists(n)) continue;
    arrive(n, true);
    const FieldVerdict v = check(n, FieldExit::enter, true);
    if (!refused_) continue;
    if (v.kind == FieldVerdict::editAgain) return n - 1;
    return v.field;
  }
  // A change keeps the stored lines after an empty one.
  if (!change_) clearUnreachableCostLines();
  return std::nullopt;
}

// What no field can reach any more is not stored: the cost lines after the
// first empty text.
void TripEntryScreen::clearUnreachableCostLines() {
  for (int k = 2; k <= ti::CostLineCount; ++k) {
    if (exists(ti::costText(k))) continue;
    for (int n = ti::costText(k); n <= ti::inputTaxCode(k); ++n) {
      item(n).clear();
      show(n);
    }
    showCode(ti::inputTaxCode(k));
  }
}

// --- one trip after the other ------------------------------------------------

void TripEntryScreen::beginTrip() {
  items_ = TripItems{};
  allowance_ = 0;
  result_ = AllowanceResult{};
  dayCount_ = 0;
  current_ = 0;
  shortTripAccepted_.clear();
  oneDayAnswered_.clear();
  errand_ = false;
  unmarkedErrandRoute_.clear();
  overnightSeen_ = false;
  tripForm::DrawForm(app_.ui, c_, app_.kmAccountingOff == 0);
  item(ti::departureDate) = tripCheck::defaultDepartureDate(m_);
  show(ti::departureDate);
  showWeekday(ti::departureDate);
  if (app_.kmAccountingOff == 0) {
    item(ti::kmStart) = numberText(tripCheck::odometerReading(m_));
    show(ti::kmStart);
  }
}

// False when the user left with ESC.
bool TripEntryScreen::editAndConfirm() {
  Form form;
  if (change_)
    form.fields = ChangeFields;
  else
    form.fields = tripForm::Fields;
  form.value = [&](int i) -> std::string& { return item(i + 1); };
  form.editColour = c_.inputField;
  form.restColour = c_.middleField;
  form.arrive = [&](int i) { arrive(i + 1, false); };
  // Every check says where to go on; a plain move on goes to the next
  // field this trip has, ENTER on the last field to the question.
  form.check = [&](int i, FieldExit exit) {
    const int n = i + 1;
    const FieldVerdict v = check(n, exit, false);
    if (v.kind != FieldVerdict::moveOn || (n == last() && exit == FieldExit::enter)) return v;
    return to(exit == FieldExit::up ? previous(n) : following(n));
  };
  form.finalCheck = [&]() -> std::optional<int> { return finalCheck(); };
  form.functionKeySet = [&](int i) -> FunctionKeySet {
    using FK = FunctionKey;
    const int n = i + 1;
    if (n == ti::route)
      return nonEmptyTexts(app_.texts, TextTable::Route) > 0 ? FunctionKeySet{FK::f1, FK::f3, FK::f5, FK::f7}
                                                             : FunctionKeySet{FK::f7};
    if (n == ti::purpose)
      return nonEmptyTexts(app_.texts, TextTable::Purpose) > 0 ? FunctionKeySet{FK::f1, FK::f3, FK::f5, FK::f7, FK::f8}
                                                               : FunctionKeySet{FK::f7, FK::f8};
    if (isCostText(n) && costLineOf(n) > 1 && nonEmptyTexts(app_.texts, TextTable::Cost) == 0) return {};
    return fieldAt(n).functionKeys;
  };
  form.functionKeys = [&](int i) -> FunctionKeyAction {
    const int n = i + 1;
    TripKeyLookups look{m_[item::vatRateFull], m_[item::vatRateHalf], m_[item::currentYear], items_[ti::departureDate],
                        &app_.texts};
    std::optional<TripField> role;
    if (n == ti::departureDate) role = TripField::departureDate;
    if (n == ti::returnDate) role = TripField::returnDate;
    if (n == ti::route) role = TripField::route;
    if (n == ti::purpose) role = TripField::purpose;
    if (n == ti::costText(1)) role = TripField::overnightText;
    if (isCostText(n) && costLineOf(n) > 1) role = TripField::costText;
    if (n == ti::inputTaxCode(costLineOf(n)) && n > ti::purpose && n < ti::extraText1) role = TripField::inputTaxCode;
    return role ? tripFieldKeys(*role, std::move(look)) : FunctionKeyAction{};
  };
  for (;;) {
    if (RunForm(app_.ui, form, current_) == FormEnd::abandoned) return false;
    YesNoQuestion question{23, 20, "Sind alle Reise-Angaben richtig (J/N) ?", c_.keyHelp};
    question.enterMeansYes = change_;
    if (AskYesNo(app_.ui, question)) return true;
    KeyHelpPanel(app_.ui, c_.keyHelp, c_.highlight);
    current_ = 0;
  }
}

// True once the trip is in the trip file; a write given up leaves it on the form.
bool TripEntryScreen::store() {
  SaveRequest tripSave{tripFileName(m_).value_or(""), [] { return std::string(); }, "", c_.keyHelp};
  tripSave.write = [&] { return appendTrip(m_, items_, allowance_); };
  if (!SaveFile(app_.ui, tripSave).ok()) return false;
  advanceAfterTrip(m_, app_.kmAccountingOff, items_, allowance_);
  // A master data file given up here is written with the next trip or at
  // program end; the trip itself is stored.
  SaveRequest masterSave{MasterDataFile, [&] { return masterDataFileText(m_); }, "", c_.keyHelp};
  masterSave.afterSave = [&] { removeConvertedFile(m_); };
  SaveFile(app_.ui, masterSave);
  return true;
}

// The higher-allowance offer of a trip that could not be stored is gone when
// the form is edited again; the private share it covered shows again.
void TripEntryScreen::clearOffer() {
  for (int row = 19; row <= 20; ++row) app_.screen.PrintAt(row, 30, blanks(50), c_.middleField);
  if (app_.kmAccountingOff == 0 && number(items_[ti::kmDriven]) > 0) showPrivateShare();
}

void TripEntryScreen::run() {
  if (checkMasterData(app_) == Status::gaveUp) return;
  if (missingAllowanceTable(app_)) return;
  // The presets of the first trip come from the last one stored.
  CatchUpMasterData(app_);
  app_.multiDayFlag = false;
  for (;;) {
    beginTrip();
    for (;;) {
      if (!editAndConfirm()) return;
      if (trimmed(items_[ti::purpose]) != officeDay())
        offerHigherAllowance(app_.ui, c_, times(), m_, result_, item(ti::returnTime), allowance_);
      if (store()) break;
      clearOffer();
      KeyHelpPanel(app_.ui, c_.keyHelp, c_.highlight);
      current_ = 0;
    }
    for (int row = 19; row <= 20; ++row) app_.screen.PrintAt(row, 1, blanks(80), c_.middleField);
  }
}

bool TripEntryScreen::changeStored(TripItems& items, std::string& allowance) {
  KeyHelpPanel(app_.ui, c_.keyHelp, c_.highlight);
  items_ = items;
  allowanceText_ = allowance;
  dayCount_ = tripDayCount(items_[ti::departureDate], items_[ti::returnDate]);
  // The stored overnight line was on the screen when the change began.
  overnightSeen_ = dayCount_ > 1;
  current_ = 0;
  if (!editAndConfirm()) return false;
  items = items_;
  allowance = allowanceText_;
  return true;
}

}  // namespace

void tripEntry(App& app) { TripEntryScreen(app).run(); }

bool missingAllowanceTable(App& app) {
  for (int n = item::fromHours(2); n <= item::multiDayAmount(5); ++n) {
    if (!trimmed(app.master[n]).empty()) continue;
    MasterDataMissingNotice(app.ui, app.colours.hintWindow);
    return true;
  }
  return false;
}

bool changeStoredTrip(App& app, TripItems& items, std::string& allowance) {
  return TripEntryScreen(app, FormMode::change).changeStored(items, allowance);
}
