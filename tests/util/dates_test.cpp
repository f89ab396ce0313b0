/*
 * Checks the date calculations with tables of known results: day numbers and their inverse,
 * weekdays, and the tests for typed dates and times. The day number accepts malformed dates and
 * still gives a result, whereas weekdayOf and dateFault reject them.
 */
#include "util/dates.h"

#include <gtest/gtest.h>

// Day 1 is 01.01.80, so earlier dates are zero or negative. 01.03.80 is 31 + 29 + 1 = 61. The year
// 00 counts as 1900 here, while the weekday table below takes it as 2000.
TEST(DayNumber, Table) {
  struct Case {
    const char* date;
    int day;
  } cases[] = {
      {"01.01.80", 1},    {"31.12.79", 0},    {"31.12.78", -365},  {"01.03.80", 61},
      {"01.03.1980", 61}, {"29.02.80", 60},   {"01.01.81", 367},   {"31.12.89", 3653},
      {"01.01.90", 3654}, {"01.03.79", -305}, {"01.01.76", -1460}, {"15.06.00", -29053},
  };
  for (const auto& c : cases) EXPECT_EQ(DayNumber(c.date), c.day) << c.date;
}

TEST(DayNumber, MonthOutsideTheYearDoesNotFail) {
  // Typed out of order, a month such as 19 or 00 reaches the calculation.
  EXPECT_EQ(DayNumber("01.13.89"), DayNumber("01.01.90") + 0);
  // Every month above 12 tried here counts as 13, the start of the next year: both dates give
  // 3654.
  EXPECT_EQ(DayNumber("01.19.89"), DayNumber("01.13.89"));
  // Month 00 counts as January.
  EXPECT_EQ(DayNumber("05.00.89"), DayNumber("05.01.89"));
  EXPECT_EQ(DayNumber(""), DayNumber("00.00.00"));
}

TEST(DateOfDayNumber, InvertsDayNumberAcrossYearsAndLeapDays) {
  for (int k = -800; k <= DayNumber("31.12.99"); ++k) {  // within one century
    std::string date = DateOfDayNumber(k);
    // ASSERT stops at the first mismatch instead of reporting thousands.
    ASSERT_EQ(DayNumber(date), k) << date;
  }
  EXPECT_EQ(DateOfDayNumber(1), "01.01.80");
  EXPECT_EQ(DateOfDayNumber(0), "31.12.79");
  EXPECT_EQ(DateOfDayNumber(-365), "31.12.78");
  EXPECT_EQ(DateOfDayNumber(DayNumber("28.02.88") + 1), "29.02.88");
  EXPECT_EQ(DateOfDayNumber(DayNumber("31.12.89") + 1), "01.01.90");
}

// Days and months need two digits each, so "1.1.89" has no weekday.
TEST(Weekday, Table) {
  struct Case {
    const char* date;
    int weekday;  // 0 Sunday, -1 none
  } cases[] = {
      {"01.01.89", 0},  {"01.01.80", 2},   {"31.12.99", 5},  {"29.02.88", 1},  {"20.12.26", 0},
      {"29.02.00", 2},  {"01.01.2026", 4}, {"30.02.89", -1}, {"29.02.89", -1}, {"32.01.89", -1},
      {"01.13.89", -1}, {"", -1},          {"1.1.89", -1},   {"ab.cd.ef", -1},
  };
  for (const auto& c : cases) {
    auto wd = weekdayOf(c.date);
    EXPECT_EQ(wd ? *wd : -1, c.weekday) << c.date;
  }
  // Names are padded to ten characters, the length of Donnerstag, so a shorter one overwrites a
  // longer one completely.
  EXPECT_STREQ(weekdayName(0), "Sonntag   ");
  EXPECT_STREQ(weekdayName(4), "Donnerstag");
}

// A month field that is not 01 to 12 has its own fault, even with a blank in it as in "01. 3.91";
// a wrong day or shape is the other one.
TEST(DateFault, DaysTheMonthHasMonthsOfTheYearAndTheShape) {
  const struct {
    const char* date;
    DateFault fault;
  } cases[] = {
      {"30.06.91", DateFault::none},  {"31.06.91", DateFault::other}, {"31.07.91", DateFault::none},
      {"29.02.92", DateFault::none},  {"29.02.91", DateFault::other}, {"29.02.00", DateFault::none},
      {"28.02.91", DateFault::none},  {"00.03.91", DateFault::other}, {"39.01.91", DateFault::other},
      {"01.00.91", DateFault::month}, {"01.13.91", DateFault::month}, {"01.19.91", DateFault::month},
      {"01. 3.91", DateFault::month}, {"01.12.91", DateFault::none},  {"1 .03.91", DateFault::other},
      {"01.03.9", DateFault::other},  {"01.03.9 ", DateFault::other}, {"", DateFault::other},
      {"31.12.26", DateFault::none},
  };
  for (const auto& c : cases) EXPECT_EQ(dateFault(c.date), c.fault) << c.date;
}

// 24.00 is allowed as the end of the day, but nothing after it. The hour may start with a blank,
// yet the text must have five characters with a point in the middle.
TEST(IsTimeOfDay, FromMidnightToMidnightWithMinutesBelowSixty) {
  const struct {
    const char* time;
    bool ok;
  } cases[] = {
      {"00.00", true},  {"24.00", true},  {"23.59", true},  {"24.01", false}, {"24.50", false},
      {"24.10", false}, {"12.60", false}, {"12.59", true},  {" 9.30", true},  {"09.30", true},
      {"9.30", false},  {"1  30", false}, {"12:30", false}, {"", false},      {"25.00", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isTimeOfDay(c.time), c.ok) << c.time;
}
