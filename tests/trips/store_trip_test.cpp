#include "trips/store_trip.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "master/master_test_support.h"
#include "platform/files.h"
#include "trips/trip_file.h"

namespace {

// completeMaster: takeover 500 km, 234 business and 56 private km on the
// car so far, so the previous trip ended at 790; the working year is 1989.
TripItems tripOf(const char* kmStart, const char* kmEnd, const char* kmDriven) {
  TripItems t;
  t[tripItem::departureDate] = "13.06.89";
  t[tripItem::departureTime] = "08.00";
  t[tripItem::returnDate] = "13.06.89";
  t[tripItem::returnTime] = "18.15";
  t[tripItem::kmStart] = kmStart;
  t[tripItem::kmEnd] = kmEnd;
  t[tripItem::kmDriven] = kmDriven;
  t[tripItem::route] = "Ulm";
  t[tripItem::purpose] = "Kundenbesuch";
  t[tripItem::costText(2)] = "Parken";
  t[tripItem::costAmount(2)] = "4";
  t[tripItem::inputTaxCode(2)] = "1";
  return t;
}

const std::string TripFileName = "REIS1989.DAT";

bool allEmpty(const TripItems& t) {
  for (int n = 1; n <= TripItems::ItemCount; ++n)
    if (!t[n].empty()) return false;
  return true;
}

}  // namespace

TEST(StoreTrip, CountersMoveOnByTheTrip) {
  const struct {
    const char* what;
    int kmAccountingOff;
    const char* takeoverKm;
    const char *kmStart, *kmEnd, *kmDriven;
    float business, priv;
  } cases[] = {
      {"km accounting off", 1, "500", "", "", "", 234, 56},
      {"start where the previous trip ended", 0, "500", "790", "1130", "340", 574, 56},
      {"start 37 km above it", 0, "500", "827", "1167", "340", 574, 93},
      {"no km driven", 0, "500", "790", "790", "", 234, 56},
      {"36.6 private km round up", 0, "500.4", "827", "1167", "340", 574, 93},
      {"36.4 private km round down", 0, "500.6", "827", "1167", "340", 574, 92},
      {"36.5 go to the even 36", 0, "500.5", "827", "1167", "340", 574, 92},
      {"37.5 go to the even 38", 0, "499.5", "827", "1167", "340", 574, 94},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MasterData m = completeMaster();
    m[item::takeoverKm] = c.takeoverKm;
    TripItems t = tripOf(c.kmStart, c.kmEnd, c.kmDriven);
    float allowance = 12.5f;
    advanceAfterTrip(m, c.kmAccountingOff, t, allowance);
    EXPECT_EQ(m.km.businessKmCurrent, c.business);
    EXPECT_EQ(m.km.privateKmCurrent, c.priv);
    // The earlier cars' km are not this car's.
    EXPECT_EQ(m.km.businessKmEarlier, 100);
    EXPECT_EQ(m.km.privateKmEarlier, 20);
    EXPECT_EQ(m.lastReturnDate, "13.06.89");
    EXPECT_EQ(m.lastReturnTime, "18.15");
    EXPECT_TRUE(allEmpty(t));
    EXPECT_EQ(allowance, 0);
  }
}

TEST(StoreTrip, TripsGoOneAfterTheOtherIntoTheFileOfTheYear) {
  Rig rig;
  MasterData m = completeMaster();
  const TripItems first = tripOf("790", "1130", "340");
  ASSERT_FALSE(appendTrip(m, recordOfTrip(m, first, 46)));
  const std::string firstBytes = tripRecordBytes(recordOfTrip(m, first, 46));
  EXPECT_EQ(rig.files(), std::vector<std::string>{TripFileName});
  EXPECT_EQ(rig.readFile(TripFileName), firstBytes);

  TripItems second = tripOf("1130", "1200", "70");
  second[tripItem::departureDate] = "14.06.89";
  ASSERT_FALSE(appendTrip(m, recordOfTrip(m, second, 0)));
  const std::string after = rig.readFile(TripFileName);
  ASSERT_EQ(after.size(), 1140u);
  EXPECT_EQ(after.substr(0, 570), firstBytes);
  EXPECT_EQ(after.substr(570), tripRecordBytes(recordOfTrip(m, second, 0)));
}

