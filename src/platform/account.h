#pragma once
// The system account the program runs under.
#include <string>

namespace platform {

// The account's full name (UTF-8): the passwd entry's GECOS field up to the
// first comma, else its login name, else the session's login name; empty
// when none is known.
std::string systemAccountName();

}  // namespace platform
