#pragma once
// Where a printout goes besides its job file and PDF in DRUCK, which every
// printout gets whatever is set (Drucker in ZELVAN.INI).
#include <optional>
#include <string>
#include <vector>

struct PrintTargets {
  // The data folder's LPT1 entry, as far as there is one: without an entry
  // no printer is written even when this is set.
  bool parallelPort = true;
  // CUPS queues in the order given. nullopt is the system's default queue
  // (`lp` without -d); a name is UTF-8 and checked as CUPS checks the names
  // of its queues, so it can go to `lp -d` as one argument as it is.
  std::vector<std::optional<std::string>> cupsQueues;
  bool operator==(const PrintTargets&) const = default;
};
