#include "master/text_tables.h"

#include "ui/prompts.h"

int loadTextTables(Console& ui, int promptColour, TextTables& texts) {
  if (driveCheckBeforeReading(ui, promptColour) == 27) return 27;
  texts = TextTables{};
  return 0;
}
