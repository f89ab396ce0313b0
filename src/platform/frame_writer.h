#pragma once
// The screen's updates as the bytes a terminal is sent: only the cells that
// changed since the last frame, the cursor moved only where writing does not
// take it already, and colours and video attributes kept from one frame to
// the next instead of being reset after each, so that typing a character
// into a field costs the character.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/cell_style.h"
#include "platform/video.h"

namespace platform {

// What the terminal understands, as its terminfo entry spells it. A missing
// attribute is left out; colours are only used with the palette that has them.
struct TerminalStrings {
  std::function<std::string(int row, int col)> moveTo;  // 0-based
  // Shorter moves, where the terminal has them; n counts cells or rows.
  std::function<std::string(int col)> toColumn;
  std::function<std::string(int n)> right, left, up, down;
  std::string carriageReturn, lineDown;
  // The character just written, n times more (an empty function: none).
  std::function<std::string(int n)> repeat;
  // Blanks in the current background, where the terminal erases so (bce).
  std::string eraseToEnd;
  std::function<std::string(int n)> eraseCells;
  std::string normal, bold, blink, reverse;
  std::array<std::string, 16> foreground{};  // curses colour numbers
  std::array<std::string, 8> background{};
  // The terminal scrolls after its bottom-right cell, and the screen's is it.
  bool skipBottomRight = false;
};

// How one cell attribute looks: curses colours (-1 none) and video attributes.
struct Look {
  int foreground = -1, background = -1;
  bool bold = false, blink = false, reverse = false;
  bool operator==(const Look&) const = default;
};
Look lookOf(std::uint8_t attr, Palette palette);

class FrameWriter {
 public:
  FrameWriter(TerminalStrings strings, Palette palette);

  // The bytes that make the terminal show `next`; the cursor ends where
  // `next` has it, when it is visible.
  std::string frame(const Video& next);
  // The terminal was drawn by someone else: the next frame writes every
  // cell, from an unknown cursor position and attribute.
  void forget();
  // The terminal's normal attributes back, if they are not, for whoever
  // writes to it next.
  std::string toNormal();
  void skipBottomRight(bool skip) { strings_.skipBottomRight = skip; }

 private:
  // The shortest way from the cursor to (row, col); cells skipped on the
  // way may be written again when they are in `look`.
  std::string moveTo(int row, int col, const Video& next, const std::optional<Look>& look) const;
  std::string lookChange(const Look& look) const;
  void moveAndLook(std::string& out, int row, int col, const Look& look, const Video& next);
  // Cells from `col` on that are written in one go (a repeat or an erase)
  // instead of one by one; 0 when writing them singly is shorter.
  int writeRun(std::string& out, int row, int col, const Video& next);
  void putCell(std::string& out, const Cell& cell);

  TerminalStrings strings_;
  Palette palette_;
  std::string resetAgain_;       // the reset between our own frames
  std::optional<Video> shown_;   // what the terminal shows, once known
  std::optional<Look> look_;     // the attributes it writes with, once known
  int row_ = -1, col_ = -1;      // its cursor, -1 unknown
};

}  // namespace platform