// A length that is no whole number of records counts rounded, and the trip
// goes after that count.
TEST(StoreTrip, ADamagedFileGetsTheTripAfterItsRoundedCount) {
  const std::string one(570, 'a');
  const struct {
    const char* what;
    std::string before;
    size_t recordAt;
  } cases[] = {
      {"one record", one, 570},
      {"rounds down", one + std::string(200, 'x'), 570},
      {"rounds up", one + std::string(300, 'x'), 1140},
      {"a stray piece only", std::string(100, 'x'), 0},
  };
  const TripItems t = tripOf("790", "1130", "340");
  const std::string record = tripRecordBytes(recordOfTrip(completeMaster(), t, 46));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    rig.writeFile(TripFileName, c.before);
    ASSERT_FALSE(appendTrip(completeMaster(), recordOfTrip(completeMaster(), t, 46)));
    const std::string after = rig.readFile(TripFileName);
    ASSERT_EQ(after.size(), c.recordAt + 570);
    EXPECT_EQ(after.substr(c.recordAt), record);
    const size_t kept = std::min(c.before.size(), c.recordAt);
    EXPECT_EQ(after.substr(0, kept), c.before.substr(0, kept));
    if (c.recordAt > c.before.size()) {
      EXPECT_EQ(after.substr(c.before.size(), c.recordAt - c.before.size()),
                std::string(c.recordAt - c.before.size(), ' '));
    }
  }
}

TEST(StoreTrip, StoredTripMovesTheMasterDataOn) {
  Rig rig;
  MasterData m = completeMaster();
  m[item::takeoverKm] = "500";
  TripItems t = tripOf("827", "1167", "340");
  float allowance = 46;
  const std::string record = tripRecordBytes(recordOfTrip(m, t, allowance));
  ASSERT_FALSE(storeTrip(m, 0, t, allowance).error());

  EXPECT_EQ(rig.readFile(TripFileName), record);
  MasterData expected = completeMaster();
  expected.km = {100, 20, 574, 93};
  expected.lastReturnDate = "13.06.89";
  expected.lastReturnTime = "18.15";
  EXPECT_EQ(rig.readFile(MasterDataFile), masterDataFileText(expected));
  EXPECT_EQ(m.km.businessKmCurrent, 574);
  EXPECT_EQ(m.km.privateKmCurrent, 93);
  EXPECT_TRUE(allEmpty(t));
  EXPECT_EQ(allowance, 0);
}

// Nothing moves on for a trip that is not in the file: not the counters, not
// the last return, not the form, not STAMM4.DAT.
TEST(StoreTrip, ATripThatCannotBeWrittenChangesNothing) {
  using platform::DiskStep;
  const struct {
    const char* what;
    DiskStep step;
    std::errc error;
    bool fault;  // planned through the step, or a real failure
    const char* year;
    bool folderInTheWay;
  } cases[] = {
      {"create fails", DiskStep::create, std::errc::read_only_file_system, true, "1989", false},
      {"write fails", DiskStep::write, std::errc::no_space_on_device, true, "1989", false},
      {"flush fails", DiskStep::sync, std::errc::io_error, true, "1989", false},
      {"file cannot be read", DiskStep::read, std::errc::io_error, true, "1989", false},
      {"year names no file", DiskStep::open, std::errc::invalid_argument, false, "89", false},
      {"folder under the name", DiskStep::open, std::errc::is_a_directory, false, "1989", true},
  };
  for (bool firstTrip : {true, false}) {
    for (const auto& c : cases) {
      if (firstTrip && c.step == DiskStep::read) continue;  // nothing there to read
      SCOPED_TRACE(testing::Message() << c.what << (firstTrip ? ", first trip" : ", second trip"));
      Rig rig;
      MasterData m = completeMaster();
      m[item::currentYear] = c.year;
      const MasterData before = m;
      const std::string masterFile = "\"old\"\r\n";
      rig.writeFile(MasterDataFile, masterFile);
      const std::string tripsBefore = firstTrip ? std::string() : std::string(570, 'a');
      if (!firstTrip && !c.folderInTheWay) rig.writeFile("REIS" + std::string(c.year) + ".DAT", tripsBefore);
      if (c.folderInTheWay) std::filesystem::create_directory(rig.dir() / TripFileName);
      if (c.fault) platform::failNextDiskStep(c.step, c.error);
      TripItems t = tripOf("827", "1167", "340");
      const TripItems typed = t;
      float allowance = 46;

      EXPECT_EQ(storeTrip(m, 0, t, allowance).error(), std::make_error_code(c.error));
      if (!c.folderInTheWay) {
        if (firstTrip) {
          EXPECT_EQ(rig.files(), std::vector<std::string>{MasterDataFile});
        } else {
          EXPECT_EQ(rig.readFile("REIS" + std::string(c.year) + ".DAT"), tripsBefore);
        }
      }
      EXPECT_EQ(rig.readFile(MasterDataFile), masterFile);
      EXPECT_EQ(m.km.businessKmCurrent, before.km.businessKmCurrent);
      EXPECT_EQ(m.km.privateKmCurrent, before.km.privateKmCurrent);
      EXPECT_EQ(m.lastReturnDate, before.lastReturnDate);
      EXPECT_EQ(m.lastReturnTime, before.lastReturnTime);
      EXPECT_EQ(t.item, typed.item);
      EXPECT_EQ(allowance, 46);
    }
  }
}

