/*
 * Draws by changing character and attribute cells in the machine's video memory and setting its
 * dirty flag. Rows and columns count from 1, and what falls outside the screen is dropped cell by
 * cell, so a frame or text may hang over an edge. The header clock runs beside this: Clock() reads
 * the time once, then the machine's ticks carry it on and redraw it through the same put(). The
 * drive and printer questions are passed on to the platform.
 */
#include "screen/screen_kit.h"

#include <algorithm>
#include <cstdio>

#include "platform/files.h"
#include "platform/printer_device.h"
#include "util/cp437.h"

using platform::Cols;
using platform::Rows;

// The second callback tells how many ticks remain until the display changes: 13 after 5 counted
// ticks, at least 1, and -1 while the clock is off. Both callbacks hold this object's address, so
// it must stay in place while the machine can call them.
ScreenKit::ScreenKit(platform::Machine& machine) : machine_(machine) {
  // The clock changes at every 18th tick; nothing else here needs them.
  machine_.onTick([this] { onTick(); }, [this] { return clockOn_ ? std::max(1L, 18L - tickCount_) : -1L; });
}

void ScreenKit::put(int row, int col, unsigned char ch, int colour) {
  if (row < 1 || row > Rows || col < 1 || col > Cols) return;
  auto& cell = machine_.video.at(row, col);
  cell.ch = ch;
  cell.attr = static_cast<std::uint8_t>(colour);
  machine_.video.dirty = true;
}

// The clock keeps running through this: its cells are blank until the next full second draws them
// again.
void ScreenKit::ClearScreen() {
  for (auto& row : machine_.video.cells)
    for (auto& cell : row) cell = platform::Cell{' ', 7};
  machine_.video.cursor.row = 1;
  machine_.video.cursor.col = 1;
  machine_.video.dirty = true;
}

void ScreenKit::SetCursor(std::optional<int> row, std::optional<int> col, bool visible, std::optional<int> firstLine,
                          std::optional<int> lastLine) {
  auto& c = machine_.video.cursor;
  if (row) c.row = *row;
  if (col) c.col = *col;
  c.visible = visible;
  // One scan line alone changes nothing; the shape is set only as a pair.
  if (firstLine && lastLine) {
    c.firstLine = *firstLine;
    c.lastLine = *lastLine;
  }
  machine_.video.dirty = true;
}

void ScreenKit::PrintAt(std::string_view text, int colour) {
  int row = machine_.video.cursor.row, col = machine_.video.cursor.col;
  for (unsigned char ch : text) {
    // The wrap waits for the next character, so text ending in column 80 does not touch the
    // following row. Three characters from column 79 land in columns 79 and 80 and in column 1
    // below.
    if (col > Cols) {
      col = 1;
      ++row;
    }
    put(row, col++, ch, colour);
  }
}

void ScreenKit::PrintAt(int row, int col, std::string_view text, int colour) {
  machine_.video.cursor.row = row;
  machine_.video.cursor.col = col;
  PrintAt(text, colour);
}

void ScreenKit::DrawBox(int top, int left, int bottom, int right, int style, int colour) {
  unsigned char tl, tr, bl, br, h, v;
  if (style == 1) {
    tl = 218, tr = 191, bl = 192, br = 217, h = 196, v = 179;
  } else if (style == 2) {
    tl = 201, tr = 187, bl = 200, br = 188, h = 205, v = 186;
  } else {
    // Any other style is itself the character code for the whole frame; 32 draws it in blanks. The
    // inside is left as it is in every style.
    tl = tr = bl = br = h = v = static_cast<unsigned char>(style);
  }
  put(top, left, tl, colour);
  put(bottom, left, bl, colour);
  for (int c = left + 1; c < right; ++c) {
    put(top, c, h, colour);
    put(bottom, c, h, colour);
  }
  put(top, right, tr, colour);
  put(bottom, right, br, colour);
  for (int r = top + 1; r < bottom; ++r) {
    put(r, left, v, colour);
    put(r, right, v, colour);
  }
}

