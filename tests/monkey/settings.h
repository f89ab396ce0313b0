#pragma once
// How much the monkey types, read from the environment (see monkey_test.cpp),
// and what kind of run a seed gives.
#include <cstdint>

namespace monkey {

long envNumber(const char* name, long fallback);

struct Settings {
  long keys;     // all batches together
  long runKeys;  // one run
  std::uint64_t firstSeed;
};

Settings settings();

constexpr int Batches = 8;  // also in timeouts.cmake.in

// Bit 0 of the seed: faults; bit 1: the folder starts with complete data.
struct RunKind {
  bool faults;
  bool seeded;
};
inline RunKind kindOf(std::uint64_t seed) { return {(seed & 1) != 0, (seed & 2) != 0}; }

}  // namespace monkey
