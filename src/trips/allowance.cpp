/*
 * Works out a trip's allowance from its texts and the master data. computeAllowance first has
 * durations turn the times into hours, then takes one of two paths: errand checks the hours
 * against a single minimum and pays a fixed amount, while tableLookup searches the table rows.
 * Both write into the same AllowanceResult, which higherAllowanceOffer reads afterwards to find
 * the next row up.
 */
#include "trips/allowance.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "util/cp437.h"
#include "util/dates.h"
#include "util/number_formatter.h"
#include "util/textnum.h"

namespace {

constexpr std::string_view ErrandMarker = "DIENSTGANG";
constexpr size_t RouteWidth = 60, ErrandMarkerFrom = 50;  // characters 51-60
constexpr int Rows = 5;
constexpr int DaysPerCentury = 100 * 365 + 25;

// An hours value in exact hundredths: differences of hours values are taken
// on these, so 13.00 - 8.00 is 5 and not a hair above or below it.
long hundredths(std::string_view hours) { return std::lround(textToNumber(hours) * 100.0); }

// Hours bounds are read as float because the durations are floats too; against a double, a
// duration equal to a bound such as 8.30 could miss it.
float amountOf(const MasterData& m, int n) { return textToFloat(m[n]); }
double decimalAmount(const MasterData& m, int n) { return textToNumber(m[n]); }

// Both bounds belong to the row, so a duration on a bound that two rows share matches both;
// tableLookup then keeps the later row.
bool rowMatches(const MasterData& m, int row, float hours) {
  return amountOf(m, item::fromHours(row)) <= hours && hours <= amountOf(m, item::toHours(row));
}

// A time of day as the six digits hhmmss.
std::string sixDigits(std::string_view time) {
  // Going through the number turns " 8.30" into 083000, and the equal widths let timeDifference
  // compare times as strings.
  const long h = hundredths(time);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02ld%02ld00", h / 100 % 100, h % 100);
  return buf;
}

int digitsAt(const std::string& s, size_t at) { return (s[at] - '0') * 10 + (s[at + 1] - '0'); }

// The year of a date dd.mm.yy, or -1 for a date of another form.
int twoDigitYear(std::string_view date) {
  if (date.size() != 8 || !std::isdigit(static_cast<unsigned char>(date[6])) ||
      !std::isdigit(static_cast<unsigned char>(date[7])))
    return -1;
  return (date[6] - '0') * 10 + (date[7] - '0');
}

}  // namespace

bool isErrand(std::string_view route) { return route.ends_with(ErrandMarker); }

std::string withErrandMarker(std::string_view route) {
  std::string marked(route.substr(0, std::min(route.size(), ErrandMarkerFrom)));
  marked.resize(ErrandMarkerFrom, ' ');
  return marked + std::string(ErrandMarker);
}

std::string timeDifference(std::string_view a, std::string_view b) {
  std::string later = sixDigits(a), earlier = sixDigits(b);
  // The swap makes the order of the arguments irrelevant: for 08.45 and 17.10 the minutes 10 - 45
  // = -35 borrow to 25 and the hours become 9 - 1 = 8, so "08.25".
  if (later < earlier) std::swap(later, earlier);
  const int seconds = digitsAt(later, 4) - digitsAt(earlier, 4);
  int minutes = digitsAt(later, 2) - digitsAt(earlier, 2);
  int hours = digitsAt(later, 0) - digitsAt(earlier, 0);
  // The result shows no seconds: of them only the borrow counts.
  if (seconds < 0) minutes -= 1;
  if (minutes < 0) minutes += 60, hours -= 1;
  if (hours < 0) hours += 24;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d.%02d", hours, minutes);
  return buf;
}

int tripDayCount(std::string_view departureDate, std::string_view returnDate) {
  int days = DayNumber(returnDate) - DayNumber(departureDate) + 1;
  // DayNumber reads every two-digit year as 19yy; its calendar (every fourth
  // year a leap year) repeats each century, so within a century 20yy counts
  // alike. Only a trip over 31.12.99 needs the return year in the century
  // nearest to the departure year.
  const int from = twoDigitYear(departureDate), to = twoDigitYear(returnDate);
  if (from >= 0 && to >= 0) {
    // 31.12.99 to 01.01.00 first counts -36523 days; adding 36525 gives 2.
    if (from - to > 50) days += DaysPerCentury;
    if (to - from > 50) days -= DaysPerCentury;
  }
  return days;
}

std::string minimumHours(const MasterData& master) {
  for (int row = Rows; row >= 1; --row) {
    if (textToNumber(master[item::oneDayAmount(row)]) != 0 || textToNumber(master[item::multiDayAmount(row)]) != 0)
      continue;
    std::string hours;
    for (char c : master[item::toHours(row)])
      if (c != ' ') hours += c;
    return hours;
  }
  return {};
}

bool isShortTrip(std::string_view departureTime, std::string_view returnTime, std::string_view minimum) {
  // There is no borrow of sixty minutes here, unlike in timeDifference: 08.45 to 13.30 counts as
  // 485 hundredths, short against a minimum of 5.00.
  return hundredths(returnTime) - hundredths(departureTime) <= hundredths(minimum);
}

