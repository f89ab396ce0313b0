#include "platform/printer_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/fatal.h"

namespace platform {

namespace {

constexpr size_t PieceSize = 256;

// Closes the device however the writing ends, also when the program is
// ended from outside between two pieces.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

[[noreturn]] void printerFailed(const std::string& device, int error) {
  fatal("Der Drucker " + device +
        " konnte nicht beschrieben werden: " + germanReason(std::error_code(error, std::generic_category())));
}

}  // namespace

std::optional<std::string> printerDevice(DeviceList devices) {
  for (const char* path : devices)
    if (::access(path, W_OK) == 0) return std::string(path);
  return std::nullopt;
}

std::uint8_t printerDeviceStatus(DeviceList devices) {
  return printerDevice(devices) ? PrinterReadyStatus : PrinterAbsentStatus;
}

void writeToPrinter(const std::string& bytes, const std::function<void()>& betweenPieces, DeviceList devices) {
  if (bytes.empty()) return;
  auto device = printerDevice(devices);
  if (!device) printerFailed(devices.empty() ? "" : devices.front(), ENODEV);
  Descriptor printer{::open(device->c_str(), O_WRONLY | O_APPEND | O_CLOEXEC)};
  if (printer.fd < 0) printerFailed(*device, errno);
  size_t done = 0;
  while (done < bytes.size()) {
    size_t piece = std::min(PieceSize, bytes.size() - done);
    ssize_t n = ::write(printer.fd, bytes.data() + done, piece);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) printerFailed(*device, n < 0 ? errno : EIO);
    done += static_cast<size_t>(n);
    if (betweenPieces) betweenPieces();
  }
  int fd = printer.fd;
  printer.fd = -1;
  if (::close(fd) != 0) printerFailed(*device, errno);
}

}  // namespace platform
