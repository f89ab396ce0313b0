#include "trips/store_trip.h"

#include <cmath>

#include "trips/trip_file.h"
#include "util/textnum.h"

namespace {

// Items hold the text typed; read as the master data's km items are.
float kmValue(const std::string& text) { return static_cast<float>(textToNumber(text)); }

// The file's last record as the readers see it, and its number.
struct LastRecord {
  int n = 0;
  std::string bytes;
  std::error_code error;
};

LastRecord lastRecordOf(const std::string& name) {
  LastRecord last;
  last.error = forEachTripRecordFromEnd(name, [&](int n, std::string_view record) {
    last.n = n;
    last.bytes = record;
    return false;
  });
  return last;
}

}  // namespace

std::error_code appendTrip(const MasterData& master, const TripItems& items, float allowance) {
  const std::optional<std::string> name = tripFileName(master);
  if (!name) return std::make_error_code(std::errc::invalid_argument);
  TripFile file = readTripFile(*name);
  if (file.error) return file.error;
  const TripRecord record = recordOfTrip(master, items, allowance);
  const std::string bytes = tripRecordBytes(record);
  const int count = file.recordCount();
  // A write that failed as far as it could tell may have stored the trip
  // all the same, and ENTER at its prompt tries again. The same trip cannot
  // be typed twice (trip entry wants a departure after the last return), so
  // a last record equal to this one is this trip.
  if (count > 0 && tripRecordBytes(readTripRecord(file, count)) == bytes) return {};
  const std::error_code ec = writeTripRecord(file, count + 1, record);
  if (!ec) return {};
  const LastRecord now = lastRecordOf(*name);
  if (!now.error && now.n == count + 1 && now.bytes == bytes) return {};
  return ec;
}

void advanceAfterTrip(MasterData& master, int kmAccountingOff, TripItems& items, float& allowance) {
  KmCounters& km = master.km;
  km.businessKmCurrent += kmValue(items[tripItem::kmDriven]);
  if (kmAccountingOff == 0) {
    // What the odometer shows beyond the km accounted for was driven
    // privately since the previous trip. Halves go to the even neighbour,
    // as the program's other roundings to whole numbers.
    const float accounted = kmValue(master[item::takeoverKm]) + km.businessKmCurrent + km.privateKmCurrent;
    km.privateKmCurrent += std::nearbyint(kmValue(items[tripItem::kmEnd]) - accounted);
  }
  master.lastReturnDate = items[tripItem::returnDate];
  master.lastReturnTime = items[tripItem::returnTime];
  items = TripItems{};
  allowance = 0;
}

void advanceAfterChangedLastTrip(MasterData& master, int kmAccountingOff, const TripRecord& stored,
                                 const TripItems& changed) {
  // The private km up to the stored trip's end stay; its business km go.
  master.km.businessKmCurrent -= kmValue(stored.kmDriven);
  TripItems items = changed;
  float allowance = 0;
  advanceAfterTrip(master, kmAccountingOff, items, allowance);
}

std::error_code storeTrip(MasterData& master, int kmAccountingOff, TripItems& items, float& allowance) {
  if (auto ec = appendTrip(master, items, allowance)) return ec;
  advanceAfterTrip(master, kmAccountingOff, items, allowance);
  return saveMasterData(master);
}
