/*
 * Runs the drive prompt before the read, so giving up there leaves the caller's colours untouched;
 * a read error goes to fatalFileRead instead.
 */
#include "ui/colour_load.h"

#include "platform/fatal.h"
#include "platform/files.h"
#include "ui/prompts.h"

Status loadColours(Console& ui, ColourScheme& colours) {
  if (driveCheckBeforeReading(ui, 10) == Status::gaveUp) return Status::gaveUp;
  const platform::FileRead read = platform::readDataFile(ColourFile);
  if (read.error) platform::fatalFileRead(ColourFile, read.error);
  colours = read.bytes ? coloursFromText(*read.bytes) : ColourScheme{};
  return Status::done;
}
