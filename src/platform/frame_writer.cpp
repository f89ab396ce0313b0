#include "platform/frame_writer.h"

#include <algorithm>

#include "util/cp437.h"

namespace platform {

namespace {

bool isPlainSgr(const std::string& s) {
  return s.size() > 3 && s[0] == '\x1b' && s[1] == '[' && s.back() == 'm' &&
         s.find_first_not_of("0123456789;", 2) == s.size() - 1;
}

// Two plain "ESC [ n m" sequences in one, as every ANSI terminal reads them.
std::string joined(const std::string& first, const std::string& second) {
  if (isPlainSgr(first) && isPlainSgr(second)) return first.substr(0, first.size() - 1) + ";" + second.substr(2);
  return first + second;
}

// A cursor move within a row costs several bytes; a few cells that are
// already there, written again in the attribute in force, are often fewer.
constexpr int LongestRewrite = 4;

}  // namespace

Look lookOf(std::uint8_t attr, Palette palette) {
  const int fg = attr & 15, bg = (attr >> 4) & 7;
  Look look;
  look.blink = (attr & 128) != 0;
  switch (palette) {
    case Palette::Sixteen:
      look.foreground = cursesColourOf(fg);
      look.background = cursesColourOf(bg);
      break;
    case Palette::Eight:
      // Bright foregrounds come from bold.
      look.foreground = cursesColourOf(fg & 7);
      look.background = cursesColourOf(bg);
      look.bold = (fg & 8) != 0;
      break;
    case Palette::Mono:
      // A light background is what the PC's monochrome screens show inverse.
      look.reverse = bg != 0;
      look.bold = (fg & 8) != 0;
      break;
  }
  return look;
}

std::string FrameWriter::frame(const Video& next) {
  std::string out;
  for (int r = 0; r < Rows; ++r) {
    for (int c = 0; c < Cols; ++c) {
      const Cell& cell = next.cells[r][c];
      if (shown_ && shown_->cells[r][c] == cell) continue;
      if (strings_.skipBottomRight && r == Rows - 1 && c == Cols - 1) continue;
      moveTo(out, r, c, next);
      setLook(out, lookOf(cell.attr, palette_));
      putCell(out, cell);
    }
  }
  shown_ = next;
  if (next.cursor.visible)
    moveTo(out, std::clamp(next.cursor.row, 1, Rows) - 1, std::clamp(next.cursor.col, 1, Cols) - 1, next);
  return out;
}

void FrameWriter::forget() {
  shown_.reset();
  look_.reset();
  row_ = col_ = -1;
}

std::string FrameWriter::toNormal() {
  if (look_ && *look_ == Look{}) return "";
  look_ = Look{};
  return strings_.normal;
}

void FrameWriter::moveTo(std::string& out, int row, int col, const Video& next) {
  if (row == row_ && col == col_) return;
  std::string move = strings_.moveTo(row, col);
  // The cells between were skipped as unchanged: the terminal shows them as
  // they are in `next`.
  if (row == row_ && col_ >= 0 && col > col_ && col - col_ <= LongestRewrite && look_) {
    std::string again;
    bool sameLook = true;
    for (int c = col_; c < col && sameLook; ++c) {
      sameLook = lookOf(next.cells[row][c].attr, palette_) == *look_;
      appendUtf8(again, glyphOf(next.cells[row][c].ch));
    }
    if (sameLook && again.size() < move.size()) move = again;
  }
  out += move;
  row_ = row;
  col_ = col;
}

void FrameWriter::setLook(std::string& out, const Look& look) {
  if (look_ && *look_ == look) return;
  Look now = look_.value_or(Look{});
  // Attributes can only be switched off all together.
  if (!look_ || (now.bold && !look.bold) || (now.blink && !look.blink) || (now.reverse && !look.reverse)) {
    out += strings_.normal;
    now = Look{};
  }
  std::string added;
  if (look.bold && !now.bold) added = joined(added, strings_.bold);
  if (look.blink && !now.blink) added = joined(added, strings_.blink);
  if (look.reverse && !now.reverse) added = joined(added, strings_.reverse);
  if (look.foreground >= 0 && look.foreground != now.foreground)
    added = joined(added, strings_.foreground[static_cast<size_t>(look.foreground)]);
  if (look.background >= 0 && look.background != now.background)
    added = joined(added, strings_.background[static_cast<size_t>(look.background)]);
  out += added;
  look_ = look;
}

void FrameWriter::putCell(std::string& out, const Cell& cell) {
  appendUtf8(out, glyphOf(cell.ch));
  // At the last column the terminal may wait to wrap or may have wrapped.
  if (++col_ >= Cols) row_ = col_ = -1;
}

}  // namespace platform
