#include "trips/trip_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "master/master_test_support.h"
#include "platform/files.h"

namespace {

TripRecord recordWith(const std::string& departure) {
  TripRecord r;
  r.departureDate = departure;
  r.allowance = "0";
  return r;
}

}  // namespace

// Only exactly four digits ever become part of a file name.
TEST(TripFile, NamedFromAFourDigitYearOnly) {
  const struct {
    const char* year;
    std::optional<std::string> name;
  } cases[] = {{"1991", "REIS1991.DAT"}, {"2026", "REIS2026.DAT"}, {"91", std::nullopt},   {"", std::nullopt},
               {"19911", std::nullopt},  {"19a1", std::nullopt},   {" 991", std::nullopt}, {"../1", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(tripFileName(c.year), c.name);
    MasterData m = completeMaster();
    m[item::currentYear] = c.year;
    EXPECT_EQ(tripFileName(m), c.name);
  }
}

TEST(TripFile, RecordCountIsTheRoundedQuotient) {
  const struct {
    size_t length;
    int count;
  } cases[] = {{0, 0}, {284, 0}, {285, 1}, {570, 1}, {854, 1}, {855, 2}, {1140, 2}, {570 * 300 + 1, 300}};
  for (const auto& c : cases) EXPECT_EQ(tripRecordCount(c.length), c.count) << c.length;
}

TEST(TripFile, RecordsReadInFileOrder) {
  Rig rig;
  const std::string one = tripRecordBytes(recordWith("01.02.91"));
  const std::string two = tripRecordBytes(recordWith("03.02.91"));
  // The second record cut short, as a copy gone wrong leaves it.
  rig.writeFile("reis1991.dat", one + two.substr(0, 400));
  const TripFile file = readTripFile("REIS1991.DAT");
  ASSERT_FALSE(file.error);
  ASSERT_EQ(file.recordCount(), 2);
  EXPECT_EQ(tripRecordBytes(readTripRecord(file, 1)), one);
  EXPECT_EQ(tripRecordBytes(readTripRecord(file, 2)), two.substr(0, 400) + std::string(170, ' '));
  EXPECT_EQ(readTripRecord(file, 1).departureDate, "01.02.91");
  EXPECT_EQ(readTripRecord(file, 2).departureDate, "03.02.91");
  EXPECT_EQ(tripRecordBytes(readTripRecord(file, 3)), std::string(570, ' '));
  EXPECT_EQ(tripRecordBytes(readTripRecord(file, 0)), std::string(570, ' '));
}

TEST(TripFile, AMissingFileIsEmptyAnUnreadableOneIsNot) {
  Rig rig;
  TripFile missing = readTripFile("REIS1991.DAT");
  EXPECT_FALSE(missing.error);
  EXPECT_EQ(missing.recordCount(), 0);

  rig.writeFile("REIS1991.DAT", std::string(570, 'a'));
  platform::failNextDiskStep(platform::DiskStep::read, std::errc::io_error);
  TripFile unread = readTripFile("REIS1991.DAT");
  EXPECT_EQ(unread.error, std::errc::io_error);
  // Never written over as though it were empty.
  EXPECT_EQ(writeTripRecord(unread, 1, recordWith("01.02.91")), std::errc::io_error);
  EXPECT_EQ(rig.readFile("REIS1991.DAT"), std::string(570, 'a'));

  std::filesystem::create_directory(rig.dir() / "REIS1992.DAT");
  EXPECT_EQ(readTripFile("REIS1992.DAT").error, std::errc::is_a_directory);
}

// A changed trip goes back under its own number; the others stay as they are.
TEST(TripFile, ARecordIsRewrittenInPlace) {
  Rig rig;
  const std::string a(570, 'a'), b(570, 'b'), c(570, 'c');
  rig.writeFile("REIS1991.DAT", a + b + c);
  TripFile file = readTripFile("REIS1991.DAT");
  const TripRecord changed = recordWith("05.02.91");
  ASSERT_FALSE(writeTripRecord(file, 2, changed));
  const std::string expected = a + tripRecordBytes(changed) + c;
  EXPECT_EQ(rig.readFile("REIS1991.DAT"), expected);
  EXPECT_EQ(file.bytes, expected);

  // Past the end, the gap is blank, on the disk and in what was read.
  ASSERT_FALSE(writeTripRecord(file, 5, changed));
  EXPECT_EQ(rig.readFile("REIS1991.DAT"), expected + std::string(570, ' ') + tripRecordBytes(changed));
  EXPECT_EQ(file.bytes, rig.readFile("REIS1991.DAT"));

  // A failed write changes neither.
  const std::string before = file.bytes;
  platform::failNextDiskStep(platform::DiskStep::sync, std::errc::io_error);
  EXPECT_EQ(writeTripRecord(file, 1, recordWith("09.02.91")), std::errc::io_error);
  EXPECT_EQ(rig.readFile("REIS1991.DAT"), before);
  EXPECT_EQ(file.bytes, before);

  // In place, the new file only takes the old one's place when it is whole:
  // a failure at that last step still leaves every old record.
  platform::failNextDiskStep(platform::DiskStep::rename, std::errc::io_error);
  EXPECT_EQ(writeTripRecord(file, 2, recordWith("09.02.91")), std::errc::io_error);
  EXPECT_EQ(rig.readFile("REIS1991.DAT"), before);
  EXPECT_EQ(file.bytes, before);
}

// A file cut short in its last record: changing that record makes it whole,
// and what stands before it stays.
TEST(TripFile, AShortLastRecordIsMadeWholeByItsChange) {
  Rig rig;
  const std::string a(570, 'a');
  rig.writeFile("REIS1991.DAT", a + std::string(400, 'b'));
  TripFile file = readTripFile("REIS1991.DAT");
  ASSERT_EQ(file.recordCount(), 2);
  const TripRecord changed = recordWith("05.02.91");
  ASSERT_FALSE(writeTripRecord(file, 2, changed));
  EXPECT_EQ(rig.readFile("REIS1991.DAT"), a + tripRecordBytes(changed));
}

// Read piece by piece, the records are those readTripRecord finds in the
// whole file, across the pieces' edges and with a last record cut short.
TEST(TripFile, RecordsReadOneByOneAreTheRecordsOfTheWholeFile) {
  for (const size_t length :
       {size_t{0}, size_t{570}, size_t{570 * 129}, size_t{570 * 300 + 400}, size_t{570 * 2 + 100}}) {
    Rig rig;
    std::string bytes(length, ' ');
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>('a' + (i * 7 + i / 570) % 26);
    rig.writeFile("REIS1991.DAT", bytes);
    const TripFile whole = readTripFile("REIS1991.DAT");
    int seen = 0;
    ASSERT_FALSE(forEachTripRecord("REIS1991.DAT", [&](int n, std::string_view record) {
      EXPECT_EQ(n, ++seen);
      EXPECT_EQ(tripRecordOf(record).route, readTripRecord(whole, n).route) << length << " record " << n;
      EXPECT_EQ(record.size(), TripRecord::Size);
      return true;
    }));
    EXPECT_EQ(seen, whole.recordCount()) << length;
  }
  // Stopped early, and a file that is not there, or cannot be read.
  Rig rig;
  rig.writeFile("REIS1991.DAT", std::string(570 * 5, 'x'));
  int seen = 0;
  EXPECT_FALSE(forEachTripRecord("REIS1991.DAT", [&](int n, std::string_view) { return ++seen, n < 2; }));
  EXPECT_EQ(seen, 2);
  EXPECT_FALSE(forEachTripRecord("REIS1990.DAT", [&](int, std::string_view) { return ++seen, true; }));
  EXPECT_EQ(seen, 2);
  platform::failNextDiskStep(platform::DiskStep::read, std::errc::io_error);
  EXPECT_EQ(forEachTripRecord("REIS1991.DAT", [](int, std::string_view) { return true; }), std::errc::io_error);
}

// From the end, the records are those of the whole file in reverse, across
// the pieces' edges and with a last record cut short or grown by a stray piece.
TEST(TripFile, RecordsReadFromTheEndAreTheRecordsOfTheWholeFileBackwards) {
  for (const size_t length : {size_t{0}, size_t{570}, size_t{570 * 64}, size_t{570 * 65}, size_t{570 * 300 + 400},
                              size_t{570 * 2 + 100}}) {
    Rig rig;
    std::string bytes(length, ' ');
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>('a' + (i * 7 + i / 570) % 26);
    rig.writeFile("REIS1991.DAT", bytes);
    const TripFile whole = readTripFile("REIS1991.DAT");
    int expected = whole.recordCount();
    ASSERT_FALSE(forEachTripRecordFromEnd("REIS1991.DAT", [&](int n, std::string_view record) {
      EXPECT_EQ(n, expected--) << length;
      EXPECT_EQ(record, tripRecordBytes(readTripRecord(whole, n))) << length << " record " << n;
      return true;
    }));
    EXPECT_EQ(expected, 0) << length;
  }
  Rig rig;
  rig.writeFile("REIS1991.DAT", std::string(570 * 5, 'x'));
  std::vector<int> seen;
  EXPECT_FALSE(forEachTripRecordFromEnd("REIS1991.DAT", [&](int n, std::string_view) {
    seen.push_back(n);
    return n > 4;
  }));
  EXPECT_EQ(seen, (std::vector<int>{5, 4}));
  EXPECT_FALSE(forEachTripRecordFromEnd("REIS1990.DAT", [&](int n, std::string_view) { return seen.push_back(n), true; }));
  EXPECT_EQ(seen.size(), 2u);
  platform::failNextDiskStep(platform::DiskStep::read, std::errc::io_error);
  EXPECT_EQ(forEachTripRecordFromEnd("REIS1991.DAT", [](int, std::string_view) { return true; }), std::errc::io_error);
}
