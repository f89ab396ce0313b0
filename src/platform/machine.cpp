#include "platform/machine.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/account.h"
#include "platform/printer_device.h"

namespace platform {

std::string Machine::accountName() { return systemAccountName(); }

std::uint8_t Machine::printerStatus() { return printerPortStatus(); }

std::error_code Machine::printerWrite(std::string_view bytes, size_t& taken) { return port_.write(bytes, taken); }

std::error_code Machine::printerRelease() { return port_.close(); }

bool Machine::driveReadyForReading() {
  std::error_code ec;
  std::filesystem::directory_iterator it(".", ec);
  return !ec;
}

bool Machine::driveReadyForWriting() {
  const char* probe = "LIKE-WOW.MAN";
  int fd = ::open(probe, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe);
  return true;
}

}  // namespace platform
