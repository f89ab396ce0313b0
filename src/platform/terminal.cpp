#include "platform/terminal.h"

#include "platform/fatal.h"

namespace platform {

std::unique_ptr<Machine> openTerminal() { fatal("Terminal noch nicht verfügbar"); }

}  // namespace platform
