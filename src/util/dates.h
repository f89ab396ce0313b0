#pragma once
// Dates are texts dd.mm.yy (two-digit year); day 1 is 01.01.80.
#include <optional>
#include <string>
#include <string_view>

// Serial day number of a date dd.mm.yy or dd.mm.yyyy; every year divisible
// by 4 is a leap year. Never fails: a month outside 1-12 is read as the
// nearest of 1 and 13 in the table of days before each month.
int DayNumber(std::string_view date);

// The date dd.mm.yy whose DayNumber is k.
std::string DateOfDayNumber(int k);

// 0 = Sunday … 6 = Saturday, for a real calendar date dd.mm.yy (or dd.mm.yyyy).
// Years 80-99 are 1980-1999, years 00-79 are 2000-2079.
std::optional<int> weekdayOf(std::string_view date);

// What keeps a typed text dd.mm.yy from being a date: nothing, its month
// (not 01-12), or anything else (a day the month does not have, 29.02. in a
// year not divisible by 4, a character out of place).
enum class DateFault { none, month, other };
DateFault dateFault(std::string_view date);

// A time of day hh.mm from 00.00 to 24.00, minutes 00-59; the hour may have
// a blank for its leading zero (" 9.30", as the higher-allowance offer
// writes it).
bool isTimeOfDay(std::string_view time);

// The German weekday name padded to 10 characters ("Sonntag   ").
const char* weekdayName(int weekday);
