#pragma once
// Master data with the allowance table the allowance tests work on.
#include "master/master_data.h"

// The allowance table of the examples: row 1 pays nothing up to five hours,
// row 2 starts where row 1 ends, so exactly 5.00 matches both.
inline MasterData allowanceMaster() {
  MasterData m;
  const char* rows[5][4] = {{"00.00", "05.00", "0", "0"},
                            {"05.00", "08.00", "5", "10"},
                            {"08.00", "12.00", "10", "20"},
                            {"12.00", "14.00", "20", "30"},
                            {"14.00", "24.00", "35", "42"}};
  for (int r = 1; r <= 5; ++r) {
    m[item::fromHours(r)] = rows[r - 1][0];
    m[item::toHours(r)] = rows[r - 1][1];
    m[item::oneDayAmount(r)] = rows[r - 1][2];
    m[item::multiDayAmount(r)] = rows[r - 1][3];
  }
  m[item::overnightAllowance] = "39";
  m[item::dienstgangAmount] = "12";
  m[item::dienstgangMinHours] = "05.00";
  return m;
}
