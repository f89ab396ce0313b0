#include "print/printer_screens.h"

#include "app/app.h"

void PrinterCodesScreen(App&) {}
void PrintFormatScreen(App&) {}
