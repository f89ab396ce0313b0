#pragma once
// The first printer: the kernel's first line-printer device, USB or parallel.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// The status byte a PC printer port reads when the printer is ready, and the
// one it reads with nothing usable attached.
constexpr std::uint8_t PrinterReadyStatus = 0x90;
constexpr std::uint8_t PrinterAbsentStatus = 0x30;

// The first of the printer devices that exists and may be written.
std::optional<std::string> printerDevice();

std::uint8_t printerDeviceStatus();

// Sends the bytes to the printer device in small pieces, calling between
// pieces so the header clock keeps ticking while a list is printed. A
// printer that cannot be written ends the program with the system's reason.
void writeToPrinter(const std::string& bytes, const std::function<void()>& betweenPieces);

}  // namespace platform
