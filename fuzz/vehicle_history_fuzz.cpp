// A vehicle history KFZ_<year>.DAT of any bytes: as many records as the
// append counts, each field of its width and holding the file's bytes at its
// place, blanks where the file ends early.
// A last record of less than half its bytes is none.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "master/vehicle_history.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::bytesOf(data, size);
  const std::vector<VehicleRecord> records = vehicleRecordsOf(bytes);
  const auto count = static_cast<size_t>(std::lround(static_cast<double>(size) / VehicleRecord::Size));
  fuzz::require(records.size() == count, "record count not the rounded length");
  for (size_t n = 0; n < records.size(); ++n) {
    const VehicleRecord& r = records[n];
    fuzz::require(r.vehicleType.size() == 30 && r.registrationPlate.size() == 12 && r.takeoverKm.size() == 6 &&
                      r.endKm.size() == 6 && r.drivenKm.size() == 6 && r.businessKm.size() == 6 &&
                      r.privateKm.size() == 6,
                  "vehicle field not of its width");
    std::string stored(bytes.substr(n * VehicleRecord::Size, VehicleRecord::Size));
    fuzz::require(stored.size() * 2 >= VehicleRecord::Size, "a record read from less than half a record");
    stored.resize(VehicleRecord::Size, ' ');
    fuzz::require(vehicleRecordBytes(r) == stored, "vehicle record not the file's bytes");
  }
  return 0;
}
