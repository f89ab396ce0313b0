#pragma once
// What every screen needs to talk to the user: the machine, the screen kit,
// the warning-tone switch (master item 16) and the weekday shown last.
#include <string>

#include "platform/machine.h"
#include "screen/screen_kit.h"

struct Console {
  platform::Machine& machine;
  ScreenKit& screen;
  const std::string& warnTone;
  std::string lastWeekdayName;
};
