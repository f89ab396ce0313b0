#include "trips/store_trip.h"

#include <cmath>

#include "trips/trip_file.h"
#include "util/textnum.h"

namespace {

// Items hold the text typed; read as the master data's km items are.
float kmValue(const std::string& text) { return static_cast<float>(textToNumber(text)); }

}  // namespace

std::error_code appendTrip(const MasterData& master, const TripItems& items, float allowance) {
  const std::optional<std::string> name = tripFileName(master);
  if (!name) return std::make_error_code(std::errc::invalid_argument);
  TripFile file = readTripFile(*name);
  if (file.error) return file.error;
  return writeTripRecord(file, file.recordCount() + 1, recordOfTrip(master, items, allowance));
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
