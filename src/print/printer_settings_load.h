#pragma once
// Reading DRUCKER.DAT at start-up, with the drive prompt.
#include "print/printer_settings.h"
#include "ui/console.h"

// A missing file gives the defaults; gaveUp when the user gave up at the prompt.
Status loadPrinterSettings(Console& ui, int promptColour, PrinterSettings& printer);
