/*
 * Judges typed trip values against the master data without changing either. Dates and times are
 * measured against the last return, km against the odometer reading summed from the counters. Each
 * notice function returns the first rule broken, so the order of its tests decides what the user
 * is told.
 */
#include "trips/trip_checks.h"

#include "trips/allowance.h"
#include "ui/field_text.h"
#include "util/dates.h"
#include "util/textnum.h"

namespace tripCheck {

namespace {

constexpr size_t DateLength = 8;

std::string lastTwo(std::string_view s) { return std::string(s.size() < 2 ? s : s.substr(s.size() - 2)); }
std::string workingYear(const MasterData& m) { return lastTwo(field::trimmed(m[item::currentYear])); }
// A time is read as a plain number, "08.30" as 8.3: good for ordering times with two-digit
// minutes, not for computing durations.
double hours(std::string_view time) { return textToNumber(time); }

}  // namespace

std::string completed(std::string_view typed, std::string_view model) {
  if (typed.size() >= model.size()) return std::string(typed);
  return std::string(typed) + std::string(model.substr(typed.size()));
}

std::string completedTime(std::string_view typed) { return completed(typed, "00.00"); }

std::string completedDate(std::string_view typed, std::string_view model) {
  return typed.size() >= DateLength ? std::string(typed) : completed(typed, model);
}

std::string lastReturnDate(const MasterData& m) {
  const std::string date = field::trimmed(m.lastReturnDate);
  // Only the six-character form gets a year: "30.12." in working year 1991 becomes "30.12.91"; an
  // empty date stays empty.
  return date.size() == 6 ? date + workingYear(m) : date;
}

std::string dayAfter(std::string_view date) { return DateOfDayNumber(DayNumber(date) + 1); }

std::string defaultDepartureDate(const MasterData& m) {
  const std::string last = lastReturnDate(m);
  const std::string next = dayAfter(last);
  return lastTwo(next) == workingYear(m) ? next : last;
}

Notice departureDateNotice(std::string_view date, const MasterData& m) {
  // The day count includes both ends, so leaving on the day of the last return gives 1 and passes;
  // departureTimeNotice then compares the times.
  if (tripDayCount(lastReturnDate(m), date) < 1) return Notice::dateBeforeLastTrip;
  if (lastTwo(date) != workingYear(m)) return Notice::wrongYear;
  return Notice::none;
}

Notice storedDepartureDateNotice(std::string_view date, const MasterData& m) {
  return lastTwo(date) != workingYear(m) ? Notice::wrongYear : Notice::none;
}

Notice departureTimeNotice(std::string_view date, std::string_view time, const MasterData& m) {
  if (field::trimmed(time).empty()) return Notice::timeMissing;
  // The dates are compared as text, so the date must already be completed to the form
  // lastReturnDate gives.
  if (date == lastReturnDate(m) && hours(time) <= hours(m.lastReturnTime)) return Notice::timeBeforeLastReturn;
  return Notice::none;
}

Notice returnTimeNotice(std::string_view departureTime, std::string_view returnTime, int dayCount) {
  if (field::trimmed(returnTime).empty()) return Notice::timeMissing;
  if (dayCount != 1) return Notice::none;
  if (hours(returnTime) == hours(departureTime)) return Notice::returnAtDeparture;
  if (hours(returnTime) < hours(departureTime)) return Notice::returnBeforeDeparture;
  return Notice::none;
}

float odometerReading(const MasterData& m) {
  return static_cast<float>(textToNumber(m[item::takeoverKm])) + m.km.businessKmCurrent + m.km.privateKmCurrent;
}

Notice kmStartNotice(std::string_view kmStart, const MasterData& m) {
  // The typed value is narrowed to float like the sum, so that rounding alone does not make equal
  // readings differ.
  return static_cast<float>(textToNumber(kmStart)) < odometerReading(m) ? Notice::kmStartBelowLastEnd : Notice::none;
}

PrivateShare privateShare(const MasterData& m, std::string_view kmStart, std::string_view kmDriven) {
  const KmCounters& km = m.km;
  // Km between the last reading and this start count as private: reading 1000, start 1050 and 100
  // driven add 50 to the private km and 150 to the total.
  const float sinceLastTrip = static_cast<float>(textToNumber(kmStart)) - odometerReading(m);
  PrivateShare share;
  share.totalKm = km.businessKmEarlier + km.privateKmEarlier + km.businessKmCurrent + km.privateKmCurrent +
                  sinceLastTrip + static_cast<float>(textToNumber(kmDriven));
  share.privateKm = km.privateKmEarlier + km.privateKmCurrent + sinceLastTrip;
  // With no km at all the share is 0, which avoids dividing by zero.
  share.percent = share.totalKm == 0 ? 0 : share.privateKm * 100 / share.totalKm;
  return share;
}

bool costAmountTooHigh(std::string_view amount) { return textToNumber(amount) > 9999.99; }

}  // namespace tripCheck
