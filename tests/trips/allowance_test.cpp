/*
 * Checks the allowance rules as plain calculations, without a screen. The dates give the day
 * count; trip, master data and day count give computeAllowance its result; higherAllowanceOffer
 * then takes that result with the same trip and master data, and the large table test sends its
 * cases down this whole path. Durations are written as hours and minutes, 10.30 being ten hours
 * and thirty minutes. Cases that need other amounts or limits change their own copy of the master
 * data.
 */
#include "trips/allowance.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "trips/allowance_test_support.h"
#include "util/cp437.h"
#include "util/textnum.h"

namespace {

// A 60-character route with the marker in characters 51-60, as F7 sets it.
std::string errandRoute(std::string text) {
  // Fills up or cuts to 50 characters: Rathaus gets 43 blanks, and the 10 characters of the marker
  // make it 60.
  text.resize(50, ' ');
  return text + "DIENSTGANG";
}

TEST(Allowance, TimeDifference) {
  struct Case {
    const char *a, *b, *expected;
  };
  // Minutes run to 60, not 100: 13.15 less 08.45 is worked as 12.75 less 08.45, which is 04.30.
  // The order of the two times does not matter, and the result has two digits for the hours even
  // where the input has a blank.
  const Case cases[] = {
      {"18.00", "07.30", "10.30"}, {"07.30", "18.00", "10.30"},  // the later minus the earlier
      {"13.15", "08.45", "04.30"},                               // minutes borrow an hour
      {"12.05", "11.59", "00.06"}, {"24.00", "14.00", "10.00"},  // the rest of a departure day
      {"10.00", "00.00", "10.00"}, {" 9.30", "00.00", "09.30"},  // a time set by the offer
      {"08.00", "08.00", "00.00"}, {"24.00", "00.00", "24.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(timeDifference(c.a, c.b), c.expected) << c.a << " - " << c.b;
}

TEST(Allowance, TripDayCount) {
  struct Case {
    const char *departure, *ret;
    int expected;
  };
  // Both end days count, so the result is the difference in days plus one: the same day gives 1, a
  // return on the day before gives 0, and one 367 days back gives -366. Years have two digits, and
  // 99 and 00 are taken as neighbours, in both directions.
  const Case cases[] = {
      {"01.03.91", "01.03.91", 1}, {"31.01.91", "01.02.91", 2},    {"28.02.91", "01.03.91", 2},
      {"28.02.92", "01.03.92", 3},  // leap year
      {"31.12.91", "02.01.92", 3},  // over the year end
      {"02.03.91", "01.03.91", 0}, {"05.01.91", "03.01.90", -366}, {"31.12.25", "01.01.26", 2},
      {"28.02.24", "01.03.24", 3}, {"28.02.26", "01.03.26", 2},    {"01.01.26", "31.12.26", 365},
      {"14.07.26", "17.07.26", 4}, {"31.12.99", "01.01.00", 2},  // into the next century
      {"01.01.00", "31.12.99", 0},                               // and back: a return before the departure
  };
  for (const Case& c : cases) EXPECT_EQ(tripDayCount(c.departure, c.ret), c.expected) << c.departure << " - " << c.ret;
}

TEST(Allowance, MinimumHours) {
  struct Case {
    const char* what;
    // Changes the case's own copy of the master data before the call.
    void (*tweak)(MasterData&);
    const char* expected;
  };
  // The minimum is the upper limit of a row whose amounts are both zero, and empty when there is
  // no such row. Amounts are compared as numbers, so 0.00 and a blank with 0 both count as zero.
  // With rows 1 and 2 both at zero, the 08.00 of row 2 is found before the 05.00 of row 1.
  const Case cases[] = {
      {"row 1 pays nothing", [](MasterData&) {}, "05.00"},
      {"no row pays nothing", [](MasterData& m) { m[item::oneDayAmount(1)] = "3"; }, ""},
      {"only one of the two amounts is 0", [](MasterData& m) { m[item::multiDayAmount(1)] = "4"; }, ""},
      {"from row 5 down: row 2 before row 1",
       [](MasterData& m) {
         m[item::oneDayAmount(2)] = "0.00";
         m[item::multiDayAmount(2)] = " 0";
       },
       "08.00"},
      {"blanks removed", [](MasterData& m) { m[item::toHours(1)] = " 4.30"; }, "4.30"},
      {"empty amounts read 0",
       [](MasterData& m) {
         // The limit comes back as the text it is, 6 and not 06.00.
         m[item::oneDayAmount(1)] = m[item::multiDayAmount(1)] = "";
         m[item::toHours(1)] = "6";
       },
       "6"},
  };
  for (const Case& c : cases) {
    MasterData m = allowanceMaster();
    c.tweak(m);
    EXPECT_EQ(minimumHours(m), c.expected) << c.what;
  }
}

TEST(Allowance, ShortTrip) {
  struct Case {
    const char *departure, *ret, *minimum;
    bool expected;
  };
  // The minimum itself is still too short: 08.00 to 13.00 is 5.00 and gives true, one minute more
  // gives false. It is read as a number, so 05.00, 05 and 5 mean the same.
  const Case cases[] = {
      {"08.00", "13.00", "05.00", true}, {"08.00", "13.01", "05.00", false}, {"08.00", "12.59", "05.00", true},
      {"07.30", "12.30", "05.00", true}, {"07.30", "12.31", "05", false},    {"08.00", "13.00", "5", true},
      {"08.00", "08.30", "", false},  // no minimum: every real trip is long enough
  };
  for (const Case& c : cases)
    EXPECT_EQ(isShortTrip(c.departure, c.ret, c.minimum), c.expected)
        << c.departure << "-" << c.ret << " " << c.minimum;
}

TEST(Allowance, OvernightFlatAmount) {
  MasterData m = allowanceMaster();
  // Nights are the days less one: one day has none, four days have three, and 3 * 39 = 117.
  EXPECT_EQ(overnightFlatAmount(m, 1), 0.0f);
  EXPECT_EQ(overnightFlatAmount(m, 2), 39.0f);
  EXPECT_EQ(overnightFlatAmount(m, 4), 117.0f);
  m[item::overnightAllowance] = "37.5";
  EXPECT_EQ(overnightFlatAmount(m, 3), 75.0f);
}

struct Expected {
  AllowanceBasis basis;
  // The hours as text, empty where none are worked out: last for a trip of one day, both for a
  // commute or an office day.
  const char *first, *last;
  int middleDays;
  // Amounts from the table's rows. An errand leaves all three at 0 and has its amount in total
  // alone.
  float firstAmount, middleAmount, lastAmount;
  // Over several days this is the row of the return day: 04.00 hours on the first day and 09.30 on
  // the last give row 3.
  std::optional<AppliedRow> row;
  float total;
};

struct Case {
  const char* what;
  TripTimes trip;
  bool multiDayFlag;
  Expected expected;
  // Empty is an expectation too: no offer may be made. The same goes for routeWithoutMarker, where
  // empty means that no changed route is handed back.
  std::optional<HigherAllowance> offer;
  std::optional<std::string> routeWithoutMarker = std::nullopt;
  void (*tweak)(MasterData&) = nullptr;
};

constexpr AllowanceColumn One = AllowanceColumn::oneDay, Multi = AllowanceColumn::multiDay;
constexpr AllowanceBasis Table = AllowanceBasis::table, Errand = AllowanceBasis::errand, None = AllowanceBasis::none;

TEST(Allowance, ComputeAllowanceAndOffer) {
  // Converted because the ü is two bytes in UTF-8 and one in code page 437.
  const std::string commuteAndMore = cp437("Fahrt zwischen Wohnung und Arbeit, Umweg über das Lager");
  // For one day the offer adds whole hours to the return time until the next row is reached: 10.30
  // needs two more to pass 12, so 18.00 becomes 20.00. Over several days the amounts of the days
  // add up, 0 + 42 + 20 = 62, and the offer changes the last day alone: it returns one hour after
  // the start of the next row, at 13.00 for 12.00, and pays 0 + 42 + 30 = 72. A return at 24.00 is
  // the latest that is offered.
  const Case cases[] = {
      {"07.30-18.00 from row 3; the offer of row 4 returns at 20.00",
       {"01.03.91", "07.30", "01.03.91", "18.00", "Augsburg", "Kundenbesuch"},
       false,
       {Table, "10.30", "", 0, 10, 0, 0, AppliedRow{3, One}, 10},
       HigherAllowance{"20.00", 20}},
      {"the same day as a day of a longer journey pays the multi-day column",
       {"01.03.91", "07.30", "01.03.91", "18.00", "Augsburg", "Messe"},
       true,
       {Table, "10.30", "", 0, 20, 0, 0, AppliedRow{3, Multi}, 20},
       HigherAllowance{"20.00", 30}},
      {"exactly 5.00 matches rows 1 and 2: row 2 wins",
       {"01.03.91", "08.00", "01.03.91", "13.00", "Ulm", "Kundenbesuch"},
       false,
       {Table, "05.00", "", 0, 5, 0, 0, AppliedRow{2, One}, 5},
       HigherAllowance{"17.00", 10}},  // 8.00 - 5.00 = 3 needs h = 4
      {"a return time below 10 is offered with a blank in front",
       {"01.03.91", "01.00", "01.03.91", "06.30", "Ulm", "Kundenbesuch"},
       false,
       {Table, "05.30", "", 0, 5, 0, 0, AppliedRow{2, One}, 5},
       HigherAllowance{" 9.30", 10}},
      {"one-day trip from row 5: no offer",
       {"01.03.91", "06.00", "01.03.91", "21.00", "Hamburg", "Messe"},
       false,
       {Table, "15.00", "", 0, 35, 0, 0, AppliedRow{5, One}, 35},
       std::nullopt},
      {"an offer that would return at 24.30 is not made",
       {"01.03.91", "10.00", "01.03.91", "23.30", "Hamburg", "Messe"},
       false,
       {Table, "13.30", "", 0, 20, 0, 0, AppliedRow{4, One}, 20},
       std::nullopt},
      {"an offer returning at 24.00 is made",
       {"01.03.91", "09.30", "01.03.91", "23.00", "Hamburg", "Messe"},
       false,
       {Table, "13.30", "", 0, 20, 0, 0, AppliedRow{4, One}, 20},
       HigherAllowance{"24.00", 35}},
      {"two days 14.00 to 10.00: 10 hours each, both from the multi-day column",
       {"01.03.91", "14.00", "02.03.91", "10.00", "Berlin", "Messe"},
       false,
       {Table, "10.00", "10.00", 0, 20, 0, 20, AppliedRow{3, Multi}, 40},
       HigherAllowance{"13.00", 50}},  // row 4 from 12.00: return at 13.00, 20 + 30
      {"four days: the two middle days from row 5",
       {"01.03.91", "08.00", "04.03.91", "18.30", "Berlin", "Messe"},
       false,
       {Table, "16.00", "18.30", 2, 42, 84, 42, AppliedRow{5, Multi}, 168},
       std::nullopt},
      {"three days over the year end, returning early",
       {"31.12.91", "20.00", "02.01.92", "09.30", "Wien", "Messe"},
       false,
       {Table, "04.00", "09.30", 1, 0, 42, 20, AppliedRow{3, Multi}, 62},
       HigherAllowance{"13.00", 72}},
      {"several days: the offered hour comes from the first two characters of fromHours",
       {"01.03.91", "20.00", "03.03.91", "07.00", "Wien", "Messe"},
       false,
       {Table, "04.00", "07.00", 1, 0, 42, 10, AppliedRow{2, Multi}, 52},
       HigherAllowance{" 9.00", 62},
       std::nullopt,
       [](MasterData& m) { m[item::fromHours(3)] = "8.00"; }},
      {"this year's dates",
       {"30.06.26", "14.00", "01.07.26", "10.00", "Berlin", "Messe"},
       false,
       {Table, "10.00", "10.00", 0, 20, 0, 20, AppliedRow{3, Multi}, 40},
       HigherAllowance{"13.00", 50}},
      {"a duration that no row matches earns 0",
       {"01.03.91", "08.00", "01.03.91", "11.00", "Ulm", "Kundenbesuch"},
       false,
       {Table, "03.00", "", 0, 0, 0, 0, std::nullopt, 0},
       std::nullopt,
       std::nullopt,
       [](MasterData& m) { m[item::fromHours(1)] = m[item::toHours(1)] = ""; }},
      {"errand of 3 hours: nothing, and the route loses its marker",
       {"01.03.91", "08.00", "01.03.91", "11.00", errandRoute("Rathaus"), "Antrag"},
       false,
       {Errand, "03.00", "", 0, 0, 0, 0, std::nullopt, 0},
       std::nullopt,
       std::string("Rathaus") + std::string(53, ' ')},
      {"errand of 6 hours: the errand amount",
       {"01.03.91", "08.00", "01.03.91", "14.00", errandRoute("Rathaus"), "Antrag"},
       false,
       {Errand, "06.00", "", 0, 0, 0, 0, std::nullopt, 12},
       std::nullopt},
      {"errand of exactly the errand hours",
       {"01.03.91", "08.00", "01.03.91", "13.00", errandRoute("Rathaus"), "Antrag"},
       false,
       {Errand, "05.00", "", 0, 0, 0, 0, std::nullopt, 12},
       std::nullopt},
      {"short errand route: nothing, and the text stays as it is",
       {"01.03.91", "08.00", "01.03.91", "11.00", "Rathaus DIENSTGANG", "Antrag"},
       false,
       {Errand, "03.00", "", 0, 0, 0, 0, std::nullopt, 0},
       std::nullopt},
      {"errand over two days: the return day counts",
       {"01.03.91", "22.00", "02.03.91", "06.00", errandRoute("Rathaus"), "Antrag"},
       false,
       {Errand, "02.00", "06.00", 0, 0, 0, 0, std::nullopt, 12},
       std::nullopt},
      {"a commute with more words after it: nothing",
       {"01.03.91", "07.30", "01.03.91", "18.00", "Augsburg", commuteAndMore},
       false,
       {None, "", "", 0, 0, 0, 0, std::nullopt, 0},
       std::nullopt},
      {"a purpose that only nearly reads as a commute",
       {"01.03.91", "07.30", "01.03.91", "18.00", "Augsburg", "Fahrt zwischen Wohnung und Arbei"},
       false,
       {Table, "10.30", "", 0, 10, 0, 0, AppliedRow{3, One}, 10},
       HigherAllowance{"20.00", 20}},
      {"an office day: nothing",
       {"01.03.91", "07.30", "01.03.91", "18.00", "", cp437("Büro-Tätigkeit")},
       false,
       {None, "", "", 0, 0, 0, 0, std::nullopt, 0},
       std::nullopt},
      {"more than an office day",
       {"01.03.91", "07.30", "01.03.91", "18.00", "", cp437("Büro-Tätigkeit und Messe")},
       false,
       {Table, "10.30", "", 0, 10, 0, 0, AppliedRow{3, One}, 10},
       HigherAllowance{"20.00", 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so that a tweak does not reach the next one.
    MasterData m = allowanceMaster();
    if (c.tweak) c.tweak(m);
    const int days = tripDayCount(c.trip.departureDate, c.trip.returnDate);
    const AllowanceResult r = computeAllowance(c.trip, m, days, c.multiDayFlag);
    const Expected& e = c.expected;
    EXPECT_EQ(r.basis, e.basis);
    EXPECT_EQ(r.dayCount, days);
    EXPECT_EQ(r.firstDayText, e.first);
    EXPECT_EQ(r.lastDayText, e.last);
    // stof turns 10.30 into 10.3, so the hours fields keep the minutes behind the point and are
    // not fractions of an hour. It would throw on an empty text, which therefore stands for 0
    // here.
    EXPECT_EQ(r.firstDayHours, *e.first ? std::stof(e.first) : 0.0f);
    EXPECT_EQ(r.lastDayHours, *e.last ? std::stof(e.last) : 0.0f);
    EXPECT_EQ(r.middleDays, e.middleDays);
    EXPECT_EQ(r.firstDayAmount, e.firstAmount);
    EXPECT_EQ(r.middleAmount, e.middleAmount);
    EXPECT_EQ(r.lastDayAmount, e.lastAmount);
    EXPECT_EQ(r.appliedRow, e.row);
    EXPECT_EQ(r.total, e.total);
    EXPECT_EQ(r.routeWithoutMarker, c.routeWithoutMarker);
    // Gets the same tweaked master data as the calculation, as the next row's hours and amount
    // come from there.
    EXPECT_EQ(higherAllowanceOffer(c.trip, m, r), c.offer);
  }
}

TEST(Allowance, NoOfferWithoutACalculationOfThisTrip) {
  const MasterData m = allowanceMaster();
  const TripTimes trip{"01.03.91", "07.30", "01.03.91", "18.00", "Augsburg", "Kundenbesuch"};
  // A result as it is before any calculation must not lead to an offer.
  EXPECT_FALSE(higherAllowanceOffer(trip, m, AllowanceResult{}).has_value());
  // The purpose was changed to a commute after the calculation.
  AllowanceResult r = computeAllowance(trip, m, 1, false);
  TripTimes commute = trip;
  commute.purpose = "Fahrt zwischen Wohnung und Arbeit";
  // Both calls get the same result, so the difference can only come from the purpose of the trip
  // handed in.
  EXPECT_TRUE(higherAllowanceOffer(trip, m, r).has_value());
  EXPECT_FALSE(higherAllowanceOffer(commute, m, r).has_value());
}

// The trip screen keeps an errand one once the rule took the marker off the
// route: too short again, nothing and the route as it is; long enough now,
// the errand amount and the marker back; never an offer.
TEST(Allowance, AnErrandWithoutItsMarkerStaysAnErrand) {
  const MasterData m = allowanceMaster();
  const std::string unmarked = std::string("Rathaus") + std::string(53, ' ');
  // The true at the end is what makes this an errand, as the route carries no marker. Its 3 hours
  // are too few for the errand amount.
  TripTimes trip{"01.03.91", "08.00", "01.03.91", "11.00", unmarked, "Antrag", true};
  AllowanceResult r = computeAllowance(trip, m, 1, false);
  EXPECT_EQ(r.basis, AllowanceBasis::errand);
  EXPECT_EQ(r.total, 0);
  // Neither route is set: there is no marker to take off, and none has been earned back.
  EXPECT_FALSE(r.routeWithoutMarker || r.routeWithMarker);
  EXPECT_FALSE(higherAllowanceOffer(trip, m, r));
  // Six hours from here on, enough for the errand amount of 12 DM.
  trip.returnTime = "14.00";
  r = computeAllowance(trip, m, 1, false);
  EXPECT_EQ(r.total, 12);
  EXPECT_EQ(r.routeWithMarker, errandRoute("Rathaus"));
  EXPECT_FALSE(higherAllowanceOffer(trip, m, r));
  // Only 7 characters now, yet the marker must land in characters 51 to 60 again, so the blanks
  // have to be put back before it.
  trip.route = "Rathaus";  // as the field hands it back, without its blanks
  EXPECT_EQ(computeAllowance(trip, m, 1, false).routeWithMarker, errandRoute("Rathaus"));
}

// Amounts worked out from the master data's texts are the decimals meant, so
// their shortest text is what the record keeps: 12.1 DM for three nights is
// 36.3, not a single-precision neighbour that reads 36.300003.
TEST(Allowance, ComputedAmountsAreTheDecimalsMeant) {
  MasterData m = allowanceMaster();
  m[item::overnightAllowance] = "12.1";
  // Four days are three nights. The comparison is between texts, so a last digit that is off would
  // show.
  EXPECT_EQ(numberText(overnightFlatAmount(m, 4)), "36.3");
  m[item::overnightAllowance] = "0.1";
  EXPECT_EQ(numberText(overnightFlatAmount(m, 4)), "0.3");
  // Two days from rows 3 and 4 of the multi-day column.
  m[item::multiDayAmount(3)] = "12.1";
  m[item::multiDayAmount(4)] = "24.2";
  // 13.00 to midnight is 11.00 hours and falls in row 3, the 12.30 hours of the second day in row
  // 4: 12.1 + 24.2 = 36.3.
  const TripTimes trip{"01.03.91", "13.00", "02.03.91", "12.30", "Augsburg", "Messe"};
  const AllowanceResult r = computeAllowance(trip, m, 2, false);
  EXPECT_EQ(numberText(r.total), "36.3");
  // The offer puts row 5 in place of the second day's row 4: 12.1 + 18.2 = 30.3. That this is
  // below 36.3 plays no part here, where only the decimals are looked at.
  m[item::multiDayAmount(5)] = "18.2";
  const std::optional<HigherAllowance> offer = higherAllowanceOffer(trip, m, r);
  ASSERT_TRUE(offer);
  EXPECT_EQ(numberText(offer->allowance), "30.3");
}

}  // namespace
