#pragma once
// What every screen needs to talk to the user: the machine, the screen kit,
// the warning-tone switch (master item 16), the weekday shown last and the
// currency the amounts are labelled in.
#include <string>

#include "platform/machine.h"
#include "screen/screen_kit.h"
#include "util/currency.h"

// What a screen or loader reports to its caller: done, or given up by the
// user with ESC (27, as the program has always counted it).
enum class Status { done = 0, gaveUp = 27 };

struct Console {
  platform::Machine& machine;
  ScreenKit& screen;
  const std::string& warnTone;
  std::string lastWeekdayName;
  // Waehrung of the settings: the label of every amount on the screen.
  const Currency& currency;
  // Where the last printout went (CP437), when it was told without a key:
  // the menu shows it once more, as a list that ends at once leaves no time
  // to read it.
  std::string printoutNote{};
};
