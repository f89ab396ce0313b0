#include "trips/store_trip.h"

#include <cmath>

#include "trips/input_tax_code.h"
#include "trips/trip_file.h"
#include "ui/field_text.h"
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

// The record of a changed trip: its rates as they stand, a line cleared on
// the form with the record's "0" for no rate.
TripRecord recordOfChange(const MasterData& m, const TripItems& items, float allowance) {
  TripItems withRates = items;
  for (int k = 1; k <= tripItem::CostLineCount; ++k) {
    std::string& rate = withRates[tripItem::inputTaxCode(k)];
    if (field::trimmed(rate).empty()) rate = "0";
  }
  return recordOfItems(withRates, allowance, inputTaxRatesOf(m).allowance);
}

}  // namespace

std::error_code writeOnce(const std::string&, const std::function<std::error_code()>& write) { return write(); }

std::error_code appendTrip(const MasterData& master, const TripRecord& record) {
  const std::optional<std::string> name = tripFileName(master);
  if (!name) return std::make_error_code(std::errc::invalid_argument);
  TripFile file = readTripFile(*name);
  if (file.error) return file.error;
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

StoreOutcome storeTrip(MasterData& master, int kmAccountingOff, TripItems& items, float& allowance,
                       const StoreStep& step, const ChangedTrip* changed) {
  StoreOutcome done;
  if (changed) {
    const TripRecord record = recordOfChange(master, items, allowance);
    done.trip = step(changed->file.name, [&] { return writeTripRecord(changed->file, changed->record, record); });
    if (done.trip) return done;
    if (!changed->last) return done;
    advanceAfterChangedLastTrip(master, kmAccountingOff, changed->stored, items);
    items = TripItems{};
    allowance = 0;
  } else {
    const TripRecord record = recordOfTrip(master, items, allowance);
    done.trip = step(tripFileName(master).value_or(""), [&] { return appendTrip(master, record); });
    if (done.trip) return done;
    advanceAfterTrip(master, kmAccountingOff, items, allowance);
  }
  done.master = step(MasterDataFile, [&] { return saveMasterData(master); });
  return done;
}
