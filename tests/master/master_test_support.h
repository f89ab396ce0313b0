#pragma once
// Master data that pass every check, and small helpers for the master tests.
#include <string>
#include <vector>

#include "master/master_data.h"
#include "master/master_load.h"
#include "support/fixtures.h"
#include "support/rig.h"

// Allowance table rows rising as they must: from, to, one day, several days.
inline MasterData completeMaster() {
  MasterData m;
  // clang-format off
  const char* items[39] = {"",
      "Hauptstr. 1", "12345 Musterstadt", "Golf", "M-AB 123", "500", "J", "J", "123/456/789",
      "14", "7", "9.2", "39", "0.42", "0.36", "1989", "A",
      "5", "8", "5", "10",      // allowance row 1: from, to, one day, several days
      "8", "12", "10", "20",
      "12", "14", "20", "30",
      "14", "24", "35", "42",
      "24", "24", "42", "84",
      "5", "2"};
  // clang-format on
  for (int n = 1; n <= 38; ++n) m[n] = items[n];
  m.km = {100, 20, 234, 56};
  m.lastReturnDate = "12.06.89";
  m.lastReturnTime = "17.45";
  return m;
}

// Lines of a file, each ended by CR LF; quoted unless it starts with '='.
inline std::string fileOf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += (!l.empty() && l[0] == '=') ? l.substr(1) + "\r\n" : "\"" + l + "\"\r\n";
  return out;
}

// A data file's lines, split at CR LF as a print job is.
inline std::vector<std::string> linesOf(const std::string& bytes) { return jobLines(bytes); }

inline Status loadInto(Rig& rig) {
  Status status{-1};
  rig.run([&](App& a) { status = loadMasterData(a.ui, a.colours.keyHelp, a.master, a.kmAccountingOff); });
  return status;
}
