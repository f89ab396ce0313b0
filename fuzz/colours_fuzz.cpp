// FARBE.DAT: any bytes give six attribute bytes, and saving them reads back the same.
#include "fuzz_check.h"
#include "ui/colours.h"

namespace {

int values(const ColourScheme& c, int n) {
  const int all[] = {c.menuRows, c.middleField, c.keyHelp, c.inputField, c.hintWindow, c.highlight};
  return all[n];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ColourScheme read = coloursFromText(fuzz::bytesOf(data, size));
  for (int n = 0; n < 6; ++n) fuzz::require(values(read, n) >= 0 && values(read, n) <= 255, "colour outside 0-255");

  const ColourScheme again = coloursFromText(colourFileText(read));
  for (int n = 0; n < 6; ++n) fuzz::require(values(again, n) == values(read, n), "colours change on save + reload");
  return 0;
}
