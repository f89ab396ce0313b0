#pragma once
// The master data: 38 text items, four km counters and the return date and
// time of the last stored trip, kept in STAMM4.DAT.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

struct KmCounters {
  float businessKmEarlier = 0;  // earlier cars of the working year
  float privateKmEarlier = 0;
  float businessKmCurrent = 0;  // current car since takeoverKm was set
  float privateKmCurrent = 0;
};

// Item numbers, as the entry screen and the files count them.
namespace item {
constexpr int street = 1, postcodeTown = 2, vehicleType = 3, registrationPlate = 4, takeoverKm = 5, kmAccounting = 6,
              kmMoneyAccounting = 7, taxNumber = 8, vatRateFull = 9, vatRateHalf = 10, allowanceInputTaxRate = 11,
              overnightAllowance = 12, kmRateBusiness = 13, kmRateCommute = 14, currentYear = 15, warnTone = 16,
              dienstgangAmount = 37, dienstgangMinHours = 38;
// Allowance table row r = 1..5.
constexpr int fromHours(int r) { return 13 + 4 * r; }
constexpr int toHours(int r) { return 14 + 4 * r; }
constexpr int oneDayAmount(int r) { return 15 + 4 * r; }
constexpr int multiDayAmount(int r) { return 16 + 4 * r; }
}  // namespace item

struct MasterData {
  static constexpr int ItemCount = 38;
  using Items = std::array<std::string, ItemCount + 1>;  // [1..38]; [0] unused
  Items item{};
  KmCounters km;
  std::string lastReturnDate;  // dd.mm.yy
  std::string lastReturnTime;  // hh.mm
  // An older file (STAMM3.DAT and before) read at start-up whose data are
  // not yet in STAMM4.DAT; it goes once STAMM4.DAT has been written.
  std::string convertedFrom;

  std::string& operator[](int n) { return item[static_cast<size_t>(n)]; }
  const std::string& operator[](int n) const { return item[static_cast<size_t>(n)]; }
};

// Width of the entry field of an item. What the user types is never longer;
// a value the program computes (the takeover km at a change of year) may be.
constexpr int masterItemWidth(int n) {
  // clang-format off
  constexpr int widths[MasterData::ItemCount + 1] = {
      0, 40, 40, 30, 12, 6, 1, 1, 20, 5, 5, 5, 5, 5, 5, 4, 1,  // items 1..16
      5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,  // allowance table
      5, 5};
  // clang-format on
  return n >= 1 && n <= MasterData::ItemCount ? widths[n] : 0;
}

// 0 when km accounting is on (item 6 "J" or "j"), 1 for anything else.
int deriveKmAccountingOff(std::string_view kmAccountingItem);
inline int deriveKmAccountingOff(const MasterData& m) { return deriveKmAccountingOff(m[item::kmAccounting]); }

// The working year names the yearly files (REIS<year>.DAT, KFZ_<year>.DAT);
// only exactly four digits may ever become part of a file name.
bool isFourDigitYear(std::string_view year);
std::optional<std::string> yearForFileName(const MasterData& m);

// The lines of a master data file: the first itemCount items quoted, the four
// counters, the last return date and time; each ended by CR LF. Writes
// what is in memory, without defaults.
std::string masterFileText(const MasterData& master, int itemCount);

// Fills an empty last return date ("02.01." + the last two characters of
// the working year) and time ("00.00") and returns the 44 lines of STAMM4.DAT.
std::string masterDataFileText(MasterData& master);
inline constexpr const char* MasterDataFile = "STAMM4.DAT";
// Writes STAMM4.DAT atomically, then removes the older file it replaces.
[[nodiscard]] std::error_code saveMasterData(MasterData& master);
// After STAMM4.DAT was written: the older file read at start-up goes.
void removeConvertedFile(MasterData& master);
