#include "platform/printer_device.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/files.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

class PrinterCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "printer"; }
  std::string message(int value) const override {
    const std::string notPrinter = std::string(PrinterPortName) + " ist kein Drucker ";
    switch (static_cast<PrinterFault>(value)) {
      case PrinterFault::regularFile: return notPrinter + "(eine gewöhnliche Datei)";
      case PrinterFault::blockDevice: return notPrinter + "(ein Blockgerät)";
      case PrinterFault::otherKind: return notPrinter + "(kein Gerät und keine Pipe)";
      case PrinterFault::stalled: return "Der Drucker hat 30 Sekunden lang keine Daten angenommen";
      case PrinterFault::givenUp: return "Der Drucker wurde aufgegeben";
    }
    return "Druckerfehler " + std::to_string(value);
  }
};

// A printer is what takes a byte stream and keeps none of it: a device, a
// pipe to a spooler or a socket. Anything else would get every printout
// appended, the trips' texts included.
std::error_code kindOf(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return lastError();
  if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) return {};
  if (S_ISREG(st.st_mode)) return PrinterFault::regularFile;
  if (S_ISBLK(st.st_mode)) return PrinterFault::blockDevice;
  return PrinterFault::otherKind;
}

// A socket cannot be opened as a file; a spooler listening on one is
// reached by connecting to it.
int connectSocket(const std::string& entry) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (entry.size() >= sizeof address.sun_path) return -1;
  std::memcpy(address.sun_path, entry.c_str(), entry.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
  ::close(fd);
  return -1;
}

// Opened without waiting: a printer that is not there must not hold the
// program, and a busy one is waited for by the caller in small steps.
// Never the controlling terminal: a link to a tty must not take it over.
int openPort(const std::string& entry, std::error_code& error) {
  int fd = ::open(entry.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 && errno == ENXIO) {
    const int openError = errno;
    fd = connectSocket(entry);
    errno = openError;
  }
  if (fd < 0) {
    error = lastError();
    return -1;
  }
  if ((error = kindOf(fd))) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// A pipe or socket whose reader has gone would end the program with
// SIGPIPE; here it is an error like any other. The signal is held back for
// the write and taken away again should the write have raised it.
ssize_t writeWithoutSigpipe(int fd, std::string_view bytes) {
  sigset_t pipe, old;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  sigset_t pending;
  sigemptyset(&pending);
  const bool wasPending = ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE);
  ::pthread_sigmask(SIG_BLOCK, &pipe, &old);
  const ssize_t n = ::write(fd, bytes.data(), bytes.size());
  const int writeError = errno;
  if (n < 0 && writeError == EPIPE && !wasPending) {
    const timespec none{0, 0};
    while (::sigtimedwait(&pipe, nullptr, &none) < 0 && errno == EINTR) {
    }
  }
  ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
  errno = writeError;
  return n;
}

}  // namespace

const std::error_category& printerCategory() {
  static const PrinterCategory category;
  return category;
}

bool notAPrinter(std::error_code ec) {
  if (ec.category() != printerCategory()) return false;
  const auto f = static_cast<PrinterFault>(ec.value());
  return f == PrinterFault::regularFile || f == PrinterFault::blockDevice || f == PrinterFault::otherKind;
}

std::optional<std::string> printerPortEntry() { return entryIn(".", PrinterPortName); }

std::uint8_t printerPortStatus() {
  const auto entry = printerPortEntry();
  if (!entry) return PrinterReadyStatus;
  std::error_code error;
  const int fd = openPort(*entry, error);
  if (fd >= 0) ::close(fd);
  return fd >= 0 || notAPrinter(error) ? PrinterReadyStatus : PrinterAbsentStatus;
}

PrinterPort::~PrinterPort() {
  if (fd_ >= 0) ::close(fd_);
}

std::error_code PrinterPort::open() {
  if (fd_ >= 0 || absent_) return {};
  const auto entry = printerPortEntry();
  if (!entry) {
    absent_ = true;
    return {};
  }
  std::error_code error;
  fd_ = openPort(*entry, error);
  return error;
}

std::error_code PrinterPort::write(std::string_view bytes, size_t& taken) {
  taken = 0;
  if (const std::error_code error = open()) return error;
  if (fd_ < 0) {
    taken = bytes.size();
    return {};
  }
  if (bytes.empty()) return {};
  for (;;) {
    const ssize_t n = writeWithoutSigpipe(fd_, bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return {};
    if (n < 0) return lastError();
    if (n == 0) return std::make_error_code(std::errc::io_error);
    taken = static_cast<size_t>(n);
    return {};
  }
}

std::error_code PrinterPort::close() {
  absent_ = false;
  if (fd_ < 0) return {};
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) return lastError();
  return {};
}

PrintFolder printFolder() {
  std::error_code ec;
  const std::string name = entryIn(".", PrintFolderName).value_or(PrintFolderName);
  if (!fs::exists(name, ec) && !ec) {
    if (::mkdir(name.c_str(), 0777) != 0) return {name, lastError(), true};
    return {name, {}};
  }
  if (ec) return {name, ec};
  if (!fs::is_directory(name, ec)) return {name, ec ? ec : std::make_error_code(std::errc::not_a_directory)};
  if (::access(name.c_str(), W_OK | X_OK) != 0) return {name, lastError()};
  return {name, {}};
}

std::string unusedName(const std::string& folder, const std::string& stem, const std::string& ending) {
  std::string name = stem + ending;
  for (int n = 2; entryIn(folder, name); ++n) {
    name = stem;
    name += '_';
    name += std::to_string(n);
    name += ending;
  }
  return (fs::path(folder) / name).string();
}

}  // namespace platform
