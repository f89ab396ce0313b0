#include "master/text_tables_load.h"

#include <string>

#include "platform/files.h"
#include "ui/prompts.h"

Status loadTextTables(Console& ui, int promptColour, TextTables& texts) {
  if (driveCheckBeforeReading(ui, promptColour) == Status::gaveUp) return Status::gaveUp;
  texts = textTablesFromFiles(platform::readFile(std::string(shapeOf(TextTable::Purpose).file)),
                              platform::readFile(std::string(shapeOf(TextTable::Cost).file)));
  return Status::done;
}
