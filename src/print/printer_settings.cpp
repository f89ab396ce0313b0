#include "print/printer_settings.h"

#include "ui/prompts.h"

int LoadPrinterSettings(Console& ui, int promptColour, PrinterSettings& printer) {
  if (driveCheckBeforeReading(ui, promptColour) == 27) return 27;
  printer = PrinterSettings{};
  return 0;
}
