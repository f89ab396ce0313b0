#pragma once
// What a print job put on paper: pages of characters, each at the place the
// print head left it. Made from the job's bytes by the printer-language
// interpreter, drawn as PDF pages by the renderer.
#include <string>
#include <vector>

// The baseline of a line lies this far below the print head's top needle,
// the line's top: seven dots of the nine, the other two are the descenders.
inline constexpr double BaselineBelowLineTop = 7.0 / 72;

struct PrintedGlyph {
  char32_t ch = U' ';       // the character as printed (Unicode)
  double x = 0;             // left edge of its cell, inches from the paper's left edge
  double baseline = 0;      // inches from the top of the page, BaselineBelowLineTop below the line's top
  double width = 0.1;       // width of its cell in inches: 1 / pitch, doubled for double width
  double height = 1 / 6.0;  // the line spacing in force, inches
  bool bold = false;        // emphasised or double strike
  bool italic = false;
  bool underline = false;
};

struct PrintedPage {
  double widthInches = 8.5;
  double heightInches = 12;  // the page length in force when the page began
  std::vector<PrintedGlyph> glyphs;
};

struct PrintedDocument {
  std::vector<PrintedPage> pages;
};
