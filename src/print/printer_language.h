#pragma once
// The printer's language: what a dot-matrix printer of the common 9-needle
// command set puts on paper for the bytes of a print job. A pure function of
// the bytes; the printer it imitates has an 80-column carriage, continuous
// paper and the character table of the PC (code page 437).
#include <string_view>
#include <utility>

#include "print/printed_pages.h"

// The carriage on its paper: the whole geometry of a printed page.
inline constexpr double PaperWidthInches = 8.5;
inline constexpr double LeftEdgeInches = 0.25;      // from the paper's edge to column 1
inline constexpr double CarriageWidthInches = 8.0;  // 80 columns at 10 characters per inch
inline constexpr int LinesPerInch = 6;              // the print format counts its sheet in these lines
inline constexpr int DefaultSheetLines = 72;
inline constexpr double LongestPageInches = 22;  // the longest page the printer can be told

struct PaperSize {
  double lengthInches = DefaultSheetLines / double(LinesPerInch);
};

// The paper of the print format's sheet length (printer settings item 13),
// in lines of 1/6 inch. A length below one line is no sheet and gives the
// default 72 lines; a sheet longer than the printer's longest page is cut to it.
PaperSize paperOfSheetLength(int lines);

// The pages a job's bytes print on paper of the length given, the printer
// starting from its power-on state. Pages are PaperWidthInches wide.
//
// What it understands: ESC @; the national sets of ESC R (0 to 13 and the
// legal set 64, a number without a set as USA); pica, elite, 15 cpi,
// condensed (SI, ESC SI, DC2), double width (SO, DC4, ESC W), ESC ! master
// select; bold (ESC E/F, ESC G/H), italic (ESC 4/5), underline (ESC -),
// super- and subscript (ESC S/T), double height (ESC w); margins (ESC l,
// ESC Q), tabs (HT, ESC D), ESC $ and ESC \ positions, character spacing
// (ESC SP); line spacing (ESC 0/1/2/3/A/+), ESC J and ESC j feeds, ESC f
// skips, page length (ESC C), bottom margin (ESC N/O), vertical tabs of
// channel 0 (VT, ESC B); CR, LF, FF, BS,
// CAN; ESC =/>/# for the eighth bit. Distances in n/216, n/72 and n/120 inch
// are those of the 9-needle printers. Bit images of the nine needles (ESC K,
// L, Y, Z, ESC * 0 to 7, ESC ^ 0 and 1, ESC ? to reassign) are kept where the
// head printed them; other images (24 needles, ESC . raster) are passed over
// and told in the job's end, as are images the job's end cuts off. Every
// other ESC sequence is passed over with its parameters and data.
//
// Blanks leave no glyph unless they are underlined. A page on which nothing
// was printed at the end of the job is no page: a final form feed adds none,
// and a job that prints nothing gives no pages at all. Blank pages between
// printed ones stay, as the sheets came out of the printer.
PrintedDocument interpretPrintJob(std::string_view bytes, const PaperSize& paper = {});

// The bytes of a job as they come, piece after piece.
class JobBytes {
 public:
  virtual ~JobBytes() = default;
  // The next piece of the job; empty once it is over.
  virtual std::string_view next() = 0;
};

// The same pages handed to the sink one by one as each is done (at its form
// feed, or when the head passes its end), so that only the page under the
// head is kept; a run of blank pages is only counted until a printed page
// follows it. The job ends early at the first limit it passes: the pages
// before stay handed on, a page with too many characters goes with those it
// could hold, and the end tells why.
JobEnd interpretPrintJob(JobBytes& bytes, const PaperSize& paper, PageSink& sink, const JobLimits& limits = {});

// A job whose bytes are all there.
class WholeJob : public JobBytes {
 public:
  explicit WholeJob(std::string_view bytes) : bytes_(bytes) {}
  std::string_view next() override { return std::exchange(bytes_, std::string_view()); }

 private:
  std::string_view bytes_;
};
