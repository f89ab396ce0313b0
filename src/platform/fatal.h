#pragma once
// A failure no screen handles ends the program: the terminal is restored and
// the German message is printed by main().
#include <stdexcept>
#include <string>
#include <system_error>

namespace platform {

struct Fatal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void fatal(const std::string& cause);
// The system's reason for a failure in German (UTF-8).
std::string germanReason(std::error_code reason);
// "Die Datei X konnte nicht geschrieben werden: <reason>"
[[noreturn]] void fatalFileWrite(const std::string& file, std::error_code reason);

}  // namespace platform
