/*
 * Reads the two text files once each after the drive check and replaces all tables together; if
 * the user gives up, texts stays as it was.
 */
#include "master/text_tables_load.h"

#include <string>

#include "platform/fatal.h"
#include "platform/files.h"
#include "ui/prompts.h"

namespace {

std::optional<std::string> readTextFile(TextTable table) {
  const std::string file(shapeOf(table).file);
  platform::FileRead read = platform::readDataFile(file);
  if (read.error) platform::fatalFileRead(file, read.error);
  // Without bytes the tables of this file stay empty.
  return std::move(read.bytes);
}

}  // namespace

Status loadTextTables(Console& ui, int promptColour, TextTables& texts) {
  if (driveCheckBeforeReading(ui, promptColour) == Status::gaveUp) return Status::gaveUp;
  texts = textTablesFromFiles(readTextFile(TextTable::Purpose), readTextFile(TextTable::Cost));
  return Status::done;
}
