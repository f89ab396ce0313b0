#pragma once
// A failure no screen handles ends the program: the terminal is restored and
// the German message is printed by main(), which ends with the exit status
// the failure carries.
#include <stdexcept>
#include <string>
#include <system_error>

namespace platform {

// Exit statuses: the program could not start at all (or ended without saving,
// see main()); a failure or a signal ended it during the run.
constexpr int CouldNotStart = 1;
constexpr int EndedByFailure = 2;

struct Fatal : std::runtime_error {
  explicit Fatal(const std::string& cause, int status = EndedByFailure)
      : std::runtime_error(cause), exitStatus(status) {}
  int exitStatus;
};

[[noreturn]] void fatal(const std::string& cause);
// Before the screen has started: the machine cannot run the program.
[[noreturn]] void refuseToStart(const std::string& cause);
// The system's reason for a failure in German (UTF-8).
std::string germanReason(std::error_code reason);
// "Die Datei X konnte nicht gelesen werden: <reason>". A data file that is
// there but cannot be read must not be taken for a missing one, which the
// next save would replace: the program does not start on it.
[[noreturn]] void fatalFileRead(const std::string& file, std::error_code reason);

}  // namespace platform
