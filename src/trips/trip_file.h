#pragma once
// The yearly trip file REIS<year>.DAT: 570-byte records without a header,
// record n (from 1) at bytes 570·(n−1) to 570·n−1, in the order the trips
// were confirmed.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "master/master_data.h"
#include "trips/trip_record.h"

// "REIS1991.DAT"; nothing when the year is not exactly four digits.
std::optional<std::string> tripFileName(std::string_view year);
std::optional<std::string> tripFileName(const MasterData& master);

// A length that is no whole number of records (a file cut short, or grown
// by a copy gone wrong) counts to the nearest whole number of records.
int tripRecordCount(size_t fileLength);

// A trip file as read: all of it, at once, as files are never kept open.
struct TripFile {
  std::string name;
  std::string bytes;      // empty when the file does not exist yet
  std::error_code error;  // there but unreadable: never to be written
  int recordCount() const { return tripRecordCount(bytes.size()); }
};
[[nodiscard]] TripFile readTripFile(const std::string& name);

// Every record of the file in order, without holding the file whole (a
// list reads a year of trips that way): fn(n, the record's 570 bytes) until
// it returns false; a record cut short is filled with blanks, as
// readTripRecord reads it. A missing file has no records; the error is that
// of a file that is there but cannot be read.
[[nodiscard]] std::error_code forEachTripRecord(const std::string& name,
                                                const std::function<bool(int n, std::string_view record)>& fn);

// The same from the last record back to the first, reading only the pieces
// it gets to: what was stored last is found without the rest of the year.
[[nodiscard]] std::error_code forEachTripRecordFromEnd(const std::string& name,
                                                       const std::function<bool(int n, std::string_view record)>& fn);

// Record n = 1..recordCount; bytes the file lacks read as blanks.
TripRecord readTripRecord(const TripFile& file, int n);

// Writes the record as record n, in place or after the end (a gap up to it
// is blank), flushed to the disk, and makes the bytes read match. In place,
// the file is replaced as a whole, so a crash never leaves a torn record. A file
// that could not be read is not written; a failed write leaves the file and
// the bytes read as they were.
[[nodiscard]] std::error_code writeTripRecord(TripFile& file, int n, const TripRecord& record);
