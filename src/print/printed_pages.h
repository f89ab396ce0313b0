#pragma once
// What a print job put on paper: pages of characters, each at the place the
// print head left it. Made from the job's bytes by the printer-language
// interpreter, drawn as PDF pages by the renderer, one page at a time: a
// job of any length is never held on paper whole.
#include <cstddef>
#include <cstdint>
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
  // Super- and subscripts are two thirds as tall as the line's characters,
  // in the upper or lower two thirds of where those stand; double-height
  // characters twice as tall, up from the line's baseline.
  enum class Size : std::uint8_t { normal, superscript, subscript, doubleHeight };
  Size size = Size::normal;
};

// A band of bit-image graphics as the needles printed it: its columns as the
// job sent them, each one byte of eight needles from the top (the top needle
// in the highest bit) or, for nine needles, two bytes of which the second
// gives the ninth needle in its highest bit. The needles are 1/72 inch apart.
struct PrintedImage {
  double x = 0;                // left edge of the first column, inches from the paper's left edge
  double top = 0;              // the top needle's row, inches from the top of the page
  double columnWidth = 1 / 60.0;  // inches from one column to the next
  int needles = 8;             // 8, or 9
  std::string columns;         // 1 byte a column for 8 needles, 2 for 9
  std::size_t columnCount() const { return needles > 8 ? columns.size() / 2 : columns.size(); }
};

struct PrintedPage {
  double widthInches = 8.5;
  double heightInches = 12;  // the page length in force when the page began
  std::vector<PrintedGlyph> glyphs;
  std::vector<PrintedImage> images;
  bool blank() const { return glyphs.empty() && images.empty(); }
};

struct PrintedDocument {
  std::vector<PrintedPage> pages;
};

// Where the pages go as they come out of the printer, in order. Blank pages
// come as pages without glyphs.
class PageSink {
 public:
  virtual ~PageSink() = default;
  // False when no further page is wanted: the job ends there.
  virtual bool page(const PrintedPage& page) = 0;
};

// What a job may put on paper before its printout is ended: far beyond what
// the program prints (its longest lists run to some ten thousand pages of a
// few thousand characters), low enough that no job can take the machine's
// memory or hours of drawing.
struct JobLimits {
  std::uint64_t pages = 100000;
  std::size_t glyphsPerPage = 200000;
  std::uint64_t glyphs = 200000000;
  // Graphics are counted in needle places, inked or not, of the columns
  // kept on paper: a page of the densest graphics from edge to edge, line
  // under line, is about 1.5 million; a job may overprint it ten times.
  std::uint64_t dotsPerPage = 16000000;
  std::uint64_t dots = 1600000000;
};

// How a job's pages ended: all of them, or cut short at the page given (the
// last one handed on) by a limit or by the sink.
struct JobEnd {
  enum Reason { whole, tooManyPages, tooManyGlyphsOnPage, tooManyGlyphs, refused, tooManyDotsOnPage, tooManyDots };
  Reason reason = whole;
  std::uint64_t pages = 0;  // handed to the sink
  // Graphics passed over without being drawn (a density of other printers'
  // needles, an image the job's end cut off), and the first of them in words.
  std::uint64_t undrawnImages = 0;
  std::string firstUndrawn;
};
