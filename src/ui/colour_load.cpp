#include "ui/colour_load.h"

#include "platform/files.h"
#include "ui/prompts.h"

Status loadColours(Console& ui, ColourScheme& colours) {
  if (driveCheckBeforeReading(ui, 10) == Status::gaveUp) return Status::gaveUp;
  auto bytes = platform::readFile("FARBE.DAT");
  colours = bytes ? coloursFromText(*bytes) : ColourScheme{};
  return Status::done;
}
