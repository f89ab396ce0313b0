#include "master/vehicle_history.h"

#include <cmath>

#include "platform/files.h"
#include "util/textnum.h"

namespace {

std::string field(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// The record count the append works with: the length over 72, rounded.
size_t recordCount(size_t fileLength) {
  return static_cast<size_t>(std::lround(static_cast<double>(fileLength) / VehicleRecord::Size));
}

}  // namespace

VehicleRecord vehicleRecordOf(const MasterData& m) {
  const float takeover = static_cast<float>(textToNumber(m[item::takeoverKm]));
  const float business = m.km.businessKmCurrent;
  const float priv = m.km.privateKmCurrent;
  return {m[item::vehicleType],
          m[item::registrationPlate],
          m[item::takeoverKm],
          numberText(takeover + business + priv),
          numberText(business + priv),
          numberText(business),
          numberText(priv)};
}

std::string vehicleRecordBytes(const VehicleRecord& r) {
  return field(r.vehicleType, 30) + field(r.registrationPlate, 12) + field(r.takeoverKm, 6) + field(r.endKm, 6) +
         field(r.drivenKm, 6) + field(r.businessKm, 6) + field(r.privateKm, 6);
}

std::vector<VehicleRecord> vehicleRecordsOf(std::string_view bytes) {
  std::vector<VehicleRecord> records;
  const size_t count = recordCount(bytes.size());
  for (size_t n = 0; n < count; ++n) {
    // Rounded, the count never starts a record past the end of the bytes.
    const std::string r =
        field(std::string(bytes.substr(n * VehicleRecord::Size, VehicleRecord::Size)), VehicleRecord::Size);
    records.push_back({r.substr(0, 30), r.substr(30, 12), r.substr(42, 6), r.substr(48, 6), r.substr(54, 6),
                       r.substr(60, 6), r.substr(66, 6)});
  }
  return records;
}

std::string vehicleHistoryFileName(const MasterData& m) {
  auto year = yearForFileName(m);
  return year ? vehicleHistoryFileName(*year) : std::string();
}

std::string vehicleHistoryFileName(std::string_view year) {
  return isFourDigitYear(year) ? "KFZ_" + std::string(year) + ".DAT" : std::string();
}

VehicleAppend appendVehicleRecord(const MasterData& m, int kmAccountingOff) {
  if (kmAccountingOff == 1 || m.km.businessKmCurrent == 0) return {};
  VehicleAppend result{VehicleAppend::failed, vehicleHistoryFileName(m), {}};
  if (result.file.empty()) {
    result.reason = std::make_error_code(std::errc::invalid_argument);
    return result;
  }
  const std::string record = vehicleRecordBytes(vehicleRecordOf(m));
  // A history that is there but cannot be read is never written over.
  const platform::FileRead read = platform::readDataFile(result.file);
  if (read.error) {
    result.reason = read.error;
    return result;
  }
  const std::string old = read.bytes.value_or(std::string());
  // The record number comes from the file length, rounded, as it always
  // has; a damaged file whose length is no whole number of records gets the
  // record at that place instead of a misaligned tail.
  const size_t number = recordCount(old.size()) + 1;
  const size_t offset = (number - 1) * VehicleRecord::Size;
  // The same period ended twice (the master data were not saved after the
  // first time, or the program was ended in between, and the user repeats
  // the change): its record is there already, and the km list must not
  // count the car twice. A new period never ends on the same record: the
  // next one starts at the odometer reading this one ended with.
  if (offset >= VehicleRecord::Size && old.size() >= offset &&
      old.compare(offset - VehicleRecord::Size, VehicleRecord::Size, record) == 0) {
    result.outcome = VehicleAppend::written;
    return result;
  }
  if (offset == old.size())
    result.reason = platform::appendToFile(result.file, record);
  else
    result.reason = platform::writeFileAtomic(result.file, field(old.substr(0, offset), offset) + record);
  if (!result.reason) result.outcome = VehicleAppend::written;
  return result;
}
