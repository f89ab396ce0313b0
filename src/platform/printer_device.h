#pragma once
// The first printer port and the folder of the print jobs. The port is an
// entry named LPT1 (case ignored) in the data folder, as a rule a link to
// the printer's device (ln -s /dev/usb/lp0 LPT1). Without one no printer is
// written at all: a printer the user did not name might belong to someone
// else. Every print job is kept in the folder DRUCK either way.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

namespace platform {

// The status byte a PC printer port reads when the printer is ready, and the
// one it reads with nothing usable attached.
constexpr std::uint8_t PrinterReadyStatus = 0x90;
constexpr std::uint8_t PrinterAbsentStatus = 0x30;

inline constexpr const char* PrinterPortName = "LPT1";
inline constexpr const char* PrintFolderName = "DRUCK";

// The name of the data folder's LPT1 entry of any kind (link, device, file).
std::optional<std::string> printerPortEntry();

// Ready without an LPT1 entry (there is nothing to wait for) and with one
// that can be opened for writing at once; a link to a printer that is off
// or unplugged, a folder or a pipe nobody reads are not ready.
std::uint8_t printerPortStatus();

// Sends the bytes to the LPT1 entry, calling between pieces and while the
// printer is busy so the header clock keeps ticking. Nothing happens without
// an entry; the system's reason when the entry cannot be written.
std::error_code writeToPrinterPort(const std::string& bytes, const std::function<void()>& whileWriting);

// The folder of the print jobs, DRUCK in the data folder (case ignored),
// created when missing. An error when that name is not a folder or the
// folder cannot be written.
struct PrintFolder {
  std::string name;
  std::error_code error;
};
PrintFolder printFolder();

// The path of a new file in the folder, under a name no entry there has yet
// (case ignored): stem + ending, else stem_2 + ending, stem_3 + ending ...
std::string unusedName(const std::string& folder, const std::string& stem, const std::string& ending);

}  // namespace platform
