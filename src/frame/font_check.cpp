/*
 * When missingPdfFaces returns any text, holds the start-up on a framed German message until a key
 * comes, then clears the key-help rows in the same colour.
 */
#include "frame/font_check.h"

#include <string>

#include "app/app.h"
#include "print/pdf_render.h"
#include "ui/prompts.h"
#include "util/cp437.h"

void TellMissingPdfFaces(App& app) {
  const std::string missing = missingPdfFaces();
  if (missing.empty()) return;
  const int colour = app.colours.keyHelp;
  FramedMessage(app.ui, colour,
                noteRows(cp437(missing + ": die Ausdrucke kommen ohne PDF-Datei in den Ordner DRUCK."),
                         cp437("Bitte drücken Sie eine Taste ...")));
  WarningTone(app.ui);
  WaitKey(app.ui);
  ClearKeyHelpRows(app.ui, colour);
}