namespace {

void durations(const TripTimes& trip, AllowanceResult& r) {
  if (r.dayCount == 1) {
    r.firstDayText = timeDifference(trip.returnTime, trip.departureTime);
  } else {
    // The first day runs to midnight and the last one from midnight: leaving at 15.20 and
    // returning at 09.10 gives 08.40 and 09.10.
    r.firstDayText = timeDifference("24.00", trip.departureTime);
    r.lastDayText = timeDifference(trip.returnTime, "00.00");
    r.lastDayHours = textToFloat(r.lastDayText);
    r.middleDays = r.dayCount >= 3 ? r.dayCount - 2 : 0;
  }
  r.firstDayHours = textToFloat(r.firstDayText);
}

void errand(const TripTimes& trip, const MasterData& master, AllowanceResult& r) {
  r.basis = AllowanceBasis::errand;
  const float minHours = amountOf(master, item::dienstgangMinHours);
  // One long enough day suffices, and the day count does not multiply the amount.
  if (r.firstDayHours >= minHours || r.lastDayHours >= minHours) {
    r.total = amountOf(master, item::dienstgangAmount);
    if (!isErrand(trip.route)) r.routeWithMarker = withErrandMarker(trip.route);
    return;
  }
  // Below the minimum the total stays 0. A route shorter than 60 characters is left alone, since
  // its marker does not fill characters 51-60.
  if (isErrand(trip.route) && trip.route.size() == RouteWidth) {
    std::string route = trip.route;
    route.replace(ErrandMarkerFrom, ErrandMarker.size(), ErrandMarker.size(), ' ');
    r.routeWithoutMarker = route;
  }
}

void tableLookup(const MasterData& master, AllowanceResult& r) {
  r.basis = AllowanceBasis::table;
  for (int row = 1; row <= Rows; ++row) {
    const double oneDay = decimalAmount(master, item::oneDayAmount(row));
    const double multiDay = decimalAmount(master, item::multiDayAmount(row));
    if (r.dayCount == 1) {
      if (!rowMatches(master, row, r.firstDayHours)) continue;
      // The loop runs on after a match, so a later matching row overwrites the amount and the row
      // together.
      r.firstDayAmount = r.multiDay ? multiDay : oneDay;
      r.appliedRow = AppliedRow{row, r.multiDay ? AllowanceColumn::multiDay : AllowanceColumn::oneDay};
      continue;
    }
    if (rowMatches(master, row, r.firstDayHours)) r.firstDayAmount = multiDay;
    // On longer trips the last day alone sets appliedRow, because the offer moves only the return
    // time.
    if (rowMatches(master, row, r.lastDayHours)) {
      r.lastDayAmount = multiDay;
      r.appliedRow = AppliedRow{row, AllowanceColumn::multiDay};
    }
  }
  // Middle days earn the multi-day amount of row 5 without a search: a four-day trip has two, so
  // 40 would give 80.
  if (r.dayCount > 1) r.middleAmount = decimalAmount(master, item::multiDayAmount(Rows)) * r.middleDays;
}

}  // namespace

AllowanceResult computeAllowance(const TripTimes& trip, const MasterData& master, int dayCount, bool multiDayFlag) {
  AllowanceResult r;
  r.dayCount = dayCount;
  // These trips return with basis none and no hours filled in; past this line dayCount is at least
  // 1, as durations expects.
  if (dayCount < 1 || isCommute(trip.purpose) || isOfficeDay(trip.purpose)) return r;
  r.multiDay = dayCount == 1 && multiDayFlag;
  durations(trip, r);
  if (trip.errand || isErrand(trip.route)) {
    errand(trip, master, r);
    return r;
  }
  tableLookup(master, r);
  r.total = static_cast<float>(r.firstDayAmount + r.middleAmount + r.lastDayAmount);
  return r;
}

float overnightFlatAmount(const MasterData& master, int dayCount) {
  const int nights = dayCount > 1 ? dayCount - 1 : 0;
  return static_cast<float>(decimalAmount(master, item::overnightAllowance) * nights);
}

std::optional<HigherAllowance> higherAllowanceOffer(const TripTimes& trip, const MasterData& master,
                                                    const AllowanceResult& result) {
  if (result.basis != AllowanceBasis::table || result.dayCount < 1 || !result.appliedRow) return std::nullopt;
  if (isCommute(trip.purpose) || trip.errand || isErrand(trip.route)) return std::nullopt;
  const AppliedRow applied = *result.appliedRow;
  if (applied.row >= Rows) return std::nullopt;
  const int next = applied.row + 1;
  const std::string& nextFrom = master[item::fromHours(next)];

  long newTime = 0;  // hundredths
  double allowance = 0;
  if (result.dayCount == 1) {
    const long missing = hundredths(nextFrom) - hundredths(result.firstDayText);
    // h becomes the first whole number of hours greater than the gap, capped at 12. With 06.30
    // travelled and the next row from 8.00, 170 are missing, h is 2 and a return at 14.30 moves to
    // 16.30.
    int h = 1;
    while (h < 12 && h * 100L <= missing) ++h;
    newTime = hundredths(trip.returnTime) + h * 100L;
    allowance = decimalAmount(
        master, applied.column == AllowanceColumn::oneDay ? item::oneDayAmount(next) : item::multiDayAmount(next));
  } else {
    // The last day starts at 00.00, so its duration is also the return time: a next row from 08.00
    // gives h = 9, a return at 9.00.
    const long h = static_cast<long>(textToNumber(std::string_view(nextFrom).substr(0, 2))) + 1;
    newTime = h * 100;
    allowance = result.firstDayAmount + result.middleAmount + decimalAmount(master, item::multiDayAmount(next));
  }
  if (newTime > 2400) return std::nullopt;
  return HigherAllowance{NumberFormatter("##.##", static_cast<double>(newTime) / 100.0), static_cast<float>(allowance)};
}
