// A settings file of any bytes, as a user's editor may leave ZELVAN.INI:
// either settings or a refusal, never both; a refusal names the file and
// carries no control code to the terminal; every queue to be handed to lp is
// a name CUPS would take; there is at least one target to print to; and
// settings read back from their own file are the same settings.
#include <cstdint>
#include <string>

#include "app/settings.h"
#include "fuzz_check.h"

namespace {

bool isQueueName(const std::string& name) {
  if (name.empty() || name.size() > 127) return false;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 32 || u == 127 || c == '/' || c == '\\' || c == '?' || c == '\'' || c == '"' || c == '#') return false;
  }
  return true;
}

// The settings as the user would write them.
std::string fileOf(const Settings& s) {
  std::string text = "Drucker=";
  bool first = true;
  auto add = [&](const std::string& target) {
    text += (first ? "" : ", ") + target;
    first = false;
  };
  if (s.printTo.parallelPort) add("LPT1");
  for (const auto& queue : s.printTo.cupsQueues) add(queue ? "lp:" + *queue : "lp");
  text += "\nWaehrung=";
  text += s.currency == Currency::EUR ? "EUR" : "DM";
  text += "\nPapier=";
  text += s.paper == PdfPaper::a4 ? "A4" : "Endlos";
  return text + "\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const SettingsRead read = settingsFromText(fuzz::bytesOf(data, size));
  if (read.refused()) {
    fuzz::require(read.refusal.rfind("ZELVAN.INI", 0) == 0, "a refusal that does not name the file");
    for (char c : read.refusal)
      fuzz::require(static_cast<unsigned char>(c) >= 32 && c != 127, "a control code in a refusal");
    return 0;
  }
  for (const auto& queue : read.settings.printTo.cupsQueues)
    if (queue) fuzz::require(isQueueName(*queue), "a queue name CUPS would not take");
  // Nothing to print to is no setting: an empty Drucker is refused, and
  // without the line the default is LPT1.
  fuzz::require(read.settings.printTo.parallelPort || !read.settings.printTo.cupsQueues.empty(),
                "settings that print to nothing");
  const SettingsRead again = settingsFromText(fileOf(read.settings));
  fuzz::require(!again.refused(), "the settings' own file refused");
  fuzz::require(again.settings == read.settings, "the settings' own file read as other settings");
  return 0;
}
