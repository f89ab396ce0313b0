#include "trips/trip_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "master/master_test_support.h"

namespace {

// completeMaster: working year 1989, last return 12.06.89 at 17.45, takeover
// km 500 and the counters 100 / 20 earlier, 234 / 56 with the current car,
// so the odometer stood at 790 after the last trip.
MasterData masterWith(const std::string& lastReturnDate, const std::string& year = "1989") {
  MasterData m = completeMaster();
  m.lastReturnDate = lastReturnDate;
  m[item::currentYear] = year;
  return m;
}

TEST(TripChecks, ATypedValueIsCompletedFromItsModel) {
  struct Case {
    const char *typed, *model, *expected;
  };
  const Case cases[] = {
      {"15", "14.03.91", "15.03.91"},            // the typed part, the model from there on
      {"15.04.", "14.03.91", "15.04.91"},        // the same for a longer part
      {"", "14.03.91", "14.03.91"},              // nothing typed: the model
      {"01.01.90", "14.03.91", "01.01.90"},      // as long as the model: as typed
      {"01.01.1990", "14.03.91", "01.01.1990"},  // longer: as typed, never cut
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tripCheck::completed(c.typed, c.model), c.expected) << c.typed;
    EXPECT_EQ(tripCheck::completedDate(c.typed, c.model), c.expected) << c.typed;
  }
  // Times are completed from midnight.
  const std::pair<const char*, const char*> times[] = {
      {"", "00.00"}, {"08", "08.00"}, {"08.3", "08.30"}, {"12.45", "12.45"}};
  for (const auto& [typed, expected] : times) EXPECT_EQ(tripCheck::completedTime(typed), expected) << typed;
}

TEST(TripChecks, TheLastReturnAndTheDefaultDeparture) {
  struct Case {
    const char *lastReturn, *year, *last, *departure;
  };
  const Case cases[] = {
      {"12.06.89", "1989", "12.06.89", "13.06.89"},
      {"12.06.", "1989", "12.06.89", "13.06.89"},      // an old dd.mm. gets the working year
      {"12.06.  ", "1990  ", "12.06.90", "13.06.90"},  // blanks after either do not count
      {"28.02.88", "1988", "28.02.88", "29.02.88"},    // a leap year
      {"28.02.89", "1989", "28.02.89", "01.03.89"},    // and none
      {"31.12.89", "1989", "31.12.89", "31.12.89"},    // the next day is in another year: the last return itself
      {"31.12.88", "1989", "31.12.88", "01.01.89"},    // the last return of the year before: the year's first day
  };
  for (const Case& c : cases) {
    const MasterData m = masterWith(c.lastReturn, c.year);
    EXPECT_EQ(tripCheck::lastReturnDate(m), c.last) << c.lastReturn << " " << c.year;
    EXPECT_EQ(tripCheck::defaultDepartureDate(m), c.departure) << c.lastReturn << " " << c.year;
  }
  EXPECT_EQ(tripCheck::dayAfter("31.12.89"), "01.01.90");
  EXPECT_EQ(tripCheck::dayAfter("30.04.89"), "01.05.89");
}

TEST(TripChecks, DepartureDateNotices) {
  using enum Notice;
  struct Case {
    const char* date;
    Notice notice, storedNotice;  // a new trip's; a stored trip's, which is not held against the last return
  };
  const Case cases[] = {
      {"12.06.89", none, none},                     // the day of the last return: the time decides
      {"13.06.89", none, none},                     // the day after
      {"31.12.89", none, none},                     // the working year's last day
      {"11.06.89", dateBeforeLastTrip, none},       // before the last return
      {"01.01.89", dateBeforeLastTrip, none},       // the working year's first day, before it
      {"01.01.90", wrongYear, wrongYear},           // after the working year
      {"11.06.88", dateBeforeLastTrip, wrongYear},  // before the last return and outside the year: 25 first
  };
  const MasterData m = masterWith("12.06.89");
  for (const Case& c : cases) {
    EXPECT_EQ(tripCheck::departureDateNotice(c.date, m), c.notice) << c.date;
    EXPECT_EQ(tripCheck::storedDepartureDateNotice(c.date, m), c.storedNotice) << c.date;
  }
}

