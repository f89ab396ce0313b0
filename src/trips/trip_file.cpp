#include "trips/trip_file.h"

#include <cmath>

#include "platform/files.h"

std::optional<std::string> tripFileName(std::string_view year) {
  if (!isFourDigitYear(year)) return std::nullopt;
  return "REIS" + std::string(year) + ".DAT";
}

std::optional<std::string> tripFileName(const MasterData& master) { return tripFileName(master[item::currentYear]); }

int tripRecordCount(size_t fileLength) {
  return static_cast<int>(std::lround(static_cast<double>(fileLength) / TripRecord::Size));
}

TripFile readTripFile(const std::string& name) {
  platform::FileRead read = platform::readDataFile(name);
  return {name, read.bytes.value_or(std::string()), read.error};
}

TripRecord readTripRecord(const TripFile& file, int n) {
  if (n < 1) return tripRecordOf({});
  const size_t offset = static_cast<size_t>(n - 1) * TripRecord::Size;
  if (offset >= file.bytes.size()) return tripRecordOf({});
  return tripRecordOf(std::string_view(file.bytes).substr(offset, TripRecord::Size));
}

std::error_code writeTripRecord(TripFile& file, int n, const TripRecord& record) {
  if (file.error) return file.error;
  if (n < 1) return std::make_error_code(std::errc::invalid_argument);
  const size_t offset = static_cast<size_t>(n - 1) * TripRecord::Size;
  const std::string bytes = tripRecordBytes(record);
  if (auto ec = platform::writeAtOffset(file.name, offset, bytes)) return ec;
  if (file.bytes.size() < offset) file.bytes.resize(offset, ' ');
  file.bytes.replace(offset, bytes.size(), bytes);
  return {};
}
