/*
 * Supplies the default account, printer and drive answers; writes and release share port_, so
 * release closes what a write opened.
 */
#include "platform/machine.h"

#include <filesystem>
#include <system_error>

#include "platform/account.h"
#include "platform/files.h"
#include "platform/printer_device.h"

namespace platform {

std::string Machine::accountName() { return systemAccountName(); }

std::uint8_t Machine::printerStatus() { return printerPortStatus(); }

std::error_code Machine::printerWrite(std::string_view bytes, size_t& taken) { return port_.write(bytes, taken); }

std::error_code Machine::printerRelease() { return port_.close(); }

bool Machine::driveReadyForReading() {
  std::error_code ec;
  // Opening the listing is the whole test; ec turns a failure into false, not an exception.
  std::filesystem::directory_iterator it(".", ec);
  return !ec;
}

std::error_code Machine::driveWriteTest() { return testDriveForWriting(); }

}  // namespace platform