TEST(TripChecks, DepartureTimeNotices) {
  using enum Notice;
  struct Case {
    const char *date, *time;
    Notice notice;
  };
  const Case cases[] = {
      {"13.06.89", "", timeMissing},                // empty
      {"13.06.89", "     ", timeMissing},           // blanks only
      {"12.06.89", "17.45", timeBeforeLastReturn},  // the day of the last return, at its time
      {"12.06.89", "08.00", timeBeforeLastReturn},  // before it
      {"12.06.89", "17.46", none},                  // after it
      {"13.06.89", "08.00", none},                  // another day: any time
      {"13.06.89", "00.00", none},                  // even midnight
  };
  const MasterData m = masterWith("12.06.89");
  for (const Case& c : cases)
    EXPECT_EQ(tripCheck::departureTimeNotice(c.date, c.time, m), c.notice) << c.date << " " << c.time;
}

TEST(TripChecks, ReturnTimeNotices) {
  using enum Notice;
  struct Case {
    const char *departure, *back;
    int days;
    Notice notice;
  };
  const Case cases[] = {
      {"08.00", "", 1, timeMissing},                 // empty
      {"08.00", "   ", 3, timeMissing},              // blanks, on any trip
      {"08.00", "08.00", 1, returnAtDeparture},      // one day: the same time
      {"08.00", "07.59", 1, returnBeforeDeparture},  // one day: earlier
      {"08.00", "08.01", 1, none},                   // one day: later
      {"08.00", "08.00", 2, none},                   // two days: any time
      {"18.00", "07.00", 2, none},                   // also an earlier one
  };
  for (const Case& c : cases)
    EXPECT_EQ(tripCheck::returnTimeNotice(c.departure, c.back, c.days), c.notice)
        << c.departure << " " << c.back << " " << c.days << " day(s)";
}

TEST(TripChecks, KmStartIsHeldAgainstTheOdometer) {
  const MasterData m = completeMaster();
  EXPECT_EQ(tripCheck::odometerReading(m), 790.0f);  // takeover 500 + 234 business + 56 private
  using enum Notice;
  struct Case {
    const char* kmStart;
    Notice notice;
  };
  const Case cases[] = {{"790", none},
                        {"791", none},
                        {"100000", none},
                        {"789", kmStartBelowLastEnd},
                        {"789.9", kmStartBelowLastEnd},
                        {"", kmStartBelowLastEnd},
                        {"0", kmStartBelowLastEnd}};
  for (const Case& c : cases) EXPECT_EQ(tripCheck::kmStartNotice(c.kmStart, m), c.notice) << c.kmStart;
}

TEST(TripChecks, PrivateShareCountsTheKmSinceTheLastTripAsPrivate) {
  struct Case {
    const char *kmStart, *kmDriven;
    float totalKm, privateKm, percent;
  };
  // Earlier cars 100 + 20, the current car 234 + 56, the odometer at 790.
  const Case cases[] = {
      {"790", "50", 460, 76, 76 * 100.0f / 460},  // starting where the last trip ended
      {"800", "50", 470, 86, 86 * 100.0f / 470},  // 10 km driven privately since
      {"790", "0", 410, 76, 76 * 100.0f / 410},   // a trip of no km
  };
  const MasterData m = completeMaster();
  for (const Case& c : cases) {
    const tripCheck::PrivateShare s = tripCheck::privateShare(m, c.kmStart, c.kmDriven);
    EXPECT_FLOAT_EQ(s.totalKm, c.totalKm) << c.kmStart << " " << c.kmDriven;
    EXPECT_FLOAT_EQ(s.privateKm, c.privateKm) << c.kmStart << " " << c.kmDriven;
    EXPECT_FLOAT_EQ(s.percent, c.percent) << c.kmStart << " " << c.kmDriven;
  }
  // No km at all in the year: no share, and no division by zero.
  MasterData empty = completeMaster();
  empty.km = {};
  empty[item::takeoverKm] = "0";
  const tripCheck::PrivateShare none = tripCheck::privateShare(empty, "0", "0");
  EXPECT_EQ(none.totalKm, 0.0f);
  EXPECT_EQ(none.percent, 0.0f);
}

TEST(TripChecks, CostAmountsGoUpTo9999_99) {
  struct Case {
    const char* amount;
    bool tooHigh;
  };
  const Case cases[] = {{"9999.99", false}, {"9999.991", true}, {"10000", true}, {"0", false},
                        {"", false},        {"-20000", false},  {"12.50", false}};
  for (const Case& c : cases) EXPECT_EQ(tripCheck::costAmountTooHigh(c.amount), c.tooHigh) << c.amount;
}

}  // namespace
