#include "platform/frame_writer.h"

#include <algorithm>

#include "util/cp437.h"

namespace platform {

namespace {

bool isPlainSgr(const std::string& s) {
  return s.size() >= 3 && s[0] == '\x1b' && s[1] == '[' && s.back() == 'm' &&
         s.find_first_not_of("0123456789;", 2) == s.size() - 1;
}

// Two plain "ESC [ n m" sequences in one, as every ANSI terminal reads them;
// a reset without a number says its 0.
std::string joined(const std::string& first, const std::string& second) {
  if (first.empty()) return second;
  if (!isPlainSgr(first) || !isPlainSgr(second) || second.size() < 4) return first + second;
  const std::string head = first == "\x1b[m" ? std::string("\x1b[0") : first.substr(0, first.size() - 1);
  return head + ";" + second.substr(2);
}

// Cells bridged by writing them again are only ever a handful; beyond that
// any move is shorter.
constexpr int LongestRewrite = 8;

bool isAscii(std::uint8_t ch) { return glyphOf(ch) < 0x80; }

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

FrameWriter::FrameWriter(TerminalStrings strings, Palette palette)
    : strings_(std::move(strings)), palette_(palette), resetAgain_(strings_.normal) {
  // Many terminals' reset also shifts back to the first character set
  // (SI). Between our own frames nothing shifted away from it, and without
  // the SI the reset joins the colours that follow it into one sequence.
  std::string plain = strings_.normal;
  std::erase(plain, '\x0f');
  if (isPlainSgr(plain)) resetAgain_ = plain;
}

std::string FrameWriter::frame(const Video& next) {
  std::string out;
  for (int r = 0; r < Rows; ++r) {
    for (int c = 0; c < Cols; ++c) {
      const Cell& cell = next.cells[r][c];
      if (shown_ && shown_->cells[r][c] == cell) continue;
      if (strings_.skipBottomRight && r == Rows - 1 && c == Cols - 1) continue;
      moveAndLook(out, r, c, lookOf(cell.attr, palette_), next);
      if (const int run = writeRun(out, r, c, next)) {
        c += run - 1;
        continue;
      }
      putCell(out, cell);
    }
  }
  shown_ = next;
  if (next.cursor.visible) {
    const int row = std::clamp(next.cursor.row, 1, Rows) - 1, col = std::clamp(next.cursor.col, 1, Cols) - 1;
    out += moveTo(row, col, next, look_);
    row_ = row;
    col_ = col;
  }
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

std::string FrameWriter::moveTo(int row, int col, const Video& next, const std::optional<Look>& look) const {
  if (row == row_ && col == col_) return "";
  std::string best = strings_.moveTo(row, col);
  auto consider = [&best](const std::string& way) {
    if (!way.empty() && way.size() < best.size()) best = way;
  };
  // The cells from `from` up to `col` of the row, written again: they are
  // unchanged, so the terminal shows them as `next` has them.
  auto rewritten = [&](int from) {
    std::string again;
    if (!look || col - from > LongestRewrite) return again;
    for (int c = from; c < col; ++c) {
      if (lookOf(next.cells[row][c].attr, palette_) != *look) return std::string();
      appendUtf8(again, glyphOf(next.cells[row][c].ch));
    }
    return again;
  };
  if (row_ < 0 || col_ < 0) return best;
  if (row == row_) {
    if (col > col_) {
      consider(rewritten(col_));
      if (strings_.right) consider(strings_.right(col - col_));
    } else if (strings_.left) {
      consider(strings_.left(col_ - col));
    }
    if (strings_.toColumn) consider(strings_.toColumn(col));
    if (col == 0) consider(strings_.carriageReturn);
    return best;
  }
  if (col == col_) {
    if (row > row_ && strings_.down) consider(strings_.down(row - row_));
    if (row < row_ && strings_.up) consider(strings_.up(row_ - row));
  }
  if (row == row_ + 1 && !strings_.carriageReturn.empty() && !strings_.lineDown.empty()) {
    const std::string start = strings_.carriageReturn + strings_.lineDown;
    if (col == 0) consider(start);
    if (const std::string again = rewritten(0); !again.empty()) consider(start + again);
    if (col > 0 && strings_.right) consider(start + strings_.right(col));
  }
  return best;
}

std::string FrameWriter::lookChange(const Look& look) const {
  if (look_ && *look_ == look) return "";
  Look now = look_.value_or(Look{});
  // Attributes can only be switched off all together.
  const bool reset =
      !look_ || (now.bold && !look.bold) || (now.blink && !look.blink) || (now.reverse && !look.reverse);
  if (reset) now = Look{};
  std::string added;
  if (look.bold && !now.bold) added = joined(added, strings_.bold);
  if (look.blink && !now.blink) added = joined(added, strings_.blink);
  if (look.reverse && !now.reverse) added = joined(added, strings_.reverse);
  if (look.foreground >= 0 && look.foreground != now.foreground)
    added = joined(added, strings_.foreground[static_cast<size_t>(look.foreground)]);
  if (look.background >= 0 && look.background != now.background)
    added = joined(added, strings_.background[static_cast<size_t>(look.background)]);
  if (!reset) return added;
  // From an unknown state the terminal's own reset goes first, whole.
  return look_ ? joined(resetAgain_, added) : strings_.normal + added;
}

void FrameWriter::moveAndLook(std::string& out, int row, int col, const Look& look, const Video& next) {
  const std::string change = lookChange(look);
  if (change.empty()) {
    out += moveTo(row, col, next, look_);
  } else {
    // A move may bridge cells in the old look before the change, or in the
    // new one after it.
    const std::string before = moveTo(row, col, next, look_), after = moveTo(row, col, next, look);
    out += before.size() <= after.size() ? before + change : change + after;
    look_ = look;
  }
  row_ = row;
  col_ = col;
}

int FrameWriter::writeRun(std::string& out, int row, int col, const Video& next) {
  const Cell& cell = next.cells[row][col];
  if (!isAscii(cell.ch)) return 0;
  int end = col + 1;  // one past the run of equal cells
  while (end < Cols && next.cells[row][end] == cell) ++end;
  const bool blank = glyphOf(cell.ch) == ' ' && !look_->reverse;
  // The rest of the row blank: erased in one, the bottom-right cell with it,
  // as erasing never scrolls.
  if (blank && end == Cols && !strings_.eraseToEnd.empty() &&
      static_cast<int>(strings_.eraseToEnd.size()) < end - col) {
    out += strings_.eraseToEnd;
    return end - col;
  }
  // Repeats stop before the last column, whose wrap the terminals handle
  // each their own way, and after the last cell that changed.
  end = std::min(end, Cols - 1);
  while (end > col + 1 && shown_ && shown_->cells[row][end - 1] == next.cells[row][end - 1]) --end;
  const int count = end - col;
  if (strings_.repeat && count > 1) {
    const std::string more = strings_.repeat(count - 1);
    if (static_cast<int>(more.size()) + 1 < count) {
      appendUtf8(out, glyphOf(cell.ch));
      out += more;
      col_ += count;
      return count;
    }
  }
  if (blank && strings_.eraseCells && count > 1) {
    // The cursor stays; the next move starts from here.
    const std::string erase = strings_.eraseCells(count);
    if (static_cast<int>(erase.size()) + 4 < count) {
      out += erase;
      return count;
    }
  }
  return 0;
}

void FrameWriter::putCell(std::string& out, const Cell& cell) {
  appendUtf8(out, glyphOf(cell.ch));
  // At the last column the terminal may wait to wrap or may have wrapped.
  if (++col_ >= Cols) row_ = col_ = -1;
}

}  // namespace platform
