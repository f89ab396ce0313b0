// DRUCKER.DAT: every item fits its field and is clean, saving reads back the
// same, and no control list yields more bytes than it has pieces.
#include <algorithm>

#include "fuzz_check.h"
#include "print/printer_settings.h"

namespace {

void requireControlCodesFit(std::string_view list) {
  const size_t pieces = static_cast<size_t>(std::count(list.begin(), list.end(), ',')) + 1;
  fuzz::require(ConvertControlCodes(list).size() <= pieces, "control codes: more bytes than pieces");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::bytesOf(data, size);
  // The raw bytes as one control list reach the parts of the number reading
  // that no item of the file (cut to 20 characters, no control bytes) can.
  requireControlCodesFit(bytes);

  const PrinterSettings read = printerSettingsFromText(bytes);
  fuzz::require(read[0].empty(), "printer: item 0 is set");
  for (int n = 1; n <= PrinterSettings::Count; ++n) {
    const int length = printerItemLength(n);
    fuzz::require(length == 0 || read[n].size() <= static_cast<size_t>(length), "printer item longer than its field");
    fuzz::require(fuzz::isCleanItem(read[n]), "printer item holds a control byte or a quote");
    requireControlCodesFit(read[n]);
  }

  const PrinterSettings again = printerSettingsFromText(printerFileText(read));
  fuzz::require(again.item == read.item, "printer settings change on save + reload");
  return 0;
}
