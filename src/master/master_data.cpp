/*
 * Turns the master data into the text of their file and writes it. saveMasterData has
 * masterDataFileText fill the empty dates, masterFileText lay out the lines, and only after a
 * successful write lets the converted older file go.
 */
#include "master/master_data.h"

#include "platform/files.h"
#include "util/linefile.h"
#include "util/textnum.h"

namespace {

std::string plain(float value) { return numberText(value) + "\r\n"; }

// "2024" gives "24"; a shorter text comes back whole, as size() - 2 would wrap round.
std::string lastTwo(const std::string& text) { return text.size() >= 2 ? text.substr(text.size() - 2) : text; }

}  // namespace

int deriveKmAccountingOff(std::string_view kmAccountingItem) {
  return kmAccountingItem == "J" || kmAccountingItem == "j" ? 0 : 1;
}

bool isFourDigitYear(std::string_view year) {
  if (year.size() != 4) return false;
  for (char c : year)
    if (c < '0' || c > '9') return false;
  return true;
}

std::optional<std::string> yearForFileName(const MasterData& m) {
  if (!isFourDigitYear(m[item::currentYear])) return std::nullopt;
  return m[item::currentYear];
}

// The order of the lines is the file format. With 38 items: 38 + 4 counters + 2 = 44 lines.
// itemCount must not exceed 38, as the index is unchecked.
std::string masterFileText(const MasterData& master, int itemCount) {
  std::string out;
  for (int i = 1; i <= itemCount; ++i) out += linefile::quotedLine(master[i]);
  out += plain(master.km.businessKmEarlier);
  out += plain(master.km.privateKmEarlier);
  out += plain(master.km.businessKmCurrent);
  out += plain(master.km.privateKmCurrent);
  out += linefile::quotedLine(master.lastReturnDate);
  out += linefile::quotedLine(master.lastReturnTime);
  return out;
}

std::string masterDataFileText(MasterData& master) {
  if (master.lastReturnDate.empty()) master.lastReturnDate = "02.01." + lastTwo(master[item::currentYear]);
  if (master.lastReturnTime.empty()) master.lastReturnTime = "00.00";
  return masterFileText(master, MasterData::ItemCount);
}

std::error_code saveMasterData(MasterData& master) {
  const std::error_code ec = platform::writeFileAtomic(MasterDataFile, masterDataFileText(master));
  // After a failed write convertedFrom stays set, so a later save can still remove the older file.
  if (!ec) removeConvertedFile(master);
  return ec;
}

// Should the old file refuse to go, STAMM4.DAT still wins at the next start.
void removeConvertedFile(MasterData& master) {
  if (master.convertedFrom.empty()) return;
  platform::deleteFile(master.convertedFrom);
  master.convertedFrom.clear();
}
