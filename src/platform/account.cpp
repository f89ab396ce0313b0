#include "platform/account.h"

#include <pwd.h>
#include <unistd.h>

namespace platform {

std::string systemAccountName() {
  if (const passwd* pw = ::getpwuid(::getuid())) {
    std::string gecos = pw->pw_gecos ? pw->pw_gecos : "";
    // The fields after the first comma are office, telephone numbers and the like.
    gecos = gecos.substr(0, gecos.find(','));
    if (!gecos.empty()) return gecos;
    if (pw->pw_name && *pw->pw_name) return pw->pw_name;
  }
  if (const char* login = ::getlogin()) return login;
  return "";
}

}  // namespace platform
