#include "app/identity.h"

#include <algorithm>

#include "platform/files.h"
#include "util/cp437.h"
#include "util/linefile.h"
#include "zelvan_version.h"

namespace {

std::string fitted(std::string s, size_t width) {
  s.resize(width, ' ');
  return s;
}

// The header shows the name and the lists print it: a control byte from the
// system's account data must reach neither the terminal nor the printer.
std::string withoutControlBytes(std::string s) {
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  return s;
}

}  // namespace

UserIdentity obtainUserIdentity(const std::string& accountName) {
  UserIdentity id;
  id.label = "ZELVAN";
  std::string name;
  if (auto content = platform::readFile("ANWENDER.DAT")) {
    auto items = linefile::readItems(cp437OfUserText(*content), linefile::Unquoted::WholeLine);
    items.resize(std::max<size_t>(items.size(), 5));
    name = items[0];
    id.agencyVariantName = items[1];
    id.costCentreVariantName = items[2];
    id.confirmationVariantName = items[3];
    id.agencyLine = items[4];
  }
  if (name.empty()) name = withoutControlBytes(cp437(accountName));
  id.identityLine = fitted(name, 40);
  id.spacedName = "Z    E    L    V    A    N";  // spread over the 26 columns of the update page
  id.versionText = ZELVAN_VERSION;
  id.versionDate = "20.12.2026";
  id.furtherText1 = cp437("Reisekosten-Abrechnung für Außendienst");
  id.furtherText2 = cp437(" - Fahrten, Spesen, Kilometer");
  return id;
}
