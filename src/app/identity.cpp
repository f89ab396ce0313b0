#include "app/identity.h"

#include <pwd.h>
#include <unistd.h>

#include "platform/files.h"
#include "util/cp437.h"
#include "util/linefile.h"
#include "zelvan_version.h"

namespace {

std::string fitted(std::string s, size_t width) {
  s.resize(width, ' ');
  return s;
}

std::string accountName() {
  if (const passwd* pw = ::getpwuid(::getuid())) {
    std::string gecos = pw->pw_gecos ? pw->pw_gecos : "";
    gecos = gecos.substr(0, gecos.find(','));
    if (!gecos.empty()) return cp437(gecos);
    if (pw->pw_name && *pw->pw_name) return cp437(pw->pw_name);
  }
  if (const char* login = ::getlogin()) return cp437(login);
  return "";
}

}  // namespace

UserIdentity obtainUserIdentity() {
  UserIdentity id;
  id.label = "ZELVAN";
  std::string name;
  if (auto content = platform::readFile("ANWENDER.DAT")) {
    auto items = linefile::readItems(*content, linefile::Unquoted::WholeLine);
    if (!items.empty()) name = items.front();
  }
  if (name.empty()) name = accountName();
  id.identityLine = fitted(name, 40);
  id.spacedName = fitted("Z E L V A N", 26);
  id.versionText = ZELVAN_VERSION;
  id.versionDate = "20.12.2026";
  id.furtherText1 = cp437("Reisekosten-Abrechnung für Außendienst");
  id.furtherText2 = cp437(" - Fahrten, Spesen, Kilometer");
  return id;
}
