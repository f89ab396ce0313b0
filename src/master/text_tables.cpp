/*
 * Converts between file contents and the text tables in memory, without touching the disk itself.
 * tablesOfFile fixes which tables a file holds and in what order; reading and writing both go by
 * it, so that each line returns to the entry it came from.
 */
#include "master/text_tables.h"

#include <vector>

#include "util/linefile.h"

namespace {

// The tables a file holds, in the order of its lines.
std::vector<TextTable> tablesOfFile(std::string_view file) {
  if (file == shapeOf(TextTable::Cost).file) return {TextTable::Cost};
  return {TextTable::Purpose, TextTable::Route};
}

// Texts longer than their field are cut so that they fit the entry fields
// and the trip form.
void readFileInto(TextTables& texts, std::string_view file, const std::optional<std::string>& bytes) {
  if (!bytes) return;
  const auto items = linefile::readItems(*bytes, linefile::Unquoted::WholeLine);
  // Runs on across the tables of a file: index 14 of TEXT.DAT is route text 1, stored as entry 14
  // + 1 = 15.
  size_t line = 0;
  for (TextTable table : tablesOfFile(file)) {
    const TextTableShape shape = shapeOf(table);
    for (int k = 1; k <= TextsPerTable; ++k, ++line) {
      if (line >= items.size()) return;
      texts[shape.offset + k] = items[line].substr(0, static_cast<size_t>(shape.length));
    }
  }
}

}  // namespace

int nonEmptyTexts(const TextTables& texts, TextTable table) {
  const int offset = shapeOf(table).offset;
  int count = 0;
  for (int k = 1; k <= TextsPerTable; ++k)
    if (texts[offset + k].find_first_not_of(' ') != std::string::npos) ++count;
  return count;
}

TextTables textTablesFromFiles(const std::optional<std::string>& textDat, const std::optional<std::string>& text1Dat) {
  TextTables texts;
  readFileInto(texts, shapeOf(TextTable::Purpose).file, textDat);
  readFileInto(texts, shapeOf(TextTable::Cost).file, text1Dat);
  return texts;
}

std::string textFileContent(const TextTables& texts, TextTable table) {
  std::string out;
  // Writes every table of the file, not just the one asked for; otherwise saving the purpose texts
  // would drop the route texts.
  for (TextTable t : tablesOfFile(shapeOf(table).file)) {
    const int offset = shapeOf(t).offset;
    for (int k = 1; k <= TextsPerTable; ++k) out += linefile::quotedLine(texts[offset + k]);
  }
  return out;
}
