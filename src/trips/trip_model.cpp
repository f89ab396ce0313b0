#include "trips/trip_model.h"

#include "trips/input_tax_code.h"
#include "trips/trip_texts.h"
#include "ui/field_text.h"
#include "ui/field_types.h"
#include "util/dates.h"
#include "util/textnum.h"

namespace {

using field::trimmed;
namespace ti = tripItem;

constexpr float MaxOdometer = 999999;
constexpr size_t TripRecordAllowanceWidth = 7;

float number(const std::string& text) { return static_cast<float>(textToNumber(text)); }

using ti::costLineOf;
using ti::isCostItem;
bool isCostText(int n) { return isCostItem(n) && n == ti::costText(costLineOf(n)); }

FieldVerdict to(int n) { return FieldVerdict::at(n - 1); }

}  // namespace

bool TripModel::empty(int n) const { return trimmed(value(n)).empty(); }
void TripModel::set(int n, std::string v) { value(n) = std::move(v); }

// --- the trip's fields ---------------------------------------------------------

bool TripModel::exists(int n) const {
  if (n >= ti::kmStart && n <= ti::kmDriven) return kmAccountingOff_ == 0;
  if (!isCostItem(n)) return true;
  const int k = costLineOf(n);
  if (k == 1) {
    if (dayCount_ <= 1) return false;
    const std::string text = trimmed(items_[ti::costText(1)]);
    return n == ti::costText(1) || (!text.empty() && !(policy_.overnightFlatFixed && isOvernightFlat(text)));
  }
  if (k > 2 && trimmed(items_[ti::costText(k - 1)]).empty()) return false;
  if (k > 2 && !exists(ti::costText(k - 1))) return false;
  return isCostText(n) || !trimmed(items_[ti::costText(k)]).empty();
}

