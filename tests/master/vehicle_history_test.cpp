#include "master/vehicle_history.h"

#include <gtest/gtest.h>

#include "master/master_test_support.h"
#include "platform/files.h"

namespace {

MasterData golf(float business, float priv) {
  MasterData m = completeMaster();
  m[3] = "VW Golf GL";
  m[4] = "M-AB 123";
  m[5] = "500";
  m.km.businessKmCurrent = business;
  m.km.privateKmCurrent = priv;
  return m;
}

const std::string GolfRecord = std::string("VW Golf GL") + std::string(20, ' ') + "M-AB 123    " + "500   " + "790   " +
                               "290   " + "234   " + "56    ";

}  // namespace

TEST(VehicleHistory, RecordHoldsTheCarPeriod) {
  const std::string bytes = vehicleRecordBytes(vehicleRecordOf(golf(234, 56)));
  EXPECT_EQ(bytes.size(), 72u);
  EXPECT_EQ(bytes, GolfRecord);

  // Long values are cut to their fields.
  MasterData big = golf(234, 56);
  big[3] = std::string(35, 'T');
  big[5] = "999990";
  const std::string cut = vehicleRecordBytes(vehicleRecordOf(big));
  ASSERT_EQ(cut.size(), 72u);
  EXPECT_EQ(cut.substr(0, 30), std::string(30, 'T'));
  EXPECT_EQ(cut.substr(42, 6), "999990");
  EXPECT_EQ(cut.substr(48, 6), "100028");  // 1000280 does not fit
}

TEST(VehicleHistory, AppendsToTheFileOfTheWorkingYear) {
  struct Case {
    const char* what;
    std::string before;
    size_t recordAt;
  };
  const std::string first(72, 'a');
  const std::vector<Case> cases = {
      {"missing file", "", 0},
      {"one record", first, 72},
      {"two records", first + std::string(72, 'b'), 144},
      {"damaged, rounds down", first + std::string(28, 'x'), 72},
      {"damaged, rounds up", first + std::string(38, 'x'), 144},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    if (!c.before.empty()) rig.writeFile("KFZ_1989.DAT", c.before);
    const VehicleAppend result = appendVehicleRecord(golf(234, 56), 0);
    EXPECT_EQ(result.outcome, VehicleAppend::written);
    EXPECT_EQ(result.file, "KFZ_1989.DAT");
    const std::string after = rig.readFile("KFZ_1989.DAT");
    ASSERT_EQ(after.size(), c.recordAt + 72);
    EXPECT_EQ(after.substr(c.recordAt), GolfRecord);
    const size_t kept = std::min(c.before.size(), c.recordAt);
    EXPECT_EQ(after.substr(0, kept), c.before.substr(0, kept));
    // A gap up to the record's place is blank, never stray bytes.
    if (c.recordAt > c.before.size()) {
      EXPECT_EQ(after.substr(c.before.size(), c.recordAt - c.before.size()),
                std::string(c.recordAt - c.before.size(), ' '));
    }
  }
}

TEST(VehicleHistory, ExistingFileFoundWhateverItsCase) {
  Rig rig;
  rig.writeFile("kfz_1989.dat", std::string(72, 'a'));
  EXPECT_EQ(appendVehicleRecord(golf(234, 56), 0).outcome, VehicleAppend::written);
  EXPECT_EQ(rig.files(), std::vector<std::string>{"kfz_1989.dat"});
  EXPECT_EQ(rig.readFile("kfz_1989.dat").size(), 144u);
}

TEST(VehicleHistory, NothingWithoutBusinessKmOrKmAccounting) {
  Rig rig;
  EXPECT_EQ(appendVehicleRecord(golf(0, 56), 0).outcome, VehicleAppend::nothingToWrite);
  EXPECT_EQ(appendVehicleRecord(golf(234, 56), 1).outcome, VehicleAppend::nothingToWrite);
  EXPECT_TRUE(rig.files().empty());
}

TEST(VehicleHistory, FailuresAreReported) {
  Rig rig;
  MasterData m = golf(234, 56);
  m[15] = "89";  // names no file
  VehicleAppend result = appendVehicleRecord(m, 0);
  EXPECT_EQ(result.outcome, VehicleAppend::failed);
  EXPECT_EQ(result.file, "");
  EXPECT_TRUE(rig.files().empty());

  std::filesystem::create_directory(rig.dir() / "KFZ_1989.DAT");
  result = appendVehicleRecord(golf(234, 56), 0);
  EXPECT_EQ(result.outcome, VehicleAppend::failed);
  EXPECT_EQ(result.file, "KFZ_1989.DAT");
  EXPECT_TRUE(result.reason);
}

// The same car period ended a second time (the master data were not saved
// after the first, so the user repeats the change): one record only.
TEST(VehicleHistory, ACarPeriodEndedTwiceIsRecordedOnce) {
  Rig rig;
  rig.writeFile("KFZ_1989.DAT", std::string(72, 'a'));
  EXPECT_EQ(appendVehicleRecord(golf(234, 56), 0).outcome, VehicleAppend::written);
  EXPECT_EQ(appendVehicleRecord(golf(234, 56), 0).outcome, VehicleAppend::written);
  EXPECT_EQ(rig.readFile("KFZ_1989.DAT"), std::string(72, 'a') + GolfRecord);
  // The next period of the car is recorded as always.
  MasterData next = golf(100, 10);
  next[5] = "790";
  EXPECT_EQ(appendVehicleRecord(next, 0).outcome, VehicleAppend::written);
  EXPECT_EQ(rig.readFile("KFZ_1989.DAT").size(), 216u);
  // A history that cannot be read is not written to.
  platform::failNextDiskStep(platform::DiskStep::read, std::errc::io_error);
  const VehicleAppend unread = appendVehicleRecord(golf(300, 1), 0);
  EXPECT_EQ(unread.outcome, VehicleAppend::failed);
  EXPECT_EQ(unread.reason, std::errc::io_error);
  EXPECT_EQ(rig.readFile("KFZ_1989.DAT").size(), 216u);
}

// What the km list reads of a file is what the next append counted on:
// the record just appended is always the last one read.
TEST(VehicleHistory, RecordsAreReadAsTheAppendCountsThem) {
  struct Case {
    const char* what;
    size_t before;  // bytes in the file before the append
    size_t readBefore, readAfter;
  };
  const Case cases[] = {
      {"no file", 0, 0, 1},
      {"one record", 72, 1, 2},
      {"cut short by more than half", 72 + 35, 1, 2},
      {"cut short by half or less", 72 + 36, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    const std::string before = std::string(c.before / 72 * 72, 'a') + std::string(c.before % 72, 'b');
    if (c.before > 0) rig.writeFile("KFZ_1989.DAT", before);
    const std::vector<VehicleRecord> old = vehicleRecordsOf(before);
    ASSERT_EQ(old.size(), c.readBefore);
    if (c.readBefore * 72 > c.before) {
      // The part of the last record that is there, and blanks for the rest.
      EXPECT_EQ(old.back().vehicleType, std::string(30, 'b'));
      EXPECT_EQ(old.back().privateKm, std::string(6, ' '));
    }
    ASSERT_EQ(appendVehicleRecord(golf(234, 56), 0).outcome, VehicleAppend::written);
    const std::vector<VehicleRecord> now = vehicleRecordsOf(rig.readFile("KFZ_1989.DAT"));
    ASSERT_EQ(now.size(), c.readAfter);
    EXPECT_EQ(vehicleRecordBytes(now.back()), GolfRecord);
    EXPECT_EQ(now.back().takeoverKm, "500   ");
  }
}
