#pragma once
// The twenty items of DRUCKER.DAT: the printer control strings and the print format.
#include <array>
#include <string>
#include <string_view>

inline constexpr const char* PrinterFile = "DRUCKER.DAT";

// The items by name, as they stand in DRUCKER.DAT: seven control strings
// and the print format. Items 8-10 and 15-20 are kept but never read.
namespace printerItem {
inline constexpr int reset = 1;
inline constexpr int condensedOn = 2;
inline constexpr int pageLengthCodes = 3;
inline constexpr int leftMarginCodes = 4;
inline constexpr int formFeed = 5;
inline constexpr int topMarginCodes = 6;
inline constexpr int condensedOff = 7;
inline constexpr int paper = 11;  // "E" single sheets, "V" continuous forms
inline constexpr int leftMargin = 12;
inline constexpr int sheetLength = 13;
inline constexpr int topLines = 14;
}  // namespace printerItem

struct PrinterSettings {
  static constexpr int Count = 20;
  std::array<std::string, Count + 1> item = defaults();  // item[1..20]
  std::string& operator[](int n) { return item[static_cast<size_t>(n)]; }
  const std::string& operator[](int n) const { return item[static_cast<size_t>(n)]; }

  // The print format as the lists read it (see printFormatNumber): columns
  // left free, lines a sheet is filled to, empty lines above a heading.
  int leftMargin() const;
  int sheetLength() const;
  int topLines() const;
  // Paper "E" or "e": a new sheet is asked for at every page end.
  bool singleSheets() const;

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
