#pragma once
// The notices of the input checks, each by its name. The numbers are the
// notices' own: the texts are kept under them, and the tests and the
// program's users know them so.
#include <string_view>

#include "util/currency.h"

enum class Notice : int {
  none = 0,
  returnBeforeDepartureDay = 1,
  negativeKm = 2,
  fewerThan20Km = 4,
  returnBeforeDeparture = 5,
  returnAtDeparture = 6,
  timeMissing = 7,
  underFiveHours = 11,
  kmStartBelowLastEnd = 12,
  wrongYear = 14,
  timeBeforeLastReturn = 15,
  masterDataIncomplete = 16,
  noSuchMonth = 17,
  yearNotYet = 18,
  yearBelowEarlier = 19,
  yearNotFourDigits = 20,
  toMonthNotAfterFrom = 21,
  taxRateTooHigh = 22,
  amountTooHigh = 23,
  taxRateMissing = 24,
  dateBeforeLastTrip = 25,
  routeMissing = 26,
  purposeMissing = 27,
  differentYears = 28,
  allowanceHoursMissing = 29,
  oneDayAllowanceMissing = 30,
  multiDayAllowanceMissing = 31,
  hoursOutsideTheDay = 32,
  toHoursNotAboveFrom = 33,
  fromHoursNotAboveLastTo = 34,
  allowanceNotAboveLast = 35,
};

// Its text (UTF-8), a sum named in the currency given; empty for none.
std::string_view noticeText(Notice notice, Currency currency = Currency::DM);
