#include "platform/cell_style.h"

#include <curses.h>

#include "util/cp437.h"

namespace platform {

namespace {

// The PC's colour order (blue is 1, red is 4) against the ANSI order of curses.
constexpr short BaseColours[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// With eight colours there are exactly 64 combinations but pair 0 is not
// ours to define: light grey on black, the screen's normal colour, takes
// pair 0 (made so by assume_default_colors) and black on black takes its slot.
constexpr int LightGreyOnBlack = 7;

short eightColourPair(int fg, int bg) {
  int combination = fg + 8 * bg;
  if (combination == LightGreyOnBlack) return 0;
  if (combination == 0) return LightGreyOnBlack;
  return static_cast<short>(combination);
}

}  // namespace

Palette paletteFor(bool hasColours, int colours, int colourPairs) {
  if (!hasColours || colours < 8 || colourPairs < 64) return Palette::Mono;
  if (colours >= 16 && colourPairs > 128) return Palette::Sixteen;
  return Palette::Eight;
}

int cursesColourOf(int pcColour) { return BaseColours[pcColour & 7] + (pcColour & 8); }

CellStyle styleOf(std::uint8_t attr, Palette palette) {
  const int fg = attr & 15, bg = (attr >> 4) & 7;
  CellStyle style;
  if (attr & 128) style.attrs |= A_BLINK;
  switch (palette) {
    case Palette::Sixteen: style.pair = static_cast<short>(1 + fg + 16 * bg); break;
    case Palette::Eight:
      style.pair = eightColourPair(fg & 7, bg);
      if (fg & 8) style.attrs |= A_BOLD;
      break;
    case Palette::Mono:
      // A light background is what the PC's monochrome screens show inverse.
      if (bg != 0) style.attrs |= A_REVERSE;
      if (fg & 8) style.attrs |= A_BOLD;
      break;
  }
  return style;
}

PairColours pairColours(short pair, Palette palette) {
  if (palette == Palette::Sixteen) {
    if (pair == 0) return {COLOR_WHITE, COLOR_BLACK};
    int combination = pair - 1;
    return {static_cast<short>(cursesColourOf(combination & 15)), BaseColours[(combination >> 4) & 7]};
  }
  int combination = pair == 0 ? LightGreyOnBlack : pair == LightGreyOnBlack ? 0 : pair;
  return {BaseColours[combination & 7], BaseColours[(combination >> 3) & 7]};
}

int pairCount(Palette palette) {
  switch (palette) {
    case Palette::Sixteen: return 128;
    case Palette::Eight: return 63;
    case Palette::Mono: return 0;
  }
  return 0;
}

wchar_t glyphOf(std::uint8_t ch) { return static_cast<wchar_t>(unicodeOfCp437(ch)); }

}  // namespace platform
