#pragma once
// The first printer: the kernel's first line-printer device, USB or parallel.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace platform {

// The status byte a PC printer port reads when the printer is ready, and the
// one it reads with nothing usable attached.
constexpr std::uint8_t PrinterReadyStatus = 0x90;
constexpr std::uint8_t PrinterAbsentStatus = 0x30;

// Where the first printer appears, in the order they are tried.
inline constexpr const char* PrinterDevices[] = {"/dev/usb/lp0", "/dev/lp0"};
using DeviceList = std::span<const char* const>;

// The first of the devices that exists and may be written.
std::optional<std::string> printerDevice(DeviceList devices = PrinterDevices);

std::uint8_t printerDeviceStatus(DeviceList devices = PrinterDevices);

// Sends the bytes to the printer device in small pieces, calling between
// pieces so the header clock keeps ticking while a list is printed. A
// printer that cannot be written ends the program with the system's reason.
void writeToPrinter(const std::string& bytes, const std::function<void()>& betweenPieces,
                    DeviceList devices = PrinterDevices);

}  // namespace platform
