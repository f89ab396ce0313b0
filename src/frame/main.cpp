// ZELVAN: travel expenses for sales representatives who travel by car.
#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/app.h"
#include "app/settings.h"
#include "frame/csv_command.h"
#include "frame/pdf_command.h"
#include "frame/program.h"
#include "platform/fatal.h"
#include "platform/folder_lock.h"
#include "platform/terminal.h"
#include "print/pdf_render.h"
#include "zelvan_version.h"

namespace {

constexpr const char* Usage =
    "Aufruf: zelvan [--help | --version\n"
    "               | --pdf [--papier=PAPIER] DRUCKDATEI [PDF-DATEI]\n"
    "               | --csv JAHR [CSV-DATEI]]\n"
    "\n"
    "ZELVAN ist ein Reisekosten-Programm für den Außendienst: es erfasst die\n"
    "Dienstreisen mit dem Wagen, berechnet Spesen und Kilometergeld und druckt\n"
    "die Abrechnungen. Es läuft im Terminal (mindestens 80 x 25 Zeichen) und\n"
    "arbeitet mit den Datendateien im aktuellen Ordner (STAMM4.DAT, TEXT.DAT,\n"
    "REIS<Jahr>.DAT usw.); in einem leeren Ordner beginnt es ohne Daten.\n"
    "Jeder Ausdruck kommt als Druckdatei DRUCK/<Datum_Uhrzeit>.PRN in den\n"
    "Ordner DRUCK, seine Seiten daneben als PDF-Datei mit der Endung .pdf.\n"
    "\n"
    "Ohne Angabe startet das Programm.\n"
    "  --help     zeigt diesen Text\n"
    "  --version  zeigt die Version\n"
    "  --pdf DRUCKDATEI [PDF-DATEI]\n"
    "             macht aus einer Druckdatei eine PDF-Datei, ohne das Programm\n"
    "             zu starten; ohne PDF-DATEI heißt sie wie die Druckdatei mit\n"
    "             der Endung .pdf. Das Papier hat die Blattlänge aus DRUCKER.DAT\n"
    "             im aktuellen Ordner, ohne diese Datei 72 Zeilen.\n"
    "  --papier=A4, --papier=Endlos\n"
    "             nach --pdf: die Seiten auf A4, eingepasst wie beim Drucken\n"
    "             mit \"An Seite anpassen\", oder auf dem Endlospapier; ohne\n"
    "             diese Angabe wie die Einstellung Papier in ZELVAN.INI.\n"
    "  --csv JAHR [CSV-DATEI]\n"
    "             schreibt die Reisen aus REIS<JAHR>.DAT im aktuellen Ordner als\n"
    "             CSV-Datei für die Tabellenkalkulation (UTF-8, Semikolon,\n"
    "             Dezimalkomma); ohne CSV-DATEI heißt sie REIS<JAHR>.csv.\n"
    "             JAHR hat vier Ziffern, etwa 1991.\n";

constexpr const char* PdfUsage = "Aufruf: zelvan --pdf [--papier=PAPIER] DRUCKDATEI [PDF-DATEI]\n";
constexpr const char* CsvUsage = "Aufruf: zelvan --csv JAHR [CSV-DATEI]\n";

constexpr std::string_view PaperOption = "--papier";

// The arguments after --pdf: the names of the files, and the paper when
// --papier=... is among them (once). Exit status 2 and the complaint told
// on standard error when they do not fit.
int pdfCommandLine(int argc, char** argv) {
  std::vector<std::string> names;
  std::optional<PdfPaper> paper;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!arg.starts_with(PaperOption)) {
      names.emplace_back(arg);
      continue;
    }
    const std::string_view value = arg.substr(PaperOption.size());
    std::string fault;
    if (paper) {
      fault = "--papier steht zweimal da";
    } else if (!value.starts_with('=')) {
      fault = "--papier braucht ein Papier, etwa --papier=A4 (" + std::string(PaperNames) + ")";
    } else if (const std::optional<PdfPaper> named = pdfPaperNamed(value.substr(1)); !named) {
      fault = "unbekanntes Papier \"" + std::string(value.substr(1)) + "\" (" + PaperNames + ")";
    } else {
      paper = named;
      continue;
    }
    std::fprintf(stderr, "zelvan: %s\n%s", fault.c_str(), PdfUsage);
    return 2;
  }
  if (names.size() == 1 || names.size() == 2)
    return PdfCommand(names[0], names.size() == 2 ? std::optional<std::string>(names[1]) : std::nullopt, paper);
  std::fprintf(stderr, "zelvan: --pdf braucht eine Druckdatei und höchstens den Namen der PDF-Datei\n%s", PdfUsage);
  return 2;
}

// Help, version, the PDF of a job file and the CSV of a year are answered
// without the terminal, so that they work in a pipe or a script as well.
// Anything else on the command line is refused: the program would otherwise
// start on a screen the user did not ask for.
int answerCommandLine(int argc, char** argv) {
  if (std::string_view(argv[1]) == "--pdf") return pdfCommandLine(argc, argv);
  if (std::string_view(argv[1]) == "--csv") {
    if (argc == 3 || argc == 4)
      return CsvCommand(argv[2], argc == 4 ? std::optional<std::string>(argv[3]) : std::nullopt);
    std::fprintf(stderr, "zelvan: --csv braucht ein Jahr und höchstens den Namen der CSV-Datei\n%s", CsvUsage);
    return 2;
  }
  bool help = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--pdf") {
      std::fprintf(stderr, "zelvan: --pdf steht als erste Angabe\n%s", PdfUsage);
      return 2;
    }
    if (arg == "--csv") {
      std::fprintf(stderr, "zelvan: --csv steht als erste Angabe\n%s", CsvUsage);
      return 2;
    }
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

// Whatever way the program ends, the fonts of its PDF pages are given back
// last, so that a leak checker sees every byte returned.
struct FontsGivenBackAtTheEnd {
  FontsGivenBackAtTheEnd() = default;
  FontsGivenBackAtTheEnd(const FontsGivenBackAtTheEnd&) = delete;
  FontsGivenBackAtTheEnd& operator=(const FontsGivenBackAtTheEnd&) = delete;
  ~FontsGivenBackAtTheEnd() { releasePdfFonts(); }
};

}  // namespace

int main(int argc, char** argv) {
  const FontsGivenBackAtTheEnd fonts;
  if (argc > 1) return answerCommandLine(argc, argv);
  // Before anything is read or cleaned up, and before the terminal is taken
  // over: a second program on the folder leaves the first one's screen and
  // files alone. The lock is held until the program has ended.
  const platform::FolderLock folderLock = platform::lockDataFolder();
  if (!folderLock.startAllowed()) {
    std::error_code ec;
    const std::string folder = std::filesystem::current_path(ec).string();
    std::fprintf(stderr, "ZELVAN konnte nicht starten: %s\n",
                 platform::lockRefusal(folderLock, ec ? std::string(".") : folder).c_str());
    return platform::CouldNotStart;
  }
  // A settings file with a fault is told where the user can read it, before
  // the screen would cover it, and the program does not guess what was meant.
  const SettingsRead settings = loadSettings();
  if (settings.refused()) {
    std::fprintf(stderr, "ZELVAN konnte nicht starten: %s\n", settings.refusal.c_str());
    return platform::CouldNotStart;
  }
  std::unique_ptr<platform::Machine> machine;
  try {
    machine = platform::openTerminal();
    Ending ending;
    {
      App app(*machine);
      app.settings = settings.settings;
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
