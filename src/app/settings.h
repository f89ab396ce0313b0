#pragma once
// The settings of an installation: the optional file ZELVAN.INI in the data
// folder, written by the user with any editor, one setting a line
// (Name=Wert). Without the file every setting has its default, which is
// what the program does without being told.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "print/pdf_paper.h"
#include "print/print_targets.h"
#include "util/currency.h"

inline constexpr const char* SettingsFile = "ZELVAN.INI";

struct Settings {
  PrintTargets printTo;                   // Drucker
  Currency currency = Currency::DM;       // Waehrung
  PdfPaper paper = PdfPaper::continuous;  // Papier: the sheets of the PDF beside each printout
  bool operator==(const Settings&) const = default;
};

// The paper of the setting Papier and of the command line's --papier: Endlos
// or A4, in any case. Nothing for any other name.
std::optional<PdfPaper> pdfPaperNamed(std::string_view name);
inline constexpr const char* PaperNames = "möglich sind Endlos, A4";

// What reading the settings found: the settings, or why the program must not
// start on them (German, UTF-8, naming the file and, for a wrong line, its
// number). A setting the file does not name keeps its default.
struct SettingsRead {
  Settings settings;
  std::string refusal;
  bool refused() const { return !refusal.empty(); }
};

// The settings in the bytes of a settings file, UTF-8 or code page 437.
SettingsRead settingsFromText(std::string_view bytes);

// The data folder's ZELVAN.INI (its name found without regard to case).
// A file that is there but cannot be read is refused, never taken for none.
SettingsRead loadSettings();
