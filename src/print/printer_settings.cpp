/*
 * Keeps the twenty items as plain strings and turns them into numbers or bytes only at the moment
 * a caller asks. Loading fills the strings from the file's lines and saving writes them back
 * quoted in the same order, so line n is item n. The accessors at the end read the same strings
 * anew on each call, so an edited item counts at once.
 */
#include "print/printer_settings.h"

#include <algorithm>
#include <cmath>

#include "util/linefile.h"
#include "util/textnum.h"

PrinterSettings printerSettingsFromText(std::string_view text) {
  PrinterSettings printer;
  // A line without quotes keeps its commas: they belong to the control string.
  const auto items = linefile::readItems(text, linefile::Unquoted::WholeLine);
  for (int n = 1; n <= PrinterSettings::Count; ++n) {
    const size_t line = static_cast<size_t>(n - 1);
    if (line >= items.size()) break;
    printer[n] = items[line];
    // Length 0 means no limit here, not an empty item. Item 12 has two places, so "100" becomes
    // "10".
    if (int length = printerItemLength(n)) printer[n] = printer[n].substr(0, static_cast<size_t>(length));
  }
  return printer;
}

std::string printerFileText(const PrinterSettings& printer) {
  std::string out;
  for (int n = 1; n <= PrinterSettings::Count; ++n) out += linefile::quotedLine(printer[n]);
  return out;
}

namespace {

// One piece of a control list as its byte, or -1 when it has none. The
// reading is in single precision, as the stored lists always were.
int codeOfPiece(std::string_view piece) {
  const float value = std::nearbyint(static_cast<float>(textToNumber(piece)));
  // Written as a negated range test so that NaN is refused too. 254.5 rounds to 254 and passes;
  // 255.5 rounds to 256 and gives -1.
  if (!(value >= 0.0f && value <= 255.0f)) return -1;
  return static_cast<int>(value);
}

}  // namespace

int printFormatNumber(const std::string& item) {
  const float value = std::nearbyint(static_cast<float>(textToNumber(item)));
  // Clamped while still a float, since converting one beyond the range of int is undefined: 40000
  // gives 32767.
  return static_cast<int>(std::clamp(value, -32768.0f, 32767.0f));
}

std::string ConvertControlCodes(std::string_view list) {
  // Without this return the loop would take a blank list for one empty piece.
  if (list.find_first_not_of(' ') == std::string_view::npos) return {};
  std::string bytes;
  size_t start = 0;
  for (;;) {
    const size_t comma = list.find(',', start);
    const int code = codeOfPiece(list.substr(start, comma == std::string_view::npos ? list.npos : comma - start));
    if (code >= 0) bytes += static_cast<char>(code);
    // Tested after the piece is added, so the last one counts: "12," gives the bytes 12 and 0.
    if (comma == std::string_view::npos) return bytes;
    start = comma + 1;
  }
}

int PrinterSettings::leftMargin() const { return printFormatNumber((*this)[printerItem::leftMargin]); }
int PrinterSettings::sheetLength() const { return printFormatNumber((*this)[printerItem::sheetLength]); }
int PrinterSettings::topLines() const { return printFormatNumber((*this)[printerItem::topLines]); }

bool PrinterSettings::singleSheets() const {
  const std::string& paper = (*this)[printerItem::paper];
  return paper == "E" || paper == "e";
}
