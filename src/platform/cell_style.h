#pragma once
// How a screen cell looks on the terminal: its glyph and how its PC colour
// attribute becomes a curses colour pair and video attributes.
#include <cstdint>

namespace platform {

// What the terminal offers: no colour, the eight base colours (bright
// foregrounds then come from bold), or sixteen colours with enough pairs.
enum class Palette { Mono, Eight, Sixteen };

Palette paletteFor(bool hasColours, int colours, int colourPairs);

// The curses colour (COLOR_BLACK ... and 8-15 for the bright ones) of a PC
// colour number 0-15.
int cursesColourOf(int pcColour);

struct CellStyle {
  short pair = 0;
  unsigned attrs = 0;  // curses A_* bits
};
CellStyle styleOf(std::uint8_t attr, Palette palette);

struct PairColours {
  short foreground, background;
};
// The colours a pair used by styleOf must be set up with; pair 0 is the
// terminal's default and has to be made light grey on black.
PairColours pairColours(short pair, Palette palette);
// Pairs 1..pairCount(palette) are the ones to set up with init_pair.
int pairCount(Palette palette);

// The character a cell's code page 437 byte is drawn as.
wchar_t glyphOf(std::uint8_t ch);

}  // namespace platform
