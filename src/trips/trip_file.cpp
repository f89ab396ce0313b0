/*
 * Stores trips as fixed-size records and reads them back, either whole into a TripFile or one by
 * one through a callback, forwards or backwards. Record numbers start at 1, and record n begins at
 * byte (n - 1) * TripRecord::Size on every path. writeTripRecord needs a TripFile filled by
 * readTripFile: its error bars writing, and the length of its bytes decides between replacing a
 * stored record and adding one behind the end. After a successful write the bytes in memory are
 * brought in line, so further writes can use the same TripFile.
 */
#include "trips/trip_file.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/files.h"

std::optional<std::string> tripFileName(std::string_view year) {
  if (!isFourDigitYear(year)) return std::nullopt;
  return "REIS" + std::string(year) + ".DAT";
}

std::optional<std::string> tripFileName(const MasterData& master) { return tripFileName(master[item::currentYear]); }

int tripRecordCount(size_t fileLength) {
  // 1000 bytes / 570 = 1.75 counts as 2 records, 1200 bytes / 570 = 2.1 also as 2: a tail of less
  // than half a record is left out.
  return static_cast<int>(std::lround(static_cast<double>(fileLength) / TripRecord::Size));
}

TripFile readTripFile(const std::string& name) {
  platform::FileRead read = platform::readDataFile(name);
  return {name, std::move(read.bytes).value_or(std::string()), read.error};
}

std::error_code forEachTripRecord(const std::string& name,
                                  const std::function<bool(int n, std::string_view record)>& fn) {
  constexpr size_t RecordsPerPiece = 128;
  std::string record;  // the bytes of a record begun in the piece before
  // count is set by the size callback, which has to come before the first piece; while it is -1
  // the loop takes nothing and asks for no more.
  int n = 0, count = -1;
  bool going = true;
  const platform::PieceRead read = platform::readDataFileInPieces(
      name, RecordsPerPiece * TripRecord::Size,
      [&](std::string_view piece) {
        while (going && !piece.empty() && n < count) {
          // A whole record in the piece is handed on where it lies.
          if (record.empty() && piece.size() >= TripRecord::Size) {
            going = fn(++n, piece.substr(0, TripRecord::Size));
            piece.remove_prefix(TripRecord::Size);
            continue;
          }
          // Pieces may end anywhere, so a split record is gathered here until it is whole, and the
          // next one can again be handed on directly.
          const size_t take = std::min(piece.size(), TripRecord::Size - record.size());
          record.append(piece.substr(0, take));
          piece.remove_prefix(take);
          if (record.size() == TripRecord::Size) {
            going = fn(++n, record);
            record.clear();
          }
        }
        return going && n < count;
      },
      [&](size_t size) { count = tripRecordCount(size); });
  if (read.error) return read.error;
  // The last counted record ran out of bytes: of 1000 bytes, the second record has 430 and gets
  // 140 blanks. After fn has returned false it is not called again.
  if (going && n < count) {
    record.resize(TripRecord::Size, ' ');
    fn(++n, record);
  }
  return {};
}

std::error_code forEachTripRecordFromEnd(const std::string& name,
                                         const std::function<bool(int n, std::string_view record)>& fn) {
  constexpr int RecordsPerPiece = 64;
  // An empty range is read just to learn the file's size.
  const platform::RangeRead sized = platform::readDataFileRange(name, 0, 0);
  if (sized.error) return sized.error;
  for (int last = tripRecordCount(sized.size); last >= 1;) {
    // 150 records are read as 87 to 150, 23 to 86 and 1 to 22; last then becomes 0 and ends the
    // loop.
    const int first = std::max(1, last - RecordsPerPiece + 1);
    const size_t length = static_cast<size_t>(last - first + 1) * TripRecord::Size;
    platform::RangeRead read =
        platform::readDataFileRange(name, static_cast<size_t>(first - 1) * TripRecord::Size, length);
    if (read.error) return read.error;
    if (read.missing()) return {};  // gone since
    std::string piece = std::move(read.bytes).value_or(std::string());
    piece.resize(length, ' ');  // a last record cut short
    for (int n = last; n >= first; --n)
      if (!fn(n, std::string_view(piece).substr(static_cast<size_t>(n - first) * TripRecord::Size, TripRecord::Size)))
        return {};
    last = first - 1;
  }
  return {};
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
  if (offset < file.bytes.size()) {
    // Over a stored trip the whole file is written anew and takes the old
    // one's place: after a crash the file holds the old record or the new
    // one, never half of each.
    std::string whole = file.bytes;
    // replace takes no more than is left behind offset, so a last record cut short gives way to
    // the whole new one and the file grows.
    whole.replace(offset, bytes.size(), bytes);
    if (auto ec = platform::writeFileAtomic(file.name, whole)) return ec;
    file.bytes = std::move(whole);
    return {};
  }
  // Behind the end nothing stored can be torn.
  if (auto ec = platform::writeAtOffset(file.name, offset, bytes)) return ec;
  // offset is at or behind the end here, so resize can add blanks but not cut stored records.
  file.bytes.resize(offset, ' ');
  file.bytes += bytes;
  return {};
}