void ScreenKit::Recolour(int top, int left, int bottom, int right, int colour) {
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c)
      if (r >= 1 && r <= Rows && c >= 1 && c <= Cols) machine_.video.at(r, c).attr = static_cast<std::uint8_t>(colour);
  machine_.video.dirty = true;
}

namespace {
bool onScreen(int row, int col) { return row >= 1 && row <= Rows && col >= 1 && col <= Cols; }
}  // namespace

// There is one save area, so a second save replaces the first. Cells off the screen are stored as
// fillers, which keeps the row-by-row order in step with RestoreRect.
void ScreenKit::SaveRect(int top, int left, int bottom, int right) {
  saveArea_.clear();
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c)
      saveArea_.push_back(onScreen(r, c) ? machine_.video.at(r, c) : platform::Cell{});
}

// Only the cells are stored, not where they came from: the rectangle must have the saved width and
// height, but may lie elsewhere. The area is not emptied, so it can be restored again.
void ScreenKit::RestoreRect(int top, int left, int bottom, int right) {
  size_t i = 0;
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right && i < saveArea_.size(); ++c, ++i)
      if (onScreen(r, c)) machine_.video.at(r, c) = saveArea_[i];
  machine_.video.dirty = true;
}

void ScreenKit::Clock(int row, int col, int colour, int onOff) {
  if (onOff == 0) {
    clockOn_ = false;
    return;
  }
  if (onOff != 1) return;
  clockRow_ = row;
  clockCol_ = col;
  clockColour_ = colour;
  // The time of day is read only here. Switching the clock on again while it runs sets it right by
  // the machine's time.
  auto now = machine_.now();
  hours_ = now.hour;
  minutes_ = now.minute;
  seconds_ = now.second;
  tickCount_ = 0;
  clockOn_ = true;
  drawClock();
}

void ScreenKit::onTick() {
  if (!clockOn_) return;
  if (++tickCount_ < 18) return;
  tickCount_ = 0;
  // Seconds carry into minutes and minutes into hours, so 23:59:59 is followed by 00:00:00.
  if (++seconds_ == 60) {
    seconds_ = 0;
    if (++minutes_ == 60) {
      minutes_ = 0;
      hours_ = (hours_ + 1) % 24;
    }
  }
  drawClock();
}

std::string clockText(int hours, int minutes, int seconds) {
  // Hours 0 and 12 both show as 12, told apart by am and pm; 13 shows as 01 pm.
  int h12 = hours % 12 == 0 ? 12 : hours % 12;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d %s", h12, minutes, seconds, hours >= 12 ? "pm" : "am");
  return buf;
}

void ScreenKit::drawClock() {
  std::string text = clockText(hours_, minutes_, seconds_);
  for (size_t i = 0; i < text.size(); ++i)
    put(clockRow_, clockCol_ + static_cast<int>(i), static_cast<unsigned char>(text[i]), clockColour_);
}

bool ScreenKit::FileExists(const std::string& name) const { return platform::fileMatching(name); }

char ScreenKit::CurrentDrive() const { return machine_.currentDrive(); }

bool ScreenKit::DriveReadyForReading(char) { return machine_.driveReadyForReading(); }

std::error_code ScreenKit::DriveWriteTest(char) { return machine_.driveWriteTest(); }

// The printer alone: a folder of the print jobs that cannot be written is
// no printer's fault and is told by the print start as what it is.
bool ScreenKit::PrinterReady(int) { return machine_.printerStatus() == platform::PrinterReadyStatus; }

std::string ScreenKit::rowText(int row) const { return utf8FromCp437(textAt(row, 1, Cols)); }

// Columns off the screen are left out, not padded: five characters asked for from column 79 give
// two.
std::string ScreenKit::textAt(int row, int col, int length) const {
  std::string s;
  for (int c = col; c < col + length; ++c)
    if (onScreen(row, c)) s += static_cast<char>(machine_.video.at(row, c).ch);
  return s;
}

int ScreenKit::attrAt(int row, int col) const { return machine_.video.at(row, col).attr; }
