#pragma once
// The first printer port and the folder of the print jobs. The port is an
// entry named LPT1 (case ignored) in the data folder, as a rule a link to
// the printer's device (ln -s /dev/usb/lp0 LPT1). Without one no printer is
// written at all: a printer the user did not name might belong to someone
// else. Every print job is kept in the folder DRUCK either way.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// The status byte a PC printer port reads when the printer is ready, and the
// one it reads with nothing usable attached.
constexpr std::uint8_t PrinterReadyStatus = 0x90;
constexpr std::uint8_t PrinterAbsentStatus = 0x30;

inline constexpr const char* PrinterPortName = "LPT1";
inline constexpr const char* PrintFolderName = "DRUCK";

// Why a printer got no more bytes although the system reported nothing: the
// LPT1 entry is no printer (a regular file or a block device must never get
// a printout appended), the printer took nothing for too long, or the user
// gave it up while it was waited for.
enum class PrinterFault { regularFile = 1, blockDevice, otherKind, stalled, givenUp };
const std::error_category& printerCategory();
inline std::error_code make_error_code(PrinterFault f) { return {static_cast<int>(f), printerCategory()}; }
// True for the faults of an entry that is no printer.
bool notAPrinter(std::error_code ec);

// The name of the data folder's LPT1 entry of any kind (link, device, file).
std::optional<std::string> printerPortEntry();

// Ready without an LPT1 entry (there is nothing to wait for) and with one
// that opens at once; a link to a printer that is off or unplugged, a
// folder or a pipe nobody reads are not ready. An entry that is no printer
// is ready too: waiting would not make it one, and the job tells it.
std::uint8_t printerPortStatus();

// The LPT1 entry opened for one job's bytes. Writing never waits: a printer
// that is busy takes nothing, and the caller decides how long to wait.
class PrinterPort {
 public:
  PrinterPort() = default;
  ~PrinterPort();
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  // Opens the entry, unless open; nothing without an entry (isOpen() stays
  // false and writes take everything). The entry's kind is checked on what
  // was opened, so a link swapped in between cannot slip a file in.
  [[nodiscard]] std::error_code open();
  // Gives the printer what it takes now: `taken` bytes of them, 0 while it
  // is busy. Opens the port first when needed.
  [[nodiscard]] std::error_code write(std::string_view bytes, size_t& taken);
  [[nodiscard]] std::error_code close();

 private:
  int fd_ = -1;
  bool absent_ = false;  // opened and found no entry
};

// The folder of the print jobs, DRUCK in the data folder (case ignored),
// created when missing. An error when that name is not a folder, the folder
// cannot be made or cannot be written; `missing` tells the first of the last two.
struct PrintFolder {
  std::string name;
  std::error_code error;
  bool missing = false;  // there was none, and making it failed
};
PrintFolder printFolder();

// The path of a new file in the folder, under a name no entry there has yet
// (case ignored): stem + ending, else stem_2 + ending, stem_3 + ending ...
std::string unusedName(const std::string& folder, const std::string& stem, const std::string& ending);

}  // namespace platform

template <>
struct std::is_error_code_enum<platform::PrinterFault> : std::true_type {};
