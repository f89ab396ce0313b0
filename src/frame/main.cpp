// ZELVAN: travel expenses for sales representatives who travel by car.
#include <cerrno>
#include <cstdio>
#include <exception>
#include <memory>
#include <string_view>
#include <system_error>

#include "app/app.h"
#include "frame/program.h"
#include "platform/fatal.h"
#include "platform/terminal.h"
#include "zelvan_version.h"

namespace {

constexpr const char* Usage =
    "Aufruf: zelvan [--help | --version]\n"
    "\n"
    "ZELVAN ist ein Reisekosten-Programm für den Außendienst: es erfasst die\n"
    "Dienstreisen mit dem Wagen, berechnet Spesen und Kilometergeld und druckt\n"
    "die Abrechnungen. Es läuft im Terminal (mindestens 80 x 25 Zeichen) und\n"
    "arbeitet mit den Datendateien im aktuellen Ordner (STAMM4.DAT, TEXT.DAT,\n"
    "REIS<Jahr>.DAT usw.); in einem leeren Ordner beginnt es ohne Daten.\n"
    "\n"
    "Ohne Angabe startet das Programm.\n"
    "  --help     zeigt diesen Text\n"
    "  --version  zeigt die Version\n";

// Help and version are answered without the terminal, so that they work in
// a pipe or a script as well. Anything else on the command line is refused:
// the program would otherwise start on a screen the user did not ask for.
int answerCommandLine(int argc, char** argv) {
  bool help = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      help = true;
    } else if (arg != "--version") {
      std::fprintf(stderr, "zelvan: unbekannte Angabe \"%s\"\nMögliche Angaben zeigt: zelvan --help\n", argv[i]);
      return 2;
    }
  }
  if (help)
    std::fputs(Usage, stdout);
  else
    std::printf("ZELVAN %s\n", ZELVAN_VERSION);
  if (std::fflush(stdout) != 0) {
    const std::error_code reason(errno, std::generic_category());
    std::fprintf(stderr, "zelvan: Ausgabe fehlgeschlagen: %s\n", platform::germanReason(reason).c_str());
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) return answerCommandLine(argc, argv);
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
