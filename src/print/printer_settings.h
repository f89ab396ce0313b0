#pragma once
// The twenty items of DRUCKER.DAT: the printer control strings and the print format.
#include <array>
#include <string>

#include "ui/console.h"

struct PrinterSettings {
  static constexpr int Count = 20;
  std::array<std::string, Count + 1> item{};  // item[1..20]
  std::string& operator[](int n) { return item[static_cast<size_t>(n)]; }
  const std::string& operator[](int n) const { return item[static_cast<size_t>(n)]; }
};

// Start-up loader; 27 when the user gave up at the drive prompt.
int LoadPrinterSettings(Console& ui, int promptColour, PrinterSettings& printer);
