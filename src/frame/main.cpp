// ZELVAN: travel expenses for sales representatives who travel by car.
#include <cstdio>
#include <memory>

#include "app/app.h"
#include "frame/program.h"
#include "platform/fatal.h"
#include "platform/terminal.h"

int main() {
  std::unique_ptr<platform::Machine> machine;
  try {
    machine = platform::openTerminal();
    int status = 0;
    {
      App app(*machine);
      status = runProgram(app);
    }
    machine.reset();
    (void)status;  // giving up at the drive prompt is an ordinary end
    return 0;
  } catch (const platform::Fatal& failure) {
    machine.reset();
    std::fprintf(stderr, "ZELVAN wurde beendet: %s\n", failure.what());
    return 2;
  }
}
