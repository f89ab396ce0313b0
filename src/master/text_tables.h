#pragma once
// The selectable texts: 1-14 purpose texts, 15-28 route texts (60 characters
// each), 29-42 cost texts (37 characters), kept in TEXT.DAT and TEXT1.DAT.
#include <array>
#include <optional>
#include <string>
#include <string_view>

struct TextTables {
  static constexpr int Count = 42;
  std::array<std::string, Count + 1> text{};  // text[1..42]
  std::string& operator[](int n) { return text[static_cast<size_t>(n)]; }
  const std::string& operator[](int n) const { return text[static_cast<size_t>(n)]; }
};

// The three tables.
enum class TextTable { Purpose, Route, Cost };

struct TextTableShape {
  int offset;             // text k of the table is entry offset + k
  int length;             // characters of an entry
  std::string_view file;  // the file that holds the table
};

constexpr int TextsPerTable = 14;

constexpr TextTableShape shapeOf(TextTable table) {
  switch (table) {
    case TextTable::Purpose: return {0, 60, "TEXT.DAT"};
    case TextTable::Route: return {14, 60, "TEXT.DAT"};
    case TextTable::Cost: break;
  }
  return {28, 37, "TEXT1.DAT"};
}

// How many texts of the table hold more than blanks; the trip form offers
// F1/F3 on a text field only when its table has one.
int nonEmptyTexts(const TextTables& texts, TextTable table);

// The tables read from the files; entries a file lacks stay empty, texts
// longer than their field are cut to it. A missing file leaves its tables empty.
TextTables textTablesFromFiles(const std::optional<std::string>& textDat, const std::optional<std::string>& text1Dat);

// The whole content of the file that holds the table: TEXT.DAT with the
// purpose and route texts (28 lines), TEXT1.DAT with the cost texts (14).
std::string textFileContent(const TextTables& texts, TextTable table);
