/*
 * Goes through the drive prompt before it touches the file, then replaces all items at once;
 * giving up at the prompt leaves the caller's settings as they were.
 */
#include "print/printer_settings_load.h"

#include "platform/fatal.h"
#include "platform/files.h"
#include "ui/prompts.h"

Status loadPrinterSettings(Console& ui, int promptColour, PrinterSettings& printer) {
  if (driveCheckBeforeReading(ui, promptColour) == Status::gaveUp) return Status::gaveUp;
  const platform::FileRead read = platform::readDataFile(PrinterFile);
  if (read.error) platform::fatalFileRead(PrinterFile, read.error);
  printer = read.bytes ? printerSettingsFromText(*read.bytes) : PrinterSettings{};
  return Status::done;
}
