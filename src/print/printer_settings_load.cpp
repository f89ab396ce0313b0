#include "print/printer_settings_load.h"

#include "platform/files.h"
#include "ui/prompts.h"

Status loadPrinterSettings(Console& ui, int promptColour, PrinterSettings& printer) {
  if (driveCheckBeforeReading(ui, promptColour) == Status::gaveUp) return Status::gaveUp;
  auto bytes = platform::readFile("DRUCKER.DAT");
  printer = bytes ? printerSettingsFromText(*bytes) : PrinterSettings{};
  return Status::done;
}
