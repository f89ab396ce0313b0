#pragma once
// The selectable texts: 1-14 purpose texts, 15-28 route texts (60 characters
// each), 29-42 cost texts (37 characters), kept in TEXT.DAT and TEXT1.DAT.
#include <array>
#include <string>

#include "ui/console.h"

struct TextTables {
  static constexpr int Count = 42;
  std::array<std::string, Count + 1> text{};  // text[1..42]
  std::string& operator[](int n) { return text[static_cast<size_t>(n)]; }
  const std::string& operator[](int n) const { return text[static_cast<size_t>(n)]; }
};

// Start-up loader; 27 when the user gave up at the drive prompt.
int loadTextTables(Console& ui, int promptColour, TextTables& texts);
