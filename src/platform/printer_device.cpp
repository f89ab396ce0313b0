#include "platform/printer_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr size_t PieceSize = 256;
// How long a busy printer is left alone before the next try.
constexpr auto BusyWait = std::chrono::milliseconds(10);

std::error_code lastError() { return {errno, std::generic_category()}; }

bool sameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

std::optional<std::string> entryIn(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (sameName(entry, name)) return entry;
  }
  return std::nullopt;
}

// Closes the port however the writing ends, also when the program is ended
// from outside between two pieces.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Opened without waiting: a printer that is not there must not hold the
// program, and a busy one is waited for in small steps.
int openPort(const std::string& entry) {
  return ::open(entry.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

}  // namespace

std::optional<std::string> printerPortEntry() { return entryIn(".", PrinterPortName); }

std::uint8_t printerPortStatus() {
  const auto entry = printerPortEntry();
  if (!entry) return PrinterReadyStatus;
  Descriptor port{openPort(*entry)};
  return port.fd >= 0 ? PrinterReadyStatus : PrinterAbsentStatus;
}

std::error_code writeToPrinterPort(const std::string& bytes, const std::function<void()>& whileWriting) {
  const auto entry = printerPortEntry();
  if (!entry || bytes.empty()) return {};
  Descriptor port{openPort(*entry)};
  if (port.fd < 0) return lastError();
  size_t done = 0;
  while (done < bytes.size()) {
    const size_t piece = std::min(PieceSize, bytes.size() - done);
    const ssize_t n = ::write(port.fd, bytes.data() + done, piece);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      std::this_thread::sleep_for(BusyWait);
    } else if (n <= 0) {
      return n < 0 ? lastError() : std::make_error_code(std::errc::io_error);
    } else {
      done += static_cast<size_t>(n);
    }
    if (whileWriting) whileWriting();
  }
  const int fd = port.fd;
  port.fd = -1;
  if (::close(fd) != 0) return lastError();
  return {};
}

PrintFolder printFolder() {
  std::error_code ec;
  const std::string name = entryIn(".", PrintFolderName).value_or(PrintFolderName);
  if (!fs::exists(name, ec) && !ec && !fs::create_directory(name, ec) && !ec)
    ec = std::make_error_code(std::errc::file_exists);
  if (ec) return {name, ec};
  if (!fs::is_directory(name, ec)) return {name, ec ? ec : std::make_error_code(std::errc::not_a_directory)};
  if (::access(name.c_str(), W_OK | X_OK) != 0) return {name, lastError()};
  return {name, {}};
}

std::string unusedName(const std::string& folder, const std::string& stem, const std::string& ending) {
  std::string name = stem + ending;
  for (int n = 2; entryIn(folder, name); ++n) name = stem + "_" + std::to_string(n) + ending;
  return (fs::path(folder) / name).string();
}

}  // namespace platform
