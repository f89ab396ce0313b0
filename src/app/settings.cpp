#include "app/settings.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/fatal.h"
#include "platform/files.h"
#include "util/cp437.h"
#include "util/linefile.h"

namespace {

// What the parse of a value found wrong, in German; empty when it fits.
using Parse = std::string (*)(std::string_view value, Settings& settings);

struct Setting {
  const char* name;  // as the user reads it in the README and the messages
  Parse parse;
};

std::string parsePrintTargets(std::string_view value, Settings& settings);
std::string parseCurrency(std::string_view value, Settings& settings);
std::string parsePaper(std::string_view value, Settings& settings);

// Every setting the file may name, in the order the messages list them. A
// new one is a member of Settings, the parse of its value, and a line here.
constexpr std::array Known{
    Setting{"Drucker", parsePrintTargets},
    Setting{"Waehrung", parseCurrency},
    Setting{"Papier", parsePaper},
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

// A name as it is compared: case left out and the umlauts (code page 437)
// written out, so that "Währung", "WAEHRUNG" and "waehrung" are one name.
std::string comparable(std::string_view name) {
  std::string out;
  for (const char c : name) {
    switch (static_cast<unsigned char>(c)) {
      case 0x84:
      case 0x8E: out += "ae"; break;  // ä Ä
      case 0x94:
      case 0x99: out += "oe"; break;  // ö Ö
      case 0x81:
      case 0x9A: out += "ue"; break;  // ü Ü
      case 0xE1: out += "ss"; break;  // ß
      default: out += lowerAscii(c);
    }
  }
  return out;
}

// Text of the file (code page 437) quoted in a message: every byte as its
// glyph, so that nothing of the file reaches the terminal as a control code.
std::string quoted(std::string_view cp437Text) { return "\"" + utf8FromCp437(cp437Text) + "\""; }

std::string knownNames() {
  std::string names;
  for (const Setting& s : Known) names += (names.empty() ? "" : ", ") + std::string(s.name);
  return names;
}

const Setting* settingNamed(std::string_view name) {
  const std::string wanted = comparable(name);
  for (const Setting& s : Known)
    if (comparable(s.name) == wanted) return &s;
  return nullptr;
}

constexpr const char* TargetForms = "möglich sind LPT1, lp und lp:WARTESCHLANGE, durch Kommas getrennt";

// A queue name as CUPS accepts one: printable, no blank, none of the
// characters CUPS keeps for itself (the instance after "/", the comment
// after "#", quotes), at most 127 bytes. Checked on the code page 437 text,
// where a control byte is still one; the name the queue has is UTF-8.
std::string queueFault(std::string_view name) {
  if (name.empty()) return "nach \"lp:\" fehlt der Name der Warteschlange";
  for (const char c : name) {
    const auto b = static_cast<unsigned char>(c);
    if (b <= ' ' || b == 0x7F || b == 0xFF || std::string_view("/\\?'\"#").find(c) != std::string_view::npos)
      return "der Name der Warteschlange " + quoted(name) +
             " darf kein Leerzeichen, kein Steuerzeichen und keins von / \\ ? ' \" # enthalten";
  }
  if (utf8FromCp437(name).size() > 127) return "der Name der Warteschlange ist länger als 127 Zeichen";
  return {};
}

std::string parsePrintTargets(std::string_view value, Settings& settings) {
  if (value.empty()) return std::string("für Drucker fehlt der Wert (") + TargetForms + ")";
  PrintTargets targets{.parallelPort = false, .cupsQueues = {}};
  std::vector<std::string> seen;  // as compared: CUPS ignores the case of queue names
  for (size_t start = 0; start <= value.size();) {
    const size_t comma = std::min(value.find(',', start), value.size());
    const std::string_view target = trimmed(value.substr(start, comma - start));
    start = comma + 1;
    if (target.empty()) return "Drucker: ein Ziel zwischen den Kommas fehlt in " + quoted(value);
    if (sameIgnoringCase(target, "LPT1")) {
      targets.parallelPort = true;
    } else if (sameIgnoringCase(target, "lp")) {
      targets.cupsQueues.emplace_back(std::nullopt);
    } else if (target.size() >= 3 && sameIgnoringCase(target.substr(0, 3), "lp:")) {
      const std::string_view queue = target.substr(3);
      if (std::string fault = queueFault(queue); !fault.empty()) return "Drucker: " + fault;
      targets.cupsQueues.emplace_back(utf8FromCp437(queue));
    } else {
      return "Drucker: unbekanntes Ziel " + quoted(target) + " (" + TargetForms + ")";
    }
    std::string key(target);
    std::ranges::transform(key, key.begin(), lowerAscii);
    if (std::ranges::find(seen, key) != seen.end()) return "Drucker: das Ziel " + quoted(target) + " steht zweimal da";
    seen.push_back(std::move(key));
  }
  settings.printTo = std::move(targets);
  return {};
}

std::string parseCurrency(std::string_view value, Settings& settings) {
  if (sameIgnoringCase(value, "DM")) {
    settings.currency = Currency::DM;
  } else if (sameIgnoringCase(value, "EUR")) {
    settings.currency = Currency::EUR;
  } else {
    if (value.empty()) return "für Waehrung fehlt der Wert (möglich sind DM, EUR)";
    return "unbekannte Währung " + quoted(value) + " (möglich sind DM, EUR)";
  }
  return {};
}

std::string parsePaper(std::string_view value, Settings& settings) {
  std::optional<PdfPaper> paper = pdfPaperNamed(value);
  if (!paper) {
    if (value.empty()) return std::string("für Papier fehlt der Wert (") + PaperNames + ")";
    return "unbekanntes Papier " + quoted(value) + " (" + PaperNames + ")";
  }
  settings.paper = *paper;
  return {};
}

SettingsRead refusedAt(size_t lineNumber, const std::string& what) {
  return {{}, std::string(SettingsFile) + ", Zeile " + std::to_string(lineNumber) + ": " + what};
}

}  // namespace

std::optional<PdfPaper> pdfPaperNamed(std::string_view name) {
  if (sameIgnoringCase(name, "Endlos")) return PdfPaper::continuous;
  if (sameIgnoringCase(name, "A4")) return PdfPaper::a4;
  return std::nullopt;
}

SettingsRead settingsFromText(std::string_view bytes) {
  SettingsRead read;
  std::array<size_t, Known.size()> lineOf{};  // where each setting was given, 0 for not yet
  const std::vector<std::string> lines = linefile::splitLines(cp437OfUserText(bytes));
  for (size_t n = 1; n <= lines.size(); ++n) {
    const std::string_view line = trimmed(lines[n - 1]);
    if (line.empty() || line.front() == '#') continue;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
      return refusedAt(n, "kein \"=\" in " + quoted(line) + " (eine Einstellung ist eine Zeile Name=Wert)");
    const std::string_view name = trimmed(line.substr(0, equals));
    if (name.empty()) return refusedAt(n, "vor dem \"=\" fehlt der Name der Einstellung");
    const Setting* setting = settingNamed(name);
    if (!setting)
      return refusedAt(n, "unbekannte Einstellung " + quoted(name) + " (bekannt sind: " + knownNames() + ")");
    size_t& givenAt = lineOf[static_cast<size_t>(setting - Known.data())];
    if (givenAt != 0)
      return refusedAt(n, "die Einstellung " + quoted(name) + " steht schon in Zeile " + std::to_string(givenAt));
    givenAt = n;
    if (std::string fault = setting->parse(trimmed(line.substr(equals + 1)), read.settings); !fault.empty())
      return refusedAt(n, fault);
  }
  return read;
}

SettingsRead loadSettings() {
  const platform::FileRead file = platform::readDataFile(SettingsFile);
  if (file.error)
    return {{},
            "Die Datei " + std::string(SettingsFile) +
                " konnte nicht gelesen werden: " + platform::germanReason(file.error)};
  if (!file.bytes) return {};
  return settingsFromText(*file.bytes);
}
