/*
 * Turns three environment variables into the run settings, with a default for each one that is
 * missing or unusable.
 */
#include "monkey/settings.h"

#include <cstdlib>

namespace monkey {

long envNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // Trailing characters or a minus reject the whole text: "25x" gives the fallback, "0" stays 0.
  return end && *end == '\0' && value >= 0 ? value : fallback;
}

// The 480000 keys by default stand in timeouts.cmake.in too.
Settings settings() {
  Settings s{envNumber("ZELVAN_MONKEY_KEYS", 480000), envNumber("ZELVAN_MONKEY_RUN_KEYS", 2500),
             static_cast<std::uint64_t>(envNumber("ZELVAN_MONKEY_SEED", 1))};
  if (s.runKeys < 1) s.runKeys = 1;
  return s;
}

}  // namespace monkey