int TripModel::previous(int n) const {
  // The form goes round from its first field to the second additional text;
  // a change puts the allowance after it, reached only from there.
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

int TripModel::following(int n) const {
  do n = n == last() ? 1 : n + 1;
  while (!exists(n));
  return n;
}

// --- a trip begins -------------------------------------------------------------

void TripModel::beginTrip() {
  items_ = TripItems{};
  allowance_ = 0;
  calculation_ = AllowanceResult{};
  dayCount_ = 0;
  shortTripAccepted_.clear();
  oneDayAnswered_.clear();
  errand_ = false;
  unmarkedErrandRoute_.clear();
  overnightSeen_ = false;
  set(ti::departureDate, tripCheck::defaultDepartureDate(m_));
  view_.show(ti::departureDate);
  if (kmAccountingOff_ == 0) {
    set(ti::kmStart, numberText(tripCheck::odometerReading(m_)));
    view_.show(ti::kmStart);
  }
}

void TripModel::beginStored(const TripItems& items, const std::string& allowance) {
  items_ = items;
  allowanceField_ = allowance;
  allowance_ = number(allowance);
  dayCount_ = tripDayCount(items_[ti::departureDate], items_[ti::returnDate]);
  // The stored overnight line was on the screen when the change began.
  overnightSeen_ = dayCount_ > 1;
}

TripTimes TripModel::times() const {
  return {items_[ti::departureDate],
          items_[ti::departureTime],
          items_[ti::returnDate],
          items_[ti::returnTime],
          items_[ti::route],
          items_[ti::purpose],
          errand_};
}

// --- refusals --------------------------------------------------------------------

// Reopening a field after its notice; the final pass then stops.
FieldVerdict TripModel::refuseAt(int n, Notice notice, int reopen) {
  refused_ = true;
  if (notice != Notice::none) view_.notice(notice, reopen);
  return reopen == n ? FieldVerdict::again() : to(reopen);
}

// A date the calendar does not have: notice 17 for its month, a beep for
// anything else, and the field again.
std::optional<FieldVerdict> TripModel::impossibleDate(int n) {
  switch (dateFault(items_[n])) {
    case DateFault::none: return std::nullopt;
    case DateFault::month: return refuse(n, Notice::noSuchMonth);
    case DateFault::other: break;
  }
  view_.beep();
  return refuse(n, Notice::none);
}

// A time past 24.00 or with minutes above 59: notice 32 and the field again.
std::optional<FieldVerdict> TripModel::impossibleTime(int n) {
  if (isTimeOfDay(items_[n])) return std::nullopt;
  return refuse(n, Notice::hoursOutsideTheDay);
}

// --- the fields --------------------------------------------------------------------

FieldVerdict TripModel::departureDate() {
  std::string& date = value(ti::departureDate);
  const std::string last = tripCheck::lastReturnDate(m_);
  date = tripCheck::completedDate(date, last);
  view_.show(ti::departureDate);
  if (auto refused = impossibleDate(ti::departureDate)) return *refused;
  // A stored trip may lie before the last return; only the year counts.
  const Notice notice =
      policy_.fromStored ? tripCheck::storedDepartureDateNotice(date, m_) : tripCheck::departureDateNotice(date, m_);
  if (notice == Notice::dateBeforeLastTrip) date = tripCheck::dayAfter(last);
  if (notice == Notice::wrongYear) date = last;
  if (notice == Notice::none) return FieldVerdict::next();
  view_.show(ti::departureDate);
  return refuse(ti::departureDate, notice);
}

FieldVerdict TripModel::departureTime() {
  std::string& time = value(ti::departureTime);
  if (policy_.fromStored) {
    time = tripCheck::completedTime(trimmed(time));
    view_.show(ti::departureTime);
    return impossibleTime(ti::departureTime).value_or(FieldVerdict::next());
  }
  if (!trimmed(time).empty()) {
    time = tripCheck::completedTime(time);
    view_.show(ti::departureTime);
    if (auto refused = impossibleTime(ti::departureTime)) return *refused;
  }
  const Notice notice = tripCheck::departureTimeNotice(items_[ti::departureDate], time, m_);
  if (notice == Notice::timeMissing && items_[ti::departureDate] == tripCheck::lastReturnDate(m_))
    time = m_.lastReturnTime;
  view_.show(ti::departureTime);
  if (notice != Notice::none) return refuse(ti::departureTime, notice);
  return FieldVerdict::next();
}

void TripModel::prepareReturnDate() {
  std::string& date = value(ti::returnDate);
  const std::string& departure = items_[ti::departureDate];
  // A short date left on the way up is completed first, as leaving it would.
  if (!empty(ti::returnDate)) date = tripCheck::completedDate(date, departure);
  if (empty(ti::returnDate) || tripDayCount(departure, date) < 1) date = departure;
  view_.show(ti::returnDate);
}

FieldVerdict TripModel::returnDate() {
  std::string& date = value(ti::returnDate);
  const std::string& departure = items_[ti::departureDate];
  date = tripCheck::completedDate(date, departure);
  view_.show(ti::returnDate);
  if (auto refused = impossibleDate(ti::returnDate)) return *refused;
  const int days = tripDayCount(departure, date);
  if (days < 1) {
    date = departure;
    view_.show(ti::returnDate);
    const FieldVerdict v = refuse(ti::returnDate, Notice::returnBeforeDepartureDay);
    prepareReturnDate();
    return v;
  }
  setDayCount(days);
  return FieldVerdict::next();
}

void TripModel::setDayCount(int days) {
  const bool overnight = days > 1;
  if (!overnight) {
    for (int n = ti::costText(1); n <= ti::inputTaxCode(1); ++n) value(n).clear();
    overnightSeen_ = false;
  }
  if (overnight != (dayCount_ > 1)) {
    view_.overnightRow(overnight);
    if (overnight)
      for (int n = ti::costText(1); n <= ti::inputTaxCode(1); ++n) view_.show(n);
  }
  dayCount_ = days;
}

FieldVerdict TripModel::returnTime(bool finalPass) {
  std::string& time = value(ti::returnTime);
  if (!trimmed(time).empty()) {
    time = tripCheck::completedTime(time);
    view_.show(ti::returnTime);
    if (auto refused = impossibleTime(ti::returnTime)) return *refused;
  }
  const Notice notice = tripCheck::returnTimeNotice(items_[ti::departureTime], time, dayCount_);
  if (notice == Notice::returnBeforeDeparture || notice == Notice::returnAtDeparture) time.clear();
  view_.show(ti::returnTime);
  if (notice != Notice::none) return refuse(ti::returnTime, notice);
  if (dayCount_ == 1) {
    const std::string minimum = minimumHours(m_);
    const std::string both = items_[ti::departureTime] + time;
    if (isShortTrip(items_[ti::departureTime], time, minimum) && !(finalPass && shortTripAccepted_ == both)) {
      if (!view_.shortTripConfirmed(minimum)) return refuse(ti::returnTime, Notice::none);
      shortTripAccepted_ = both;
    }
    oneDayQuestion(finalPass);
  }
  return FieldVerdict::next();
}

void TripModel::oneDayQuestion(bool finalPass) {
  if (dayCount_ != 1) return;
  const std::string dates = items_[ti::departureDate] + items_[ti::returnDate];
  if (finalPass && oneDayAnswered_ == dates) return;
  multiDay_ = view_.multiDayChosen();
  oneDayAnswered_ = dates;
}

FieldVerdict TripModel::kmStart(bool finalPass) {
  std::string& km = value(ti::kmStart);
  const Notice notice = policy_.fromStored ? Notice::none : tripCheck::kmStartNotice(km, m_);
  if (notice == Notice::none) return FieldVerdict::next();
  km = numberText(tripCheck::odometerReading(m_));
  view_.show(ti::kmStart);
  const FieldVerdict v = refuse(ti::kmStart, notice);
  // Back through the one-day question to this field.
  if (!finalPass) oneDayQuestion(false);
  return v;
}

void TripModel::prepareKmEnd() {
  const float start = number(items_[ti::kmStart]), driven = number(items_[ti::kmDriven]);
  if (driven != 0 && start != number(items_[ti::kmEnd]) - driven) set(ti::kmEnd, numberText(start + driven));
  if (number(items_[ti::kmEnd]) <= start) value(ti::kmEnd).clear();
  view_.show(ti::kmEnd);
}

FieldVerdict TripModel::kmEnd(FieldExit exit) {
  if (exit == FieldExit::up) {
    oneDayQuestion(false);
    return to(ti::kmStart);
  }
  const float start = number(items_[ti::kmStart]);
  if (!empty(ti::kmEnd)) {
    if (number(items_[ti::kmEnd]) < start) return refuse(ti::kmEnd, Notice::negativeKm);
    set(ti::kmDriven, numberText(number(items_[ti::kmEnd]) - start));
    view_.show(ti::kmDriven);
  }
  if (number(items_[ti::kmEnd]) <= start) value(ti::kmEnd).clear();
  view_.show(ti::kmEnd);
  return FieldVerdict::next();
}

FieldVerdict TripModel::kmDriven() {
  const float start = number(items_[ti::kmStart]);
  const float driven = number(items_[ti::kmDriven]);
  // An odometer shows six digits, and the record keeps six: a km end past
  // 999999 is a typing error, never stored cut to a tenth.
  if (start + driven > MaxOdometer) {
    view_.beep();
    return refuse(ti::kmDriven, Notice::none);
  }
  if (empty(ti::kmEnd) && !empty(ti::kmDriven)) set(ti::kmEnd, numberText(start + driven));
  if (driven < 0) return refuseAt(ti::kmDriven, Notice::negativeKm, ti::kmEnd);
  if (start != number(items_[ti::kmEnd]) - driven) set(ti::kmEnd, numberText(start + driven));
  view_.show(ti::kmEnd);
  if (number(items_[ti::kmEnd]) == start) {
    set(ti::kmDriven, "0");
    view_.show(ti::kmDriven);
  }
  if (driven > 0 && !policy_.fromStored)
    view_.showPrivateShare(tripCheck::privateShare(m_, items_[ti::kmStart], items_[ti::kmDriven]));
  return FieldVerdict::next();
}

FieldVerdict TripModel::route() {
  if (empty(ti::route)) return refuse(ti::route, Notice::routeMissing);
  const std::string& route = items_[ti::route];
  if (isErrand(route)) {
    errand_ = true;
  } else if (trimmed(route) != unmarkedErrandRoute_) {
    errand_ = false;
    unmarkedErrandRoute_.clear();
  }
  return FieldVerdict::next();
}

FieldVerdict TripModel::purpose() {
  if (empty(ti::purpose)) return refuse(ti::purpose, Notice::purposeMissing);
  if (policy_.calculatesAllowance) calculateAllowance();
  return FieldVerdict::next();
}

void TripModel::calculateAllowance() {
  view_.clearAllowance();
  calculation_ = AllowanceResult{};
  allowance_ = 0;
  if (isOfficeDay(items_[ti::purpose])) return;
  calculation_ = computeAllowance(times(), m_, dayCount_, multiDay_);
  // The errand stays one whether the marker shows or not: a later
  // calculation with longer times pays it and puts the marker back.
  if (calculation_.routeWithoutMarker) {
    set(ti::route, *calculation_.routeWithoutMarker);
    unmarkedErrandRoute_ = trimmed(items_[ti::route]);
    view_.show(ti::route);
  }
  if (calculation_.routeWithMarker) {
    set(ti::route, *calculation_.routeWithMarker);
    unmarkedErrandRoute_.clear();
    view_.show(ti::route);
  }
  allowance_ = calculation_.total;
  view_.showAllowance(calculation_);
}

FieldVerdict TripModel::overnightLine(int n) {
  if (n == ti::costText(1)) {
    const bool flat = isOvernightFlat(items_[n]);
    // An emptied text takes its amount and code with it, as on the other
    // lines.
    if (empty(n) || (flat && policy_.overnightFlatFixed)) {
      set(ti::costAmount(1), flat ? numberText(overnightFlatAmount(m_, dayCount_)) : "");
      set(ti::inputTaxCode(1), flat ? "3" : "");
      view_.show(ti::costAmount(1));
      if (flat) {
        view_.show(ti::inputTaxCode(1));
        view_.showRate(ti::inputTaxCode(1));
      } else {
        view_.clearRate(ti::inputTaxCode(1));
      }
      return to(ti::costText(2));
    }
    // The flat text of a change brings the flat amount to be overtyped.
    if (flat) {
      set(ti::costAmount(1), numberText(overnightFlatAmount(m_, dayCount_)));
      view_.show(ti::costAmount(1));
    }
    return FieldVerdict::next();
  }
  if (n == ti::costAmount(1)) view_.show(n);
  if (n == ti::inputTaxCode(1)) leaveCode(n);
  return FieldVerdict::next();
}

FieldVerdict TripModel::costLine(int n) {
  const int k = costLineOf(n);
  if (isCostText(n)) {
    if (!empty(n)) return FieldVerdict::next();
    value(ti::costAmount(k)).clear();
    value(ti::inputTaxCode(k)).clear();
    view_.show(ti::costAmount(k));
    view_.clearRate(ti::inputTaxCode(k));
    return to(ti::extraText1);
  }
  if (n == ti::costAmount(k)) {
    if (tripCheck::costAmountTooHigh(items_[n])) return refuse(n, Notice::none);
    view_.show(n);
    return FieldVerdict::next();
  }
  leaveCode(n);
  return FieldVerdict::next();
}

// A code left: the rate it stands for shown beside it; where the items hold
// the record's rate texts, the code becomes that rate first.
void TripModel::leaveCode(int n) {
  if (policy_.codesHoldRates)
    rateOfCode(n);
  else
    view_.showRate(n);
}

FieldVerdict TripModel::extraText1(FieldExit exit) {
  if (!empty(ti::extraText1)) return to(ti::extraText2);
  if (exit == FieldExit::enter) return last() == AllowanceItem ? to(AllowanceItem) : FieldVerdict::done();
  return to(ti::departureDate);
}

// The record keeps the amount in seven characters, written as the shortest
// text of its number: one that needs more is refused, never stored cut.
FieldVerdict TripModel::allowanceField(FieldExit exit) {
  const float amount = number(allowanceField_);
  const std::string stored = numberText(amount);
  if (stored.size() > TripRecordAllowanceWidth) {
    view_.beep();
    return FieldVerdict::again();
  }
  allowanceField_ = stored;
  allowance_ = number(stored);
  view_.show(AllowanceItem);
  return exit == FieldExit::down ? to(ti::departureDate) : FieldVerdict::next();
}

// --- the walk through the form ---------------------------------------------------

void TripModel::arrive(int n, bool finalPass) {
  if (n == ti::returnDate) prepareReturnDate();
  if (n == ti::kmStart && !policy_.fromStored && tripCheck::kmStartNotice(items_[n], m_) != Notice::none) {
    set(n, numberText(tripCheck::odometerReading(m_)));
    view_.show(n);
  }
  if (n == ti::kmEnd) prepareKmEnd();
  // A user coming to the empty overnight line gets the flat amount offered,
  // and so does a trip that became a longer one without the user passing
  // the line since; a line the user left empty stays so.
  if (n == ti::costText(1) && empty(n) && (!finalPass || !overnightSeen_)) {
    set(n, tripText::overnightFlatText());
    // Where the code is edited, it starts as the flat rate's.
    if (!policy_.overnightFlatFixed && empty(ti::inputTaxCode(1))) set(ti::inputTaxCode(1), "3");
    view_.show(n);
  }
  if (n == ti::costText(1)) overnightSeen_ = true;
  if (n == ti::inputTaxCode(1) && trimmed(items_[n]) == "3" &&
      (policy_.overnightFlatFixed || !isOvernightFlat(items_[ti::costText(1)]))) {
    set(n, "0");
    view_.show(n);
  }
  if (policy_.codesHoldRates && n == ti::inputTaxCode(1)) overnightRateOnArrival_ = items_[n];
  if (policy_.codesHoldRates && n > ti::inputTaxCode(1) && isCostItem(n) && n == ti::inputTaxCode(costLineOf(n)))
    codeOfStoredRate(n);
  // A stored date, time or number that no one could have typed (a damaged
  // record) is not offered for editing: the field opens empty and its checks
  // treat it as any empty input.
  if (policy_.fromStored) {
    const FieldType type = policy_.fields[static_cast<size_t>(n - 1)].type;
    if (type != FieldType::text && !field::couldHold(type, value(n))) {
      value(n).clear();
      view_.show(n);
    }
  }
}

void TripModel::codeOfStoredRate(int n) {
  set(n, codeOfRate(inputTaxRatesOf(m_), items_[n]));
  view_.show(n);
}

// Codes 1 and 2 (and 3 on the overnight line) become the rate in force; an
// overnight rate left as it was opened stays the stored one.
void TripModel::rateOfCode(int n) {
  std::string& v = value(n);
  const int line = costLineOf(n);
  if (auto rate = ::rateOfCode(inputTaxRatesOf(m_), line, v))
    v = *rate;
  else if (!(line == 1 && trimmed(v) == trimmed(overnightRateOnArrival_)))
    v = "0";
  view_.showRate(n);
}

FieldVerdict TripModel::check(int n, FieldExit exit, bool finalPass) {
  refused_ = false;
  if (n == ti::kmEnd) return kmEnd(exit);
  if (exit == FieldExit::up) return to(previous(n));
  if (isCostItem(n)) return costLineOf(n) == 1 ? overnightLine(n) : costLine(n);
  if (n == ti::extraText2 && last() == AllowanceItem)
    return exit == FieldExit::down ? to(ti::departureDate) : to(AllowanceItem);
  if (n == AllowanceItem) return allowanceField(exit);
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

// Every check says where to go on; a plain move on goes to the next field
// this trip has, ENTER on the last field to the question.
FieldVerdict TripModel::leave(int n, FieldExit exit, bool finalPass) {
  const FieldVerdict v = check(n, exit, finalPass);
  if (v.kind != FieldVerdict::moveOn || (n == last() && exit == FieldExit::enter)) return v;
  return to(exit == FieldExit::up ? previous(n) : following(n));
}

// Cursor up and the wrap from the departure date can bring the form to the
// question past fields whose checks never saw their present values. The
// allowance is calculated again on the way, at the purpose.
std::optional<int> TripModel::finalCheck() {
  for (int n = 1; n <= last(); ++n) {
    if (!exists(n)) continue;
    arrive(n, true);
    const FieldVerdict v = check(n, FieldExit::enter, true);
    if (!refused_) continue;
    if (v.kind == FieldVerdict::editAgain) return n - 1;
    return v.field;
  }
  // A change keeps the stored lines after an empty one.
  if (!policy_.fromStored) clearUnreachableCostLines();
  return std::nullopt;
}

// What no field can reach any more is not stored: the cost lines after the
// first empty text.
void TripModel::clearUnreachableCostLines() {
  for (int k = 2; k <= ti::CostLineCount; ++k) {
    if (exists(ti::costText(k))) continue;
    for (int n = ti::costText(k); n <= ti::inputTaxCode(k); ++n) {
      value(n).clear();
      view_.show(n);
    }
    view_.showRate(ti::inputTaxCode(k));
  }
}
