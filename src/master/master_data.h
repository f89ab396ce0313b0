#pragma once
// The master data: 38 text items, four km counters and the return date and
// time of the last stored trip, kept in STAMM4.DAT.
#include <array>
#include <string>

#include "ui/console.h"

struct KmCounters {
  float businessKmEarlier = 0;
  float privateKmEarlier = 0;
  float businessKmCurrent = 0;
  float privateKmCurrent = 0;
};

struct MasterData {
  static constexpr int ItemCount = 38;
  std::array<std::string, ItemCount + 1> item{};  // item[1..38]; item[0] unused
  KmCounters km;
  std::string lastReturnDate;  // dd.mm.yy
  std::string lastReturnTime;  // hh.mm

  std::string& operator[](int n) { return item[static_cast<size_t>(n)]; }
  const std::string& operator[](int n) const { return item[static_cast<size_t>(n)]; }
};

// Start-up loader: the newest master data file found, older generations
// converted forward. 27 when the user gave up at the drive prompt.
int loadMasterData(Console& ui, int promptColour, MasterData& master, int& kmAccountingOff);

// Fills an empty last return date ("02.01." + the last two characters of
// the working year) and time ("00.00") and returns the 44 lines of STAMM4.DAT.
std::string masterDataFileText(MasterData& master);
// Writes STAMM4.DAT atomically; a failure ends the program.
void saveMasterData(MasterData& master);
