#pragma once
// What every screen needs to talk to the user: the machine, the screen kit,
// the warning-tone switch (master item 16) and the weekday shown last.
#include <string>

#include "platform/machine.h"
#include "screen/screen_kit.h"

// What a screen or loader reports to its caller: done, or given up by the
// user with ESC (27, as the program has always counted it).
enum class Status { done = 0, gaveUp = 27 };

struct Console {
  platform::Machine& machine;
  ScreenKit& screen;
  const std::string& warnTone;
  std::string lastWeekdayName;
};
