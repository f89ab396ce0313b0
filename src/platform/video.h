#pragma once
// The 25 x 80 text screen as the hardware holds it: cells of a code page 437
// character and a colour attribute, plus the cursor.
#include <array>
#include <cstdint>

namespace platform {

constexpr int Rows = 25;
constexpr int Cols = 80;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 7;
  bool operator==(const Cell&) const = default;
};

struct Cursor {
  int row = 1, col = 1;  // 1-based
  bool visible = true;
  int firstLine = 7, lastLine = 7;  // scan lines 0-7: 7..7 underline, 4..7 half block
  bool operator==(const Cursor&) const = default;
};

struct Video {
  std::array<std::array<Cell, Cols>, Rows> cells{};
  Cursor cursor;
  bool dirty = true;  // set by every write; the terminal backend clears it when drawn

  Cell& at(int row, int col) { return cells[row - 1][col - 1]; }
  const Cell& at(int row, int col) const { return cells[row - 1][col - 1]; }
};

}  // namespace platform
