/*
 * Converts between date texts and a running day count, and judges typed dates, times and weekdays.
 * DayNumber and DateOfDayNumber share yearStart and DaysBefore, so both must keep one leap rule:
 * every fourth year. DayNumber takes its text unchecked, whereas weekdayOf and dateFault test
 * characters before computing with them.
 */
#include "util/dates.h"

#include <algorithm>
#include <cstdio>

#include "util/textnum.h"

namespace {

// Days before month m in a common year, indexed from 1; entry 13 serves months above 12, which
// DayNumber clamps to it.
constexpr int DaysBefore[14] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

int wholeNumber(std::string_view s) { return static_cast<int>(textToNumber(s)); }

std::string_view part(std::string_view s, size_t from, size_t len = std::string_view::npos) {
  // substr would throw for a start beyond the end; a short date gives an empty part instead, which
  // reads as 0.
  return from < s.size() ? s.substr(from, len) : std::string_view{};
}

// Day number of the last day before 01.01. of year y (y counted from 1900).
int yearStart(int y) {
  int n = (y - 80) * 365;
  // Leap days since 1980: 81 gives (81-77)/4 = 1, for 29.02.80. Before 1980 the division truncates
  // toward zero, so 77 to 79 give 0 and 76 gives -1.
  return n + (y >= 80 ? (y - 77) / 4 : (y - 80) / 4);
}

bool leap(int y) { return y % 4 == 0; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }
int twoDigits(std::string_view s, size_t at) { return (s[at] - '0') * 10 + (s[at + 1] - '0'); }

constexpr int DaysInMonth[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int floorMod(int a, int b) { return ((a % b) + b) % b; }

}  // namespace

int DayNumber(std::string_view date) {
  int y = wholeNumber(part(date, 6));
  if (y >= 1900) y -= 1900;
  int d = wholeNumber(part(date, 0, 2));
  int m = wholeNumber(part(date, 3, 2));
  // 01.03.84: 1461 for the years, 59 for the months, 1 for the day, and the leap day below makes
  // 1522.
  int n = yearStart(y) + DaysBefore[std::clamp(m, 1, 13)] + d;
  if (leap(y) && m > 2) n += 1;
  return n;
}

std::string DateOfDayNumber(int k) {
  int y = 80;
  while (k <= yearStart(y)) --y;
  while (k > yearStart(y + 1)) ++y;
  int dayOfYear = k - yearStart(y);
  int m = 1;
  while (m < 12) {
    // Last day of month m within the year; February's end already holds the leap day, so day 60 of
    // 1980 becomes 29.02.
    int end = DaysBefore[m + 1] + (leap(y) && m + 1 > 2 ? 1 : 0);
    if (dayOfYear <= end) break;
    ++m;
  }
  int d = dayOfYear - DaysBefore[m] - (leap(y) && m > 2 ? 1 : 0);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%02d", d, m, floorMod(y, 100));
  return buf;
}

std::optional<int> weekdayOf(std::string_view date) {
  if (date.size() != 8 && date.size() != 10) return std::nullopt;
  if (date[2] != '.' || date[5] != '.') return std::nullopt;
  for (size_t i = 0; i < date.size(); ++i)
    if (i != 2 && i != 5 && (date[i] < '0' || date[i] > '9')) return std::nullopt;
  int d = wholeNumber(date.substr(0, 2));
  int m = wholeNumber(date.substr(3, 2));
  int y = wholeNumber(date.substr(6));
  if (date.size() == 8) y += y >= 80 ? 1900 : 2000;
  if (y < 1980 || y > 2079 || m < 1 || m > 12 || d < 1) return std::nullopt;
  bool isLeap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (d > DaysInMonth[m] + (m == 2 && isLeap ? 1 : 0)) return std::nullopt;
  // Zeller-style count from a known Sunday: Sakamoto's method.
  static constexpr int T[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count to the year before, so that a leap day falls at the end of its
  // year.
  int yy = m < 3 ? y - 1 : y;
  return (yy + yy / 4 - yy / 100 + yy / 400 + T[m - 1] + d) % 7;
}

DateFault dateFault(std::string_view date) {
  if (date.size() != 8) return DateFault::other;
  // The month is judged before the separators and the day, so 32.13.99 reports the month.
  if (!isDigit(date[3]) || !isDigit(date[4])) return DateFault::month;
  const int m = twoDigits(date, 3);
  if (m < 1 || m > 12) return DateFault::month;
  if (date[2] != '.' || date[5] != '.') return DateFault::other;
  for (size_t i : {0, 1, 6, 7})
    if (!isDigit(date[i])) return DateFault::other;
  const int d = twoDigits(date, 0);
  const int length = DaysInMonth[m] + (m == 2 && leap(twoDigits(date, 6)) ? 1 : 0);
  return d >= 1 && d <= length ? DateFault::none : DateFault::other;
}

bool isTimeOfDay(std::string_view time) {
  if (time.size() != 5 || time[2] != '.') return false;
  if (!(isDigit(time[0]) || time[0] == ' ') || !isDigit(time[1]) || !isDigit(time[3]) || !isDigit(time[4]))
    return false;
  const int h = (time[0] == ' ' ? 0 : time[0] - '0') * 10 + (time[1] - '0');
  const int m = twoDigits(time, 3);
  return m <= 59 && (h < 24 || (h == 24 && m == 0));
}

const char* weekdayName(int weekday) {
  static constexpr const char* Names[7] = {"Sonntag   ", "Montag    ", "Dienstag  ", "Mittwoch  ",
                                           "Donnerstag", "Freitag   ", "Samstag   "};
  // floorMod keeps the index within 0-6 for negative numbers too: -1 gives Samstag.
  return Names[floorMod(weekday, 7)];
}
