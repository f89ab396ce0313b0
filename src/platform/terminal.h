#pragma once
// The real machine: an ncursesw terminal, the system clock, the terminal
// bell or the console speaker, the printer port (the LPT1 entry of the data
// folder) and the current directory.
#include <memory>

#include "platform/machine.h"

namespace platform {

// Sets the terminal up; the destructor restores it.
std::unique_ptr<Machine> openTerminal();

}  // namespace platform
