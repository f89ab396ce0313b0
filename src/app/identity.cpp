#include "app/identity.h"

#include "platform/files.h"
#include "util/cp437.h"
#include "util/linefile.h"
#include "zelvan_version.h"

namespace {

std::string fitted(std::string s, size_t width) {
  s.resize(width, ' ');
  return s;
}

}  // namespace

UserIdentity obtainUserIdentity(const std::string& accountName) {
  UserIdentity id;
  id.label = "ZELVAN";
  std::string name;
  if (auto content = platform::readFile("ANWENDER.DAT")) {
    auto items = linefile::readItems(*content, linefile::Unquoted::WholeLine);
    if (!items.empty()) name = items.front();
  }
  if (name.empty()) name = cp437(accountName);
  id.identityLine = fitted(name, 40);
  id.spacedName = fitted("Z E L V A N", 26);
  id.versionText = ZELVAN_VERSION;
  id.versionDate = "20.12.2026";
  id.furtherText1 = cp437("Reisekosten-Abrechnung für Außendienst");
  id.furtherText2 = cp437(" - Fahrten, Spesen, Kilometer");
  return id;
}
