// ZELVAN: travel expenses for sales representatives who travel by car.
#include <cstdio>
#include <exception>
#include <memory>

#include "app/app.h"
#include "frame/program.h"
#include "platform/fatal.h"
#include "platform/terminal.h"

int main() {
  std::unique_ptr<platform::Machine> machine;
  try {
    machine = platform::openTerminal();
    Ending ending;
    {
      App app(*machine);
      ending = runProgram(app);
    }
    machine.reset();
    // Giving up at a start-up drive prompt is an ordinary end; leaving data
    // unsaved is not, and whoever started the program learns what was lost.
    if (ending.notSaved.empty()) return 0;
    std::fprintf(stderr, "ZELVAN wurde ohne Speichern beendet: %s\n", ending.notSaved.c_str());
    return 1;
  } catch (const platform::Fatal& failure) {
    machine.reset();
    if (failure.exitStatus == platform::CouldNotStart)
      std::fprintf(stderr, "ZELVAN konnte nicht starten: %s\n", failure.what());
    else
      std::fprintf(stderr, "ZELVAN wurde beendet: %s\n", failure.what());
    return failure.exitStatus;
  } catch (const std::exception& failure) {
    // A programming error (std::logic_error, such as the number formatter's
    // over-long mask) or anything else unforeseen: the terminal is restored
    // first, so that the message can be read.
    machine.reset();
    std::fprintf(stderr, "ZELVAN wurde beendet: %s\n", failure.what());
    return platform::EndedByFailure;
  }
}