// The trip is in the file when STAMM4.DAT fails: the master data in memory
// have moved on, and saving them again is all that is left to do.
TEST(StoreTrip, MasterDataThatCannotBeSavedLeaveTheTripStored) {
  Rig rig;
  MasterData m = completeMaster();
  TripItems t = tripOf("827", "1167", "340");
  float allowance = 46;
  platform::failNextDiskStep(platform::DiskStep::rename, std::errc::no_space_on_device);
  EXPECT_EQ(storeTrip(m, 0, t, allowance).error(), std::errc::no_space_on_device);
  EXPECT_EQ(rig.readFile(TripFileName).size(), 570u);
  EXPECT_FALSE(rig.exists(MasterDataFile));
  EXPECT_EQ(m.km.privateKmCurrent, 93);
  ASSERT_FALSE(saveMasterData(m));
  EXPECT_EQ(rig.readFile(MasterDataFile), masterDataFileText(m));
  EXPECT_EQ(rig.readFile(TripFileName).size(), 570u);
}

// A write can report an error although the record reached the file: a close
// that fails after a good flush, or a flush whose undo fails too. The trip
// is then stored, once, and the master data move on; only a trip that is
// not in the file is reported as not stored.
TEST(StoreTrip, ATripIsStoredOnceWhateverTheWriteReported) {
  using platform::DiskStep;
  const struct {
    const char* what;
    std::vector<DiskStep> failing;
    bool firstTrip;
    bool stored;
  } cases[] = {
      {"close fails after a good flush", {DiskStep::close}, false, true},
      {"flush and its undo fail", {DiskStep::sync, DiskStep::undo}, false, true},
      {"flush and its undo fail on the first trip", {DiskStep::sync, DiskStep::undo}, true, true},
      {"flush fails and is undone", {DiskStep::sync}, false, false},
      // The new file goes again with its failed close.
      {"close fails on the first trip", {DiskStep::close}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    MasterData m = completeMaster();
    const std::string before = c.firstTrip ? std::string() : std::string(570, 'a');
    if (!c.firstTrip) rig.writeFile(TripFileName, before);
    TripItems t = tripOf("827", "1167", "340");
    float allowance = 46;
    const std::string record = tripRecordBytes(recordOfTrip(m, t, allowance));
    for (DiskStep step : c.failing) platform::failNextDiskStep(step, std::errc::io_error);

    const std::error_code ec = storeTrip(m, 0, t, allowance).error();
    EXPECT_EQ(ec == std::errc::io_error, !c.stored);
    EXPECT_EQ(rig.exists(TripFileName) ? rig.readFile(TripFileName) : "", c.stored ? before + record : before);
    EXPECT_EQ(m.km.businessKmCurrent, c.stored ? 574 : 234);
    EXPECT_EQ(m.km.privateKmCurrent, c.stored ? 93 : 56);
    EXPECT_EQ(m.lastReturnDate, c.stored ? "13.06.89" : "12.06.89");
    EXPECT_EQ(rig.exists(MasterDataFile), c.stored);
    EXPECT_EQ(allEmpty(t), c.stored);
  }
}

// A file that already ends with the trip, as a try whose write reported an
// error although the record had got there leaves it: trying again does not
// add it a second time.
TEST(StoreTrip, TryingAgainFindsATripAlreadyStored) {
  Rig rig;
  const MasterData m = completeMaster();
  const std::string first = tripRecordBytes(recordOfTrip(m, tripOf("790", "827", "37"), 0));
  TripItems next = tripOf("827", "1167", "340");
  next[tripItem::departureDate] = "14.06.89";
  const std::string nextRecord = tripRecordBytes(recordOfTrip(m, next, 46));
  rig.writeFile(TripFileName, first + nextRecord);
  platform::failNextDiskStep(platform::DiskStep::write, std::errc::no_space_on_device);
  ASSERT_FALSE(appendTrip(m, recordOfTrip(m, next, 46)));
  EXPECT_EQ(rig.readFile(TripFileName), first + nextRecord);
  platform::clearDiskFaults();
  // Another trip after it is no copy of it, nor is one the allowance changed.
  ASSERT_FALSE(appendTrip(m, recordOfTrip(m, next, 40)));
  next[tripItem::departureDate] = "15.06.89";
  ASSERT_FALSE(appendTrip(m, recordOfTrip(m, next, 40)));
  EXPECT_EQ(rig.readFile(TripFileName).size(), 4 * TripRecord::Size);
}
