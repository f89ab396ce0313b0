// TEXT.DAT and TEXT1.DAT: every text fits its field and is clean, a missing
// file leaves its tables empty, and saving both files reads back the same.
#include "fuzz_check.h"
#include "master/text_tables.h"

namespace {

constexpr TextTable AllTables[] = {TextTable::Purpose, TextTable::Route, TextTable::Cost};

bool tableIsEmpty(const TextTables& texts, TextTable table) {
  for (int k = 1; k <= TextsPerTable; ++k)
    if (!texts[shapeOf(table).offset + k].empty()) return false;
  return true;
}

void requireFitAndClean(const TextTables& texts) {
  fuzz::require(texts[0].empty(), "texts: entry 0 is set");
  for (TextTable table : AllTables) {
    const TextTableShape shape = shapeOf(table);
    for (int k = 1; k <= TextsPerTable; ++k) {
      const std::string& text = texts[shape.offset + k];
      fuzz::require(text.size() <= static_cast<size_t>(shape.length), "text longer than its field");
      fuzz::require(fuzz::isCleanItem(text), "text holds a control byte or a quote");
    }
  }
}

void requireSameAfterSave(const TextTables& texts) {
  fuzz::require(textFileContent(texts, TextTable::Purpose) == textFileContent(texts, TextTable::Route),
                "purpose and route texts give different TEXT.DAT contents");
  const TextTables again =
      textTablesFromFiles(textFileContent(texts, TextTable::Purpose), textFileContent(texts, TextTable::Cost));
  fuzz::require(again.text == texts.text, "texts change on save + reload");
}

}  // namespace

// The input serves as either file or as both: the two are read apart, so
// this reaches every path without splitting the input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(fuzz::bytesOf(data, size));

  const TextTables both = textTablesFromFiles(bytes, bytes);
  requireFitAndClean(both);
  requireSameAfterSave(both);

  const TextTables onlyText = textTablesFromFiles(bytes, std::nullopt);
  fuzz::require(tableIsEmpty(onlyText, TextTable::Cost), "cost texts set without TEXT1.DAT");
  const TextTables onlyText1 = textTablesFromFiles(std::nullopt, bytes);
  fuzz::require(tableIsEmpty(onlyText1, TextTable::Purpose) && tableIsEmpty(onlyText1, TextTable::Route),
                "purpose or route texts set without TEXT.DAT");
  for (int n = 1; n <= TextTables::Count; ++n) {
    const std::string& expected = n <= shapeOf(TextTable::Cost).offset ? onlyText[n] : onlyText1[n];
    fuzz::require(both[n] == expected, "one file's texts depend on the other file");
  }
  return 0;
}
