#include "trips/catch_up.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "master/master_test_support.h"
#include "platform/files.h"
#include "trips/store_trip.h"
#include "trips/trip_test_support.h"

namespace {

constexpr auto trip = customerTrip;

// completeMaster: the last trip came back on 12.06.89 at 17.45 with the
// odometer at 790. The second trip leaves on the day the first came back,
// later; the third begins 30 km further on and lasts two days, returning at
// the higher allowance offer's " 9.30".
const std::vector<TripItems> June = {
    trip("13.06.89", "08.00", "13.06.89", "12.00", "790", "850", "60"),
    trip("13.06.89", "14.00", "13.06.89", "18.00", "850", "900", "50"),
    trip("15.06.89", "07.00", "16.06.89", " 9.30", "930", "1200", "270"),
};
const std::vector<TripItems> JuneWithoutKm = {
    trip("13.06.89", "08.00", "13.06.89", "12.00", "", "", ""),
    trip("15.06.89", "07.00", "16.06.89", "19.00", "", "", ""),
};
// A trip of the last days of 1999 that returns in 2000; without km, so
// that only the dates tell what is newer.
const std::vector<TripItems> TurnOfTheCentury = {
    trip("20.12.99", "08.00", "20.12.99", "18.00", "", "", ""),
    trip("30.12.99", "08.00", "02.01.00", "12.00", "", "", ""),
};

// The trips stored one after the other by storeTrip, as a run that was
// never interrupted stores them, with the master data before each.
struct Stored {
  std::vector<MasterData> before;
  MasterData after;
};
Stored storeAll(MasterData m, int kmAccountingOff, const std::vector<TripItems>& trips) {
  Stored s;
  for (const TripItems& t : trips) {
    s.before.push_back(m);
    TripItems items = t;
    float allowance = 10;
    EXPECT_FALSE(storeTrip(m, kmAccountingOff, items, allowance).error());
  }
  s.after = m;
  return s;
}

void expectSameRunningState(const MasterData& got, const MasterData& want) {
  EXPECT_EQ(got.km.businessKmEarlier, want.km.businessKmEarlier);
  EXPECT_EQ(got.km.privateKmEarlier, want.km.privateKmEarlier);
  EXPECT_EQ(got.km.businessKmCurrent, want.km.businessKmCurrent);
  EXPECT_EQ(got.km.privateKmCurrent, want.km.privateKmCurrent);
  EXPECT_EQ(got.lastReturnDate, want.lastReturnDate);
  EXPECT_EQ(got.lastReturnTime, want.lastReturnTime);
  EXPECT_EQ(got.item, want.item);
}

}  // namespace

// Master data taken from before the last stores catch up to what storing
// those trips made of them; master data that are not behind stay as they are.
TEST(CatchUp, MasterDataBehindTheTripFileCountItsLastTrips) {
  const struct {
    const char* what;
    const std::vector<TripItems>& trips;
    const char* year;
    int kmAccountingOff;
    int behind;                              // stores the master data missed
    std::function<void(MasterData&)> alter;  // done to them after the store
    int caughtUp;                            // 0: nothing changes
    const char* lastDeparture;
  } cases[] = {
      {"one trip behind", June, "1989", 0, 1, {}, 1, "15.06.89"},
      {"two behind, the first on the day of the last return, later", June, "1989", 0, 2, {}, 2, "15.06.89"},
      {"all three behind", June, "1989", 0, 3, {}, 3, "15.06.89"},
      {"none behind", June, "1989", 0, 0, {}, 0, ""},
      {"a km start below the odometer reading", June, "1989", 0, 1,
       [](MasterData& m) { m.km.privateKmCurrent += 100; }, 0, ""},
      {"a last return dd.mm. without its year", June, "1989", 0, 1,
       [](MasterData& m) { m.lastReturnDate = m.lastReturnDate.substr(0, 6); }, 1, "15.06.89"},
      {"km accounting off", JuneWithoutKm, "1989", 1, 1, {}, 1, "15.06.89"},
      {"km accounting off, none behind", JuneWithoutKm, "1989", 1, 0, {}, 0, ""},
      {"no trip file for the working year", June, "1989", 0, 1,
       [](MasterData& m) { m[item::currentYear] = "1990"; }, 0, ""},
      {"the last return in 2000, none behind", TurnOfTheCentury, "1999", 1, 0, {}, 0, ""},
      {"a trip into 2000 behind", TurnOfTheCentury, "1999", 1, 1, {}, 1, "30.12.99"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    MasterData start = completeMaster();
    start[item::currentYear] = c.year;
    if (c.kmAccountingOff) start[item::kmAccounting] = "N";
    const Stored stored = storeAll(start, c.kmAccountingOff, c.trips);
    MasterData m = c.behind == 0 ? stored.after : stored.before[stored.before.size() - static_cast<size_t>(c.behind)];
    if (c.alter) c.alter(m);
    const MasterData given = m;

    const CaughtUp done = catchUpWithTripFile(m, c.kmAccountingOff);
    EXPECT_FALSE(done.error);
    EXPECT_EQ(done.trips, c.caughtUp);
    EXPECT_EQ(done.lastDeparture, c.lastDeparture);
    expectSameRunningState(m, c.caughtUp ? stored.after : given);
  }
}

// A trip file that is there but cannot be read carries nothing forward.
TEST(CatchUp, AnUnreadableTripFileChangesNothing) {
  for (platform::DiskStep step : {platform::DiskStep::open, platform::DiskStep::read}) {
    Rig rig;
    const Stored stored = storeAll(completeMaster(), 0, June);
    MasterData m = stored.before[1];
    platform::failNextDiskStep(step, std::errc::io_error);
    const CaughtUp done = catchUpWithTripFile(m, 0);
    EXPECT_EQ(done.error, std::errc::io_error);
    EXPECT_EQ(done.trips, 0);
    expectSameRunningState(m, stored.before[1]);
  }
}
