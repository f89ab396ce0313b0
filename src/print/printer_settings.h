#pragma once
// The twenty items of DRUCKER.DAT: the printer control strings and the print format.
#include <array>
#include <string>
#include <string_view>

inline constexpr const char* PrinterFile = "DRUCKER.DAT";

struct PrinterSettings {
  static constexpr int Count = 20;
  // Items 1-7 control strings (reset, condensed on, page length, left margin,
  // form feed, top margin, condensed off), 11 paper E/V, 12 left margin,
  // 13 sheet length, 14 top lines; the others are kept but never read.
  std::array<std::string, Count + 1> item = defaults();  // item[1..20]
  std::string& operator[](int n) { return item[static_cast<size_t>(n)]; }
  const std::string& operator[](int n) const { return item[static_cast<size_t>(n)]; }

  static std::array<std::string, Count + 1> defaults() {
    return {"", "27,64,27,82,2", "27,15", "27,67", "27,108", "12", "27,114", "18", "", "", "", "V", "10", "72", "3"};
  }
};

// The field length of an item on its screen, 0 for the items no screen shows.
constexpr int printerItemLength(int n) {
  constexpr int lengths[PrinterSettings::Count + 1] = {0, 20, 20, 20, 20, 20, 20, 20, 0, 0, 0, 1, 2, 3, 2};
  return n >= 1 && n <= PrinterSettings::Count ? lengths[n] : 0;
}

// The settings read from the text of DRUCKER.DAT. Lines the file lacks take
// the defaults; an item longer than its field is cut to it.
PrinterSettings printerSettingsFromText(std::string_view text);
// The twenty quoted lines of DRUCKER.DAT.
std::string printerFileText(const PrinterSettings& printer);

// An item of the print format (left margin, sheet length, top lines) as
// the number it is read as, rounded half to even as the control codes are.
int printFormatNumber(const std::string& item);

// The bytes of a control string: each comma-separated number, rounded half
// to even, is one byte; an empty piece is a NUL byte; a blank list is nothing.
// A number outside 0-255 has no byte and is left out.
std::string ConvertControlCodes(std::string_view list);
