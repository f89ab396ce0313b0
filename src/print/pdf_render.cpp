#include "print/pdf_render.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <unordered_map>
#include <vector>

#include "zelvan_version.h"

namespace {

constexpr double PointsPerInch = 72;
constexpr const char* FaceName = "DejaVu Sans Mono";
// A page larger than this is not a PDF page any more (200 inches).
constexpr double LargestPage = 14400;

// The line spacing the characters are made for, kept between 8 and 6 lines
// per inch: taller lines do not make taller characters, and a spacing of 0
// (a line printed over the last one) leaves them at their size for 6 lines.
double lineFor(double lineSpacing) {
  if (!(lineSpacing > 0)) return 1 / 6.0;
  return std::clamp(lineSpacing, 1 / 8.0, 1 / 6.0);
}

// Where the underline lies below the baseline and how thick it is, in type sizes.
constexpr double UnderlineDrop = 0.15;
constexpr double UnderlineThickness = 0.07;

// Blanks and control characters leave no ink.
bool inked(char32_t c) {
  if (c <= U' ' || c == 0x7F || (c >= 0x80 && c <= 0xA0)) return false;
  return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

struct CairoDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  void operator()(cairo_font_face_t* f) const { cairo_font_face_destroy(f); }
  void operator()(cairo_scaled_font_t* f) const { cairo_scaled_font_destroy(f); }
  void operator()(cairo_font_options_t* o) const { cairo_font_options_destroy(o); }
};
template <class T>
using Owned = std::unique_ptr<T, CairoDeleter>;

// Outlines as the font draws them, unhinted: the page is scaled by whoever
// views it, and hinted advances would no longer fit the cells.
Owned<cairo_font_options_t> unhinted() {
  Owned<cairo_font_options_t> options(cairo_font_options_create());
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  return options;
}

// One of the four faces: upright or oblique, book or bold. It knows the
// width of its cells and the glyph of each character.
class Typeface {
 public:
  Typeface(bool bold, bool italic, const cairo_font_options_t* options)
      : face_(cairo_toy_font_face_create(FaceName, italic ? CAIRO_FONT_SLANT_OBLIQUE : CAIRO_FONT_SLANT_NORMAL,
                                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL)) {
    // Measured at a large size, where the font's units are not rounded away.
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, MeasuringSize, MeasuringSize);
    cairo_matrix_init_identity(&identity);
    measuring_.reset(cairo_scaled_font_create(face_.get(), &size, &identity, options));
    cairo_glyph_t zero{glyph(U'0'), 0, 0};
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(measuring_.get(), &zero, 1, &extents);
    if (extents.x_advance > 0) advance_ = extents.x_advance / MeasuringSize;
    cairo_glyph_t block{glyph(U'\u2588'), 0, 0};
    cairo_scaled_font_glyph_extents(measuring_.get(), &block, 1, &extents);
    if (block.index != 0 && extents.height > 0) blockHeight_ = extents.height / MeasuringSize;
    cairo_font_extents_t font;
    cairo_scaled_font_extents(measuring_.get(), &font);
    if (font.ascent > 0) ascent_ = font.ascent / MeasuringSize;
  }

  cairo_font_face_t* face() const { return face_.get(); }
  // The advance of a character per point of type size.
  double advance() const { return advance_; }
  // The type size in points for lines of that spacing: the size at which
  // the box and block characters of neighbouring lines just meet, as they
  // do on the screen, with a trace of overlap so that no seam shows.
  double size(double lineSpacing) const { return lineFor(lineSpacing) * PointsPerInch / (blockHeight_ * 0.98); }
  // Where the character's baseline is drawn, in points from the top of the
  // page. The face is taller than the needles' seven dots above the
  // baseline, so on the needles' baseline its capitals would stand above
  // the line's top, and those of a sheet's first line above the sheet's
  // edge. With its ascent at the line's top, its height from ascent to
  // descent just fills the line: the first line is on the sheet, as the
  // head's first line lies below the tear-off edge on paper, and the last
  // one ends at the sheet's bottom.
  double baseline(const PrintedGlyph& g) const {
    return (g.baseline - BaselineBelowLineTop) * PointsPerInch + ascent_ * size(g.height);
  }

  unsigned long glyph(char32_t c) {
    const auto known = glyphs_.find(c);
    if (known != glyphs_.end()) return known->second;
    std::string utf8;
    appendUtf8(utf8, c);
    cairo_glyph_t* found = nullptr;
    int count = 0;
    unsigned long index = 0;  // the font's mark for a character it lacks
    if (cairo_scaled_font_text_to_glyphs(measuring_.get(), 0, 0, utf8.data(), static_cast<int>(utf8.size()), &found,
                                         &count, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        count == 1)
      index = found[0].index;
    cairo_glyph_free(found);
    glyphs_.emplace(c, index);
    return index;
  }

 private:
  static constexpr double MeasuringSize = 1000;
  Owned<cairo_font_face_t> face_;
  Owned<cairo_scaled_font_t> measuring_;
  // What monospaced faces have, should the font say nothing.
  double advance_ = 0.6;
  double blockHeight_ = 1.2;
  double ascent_ = 0.93;
  std::unordered_map<char32_t, unsigned long> glyphs_;
};

class Typefaces {
 public:
  explicit Typefaces(const cairo_font_options_t* options)
      : faces_{Typeface(false, false, options), Typeface(false, true, options), Typeface(true, false, options),
               Typeface(true, true, options)} {}
  Typeface& of(const PrintedGlyph& g) { return faces_[(g.bold ? 2 : 0) + (g.italic ? 1 : 0)]; }

 private:
  std::array<Typeface, 4> faces_;
};

bool sameRun(const PrintedGlyph& a, const PrintedGlyph& b) {
  return a.baseline == b.baseline && a.width == b.width && a.height == b.height && a.bold == b.bold &&
         a.italic == b.italic;
}

// The characters of one line in one face and one cell size, in one call.
class TextRun {
 public:
  void add(const PrintedGlyph& g, const Typeface& face, unsigned long index) {
    clusters_.push_back({0, 1});
    const size_t before = utf8_.size();
    appendUtf8(utf8_, g.ch);
    clusters_.back().num_bytes = static_cast<int>(utf8_.size() - before);
    glyphs_.push_back({index, g.x * PointsPerInch, face.baseline(g)});
  }

  void draw(cairo_t* cr, Typeface& face, const PrintedGlyph& first) {
    const double size = face.size(first.height);
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, first.width * PointsPerInch / face.advance(), size);
    cairo_set_font_face(cr, face.face());
    cairo_set_font_matrix(cr, &matrix);
    cairo_show_text_glyphs(cr, utf8_.data(), static_cast<int>(utf8_.size()), glyphs_.data(),
                           static_cast<int>(glyphs_.size()), clusters_.data(), static_cast<int>(clusters_.size()),
                           cairo_text_cluster_flags_t{});
    utf8_.clear();
    glyphs_.clear();
    clusters_.clear();
  }

 private:
  std::string utf8_;
  std::vector<cairo_glyph_t> glyphs_;
  std::vector<cairo_text_cluster_t> clusters_;
};

// Underlines of neighbouring cells become one bar.
class Underlines {
 public:
  void add(const PrintedGlyph& g, const Typeface& face) {
    const double size = face.size(g.height);
    const Bar bar{g.x * PointsPerInch, (g.x + g.width) * PointsPerInch, face.baseline(g) + UnderlineDrop * size,
                  UnderlineThickness * size};
    if (!bars_.empty()) {
      Bar& last = bars_.back();
      if (last.top == bar.top && last.thickness == bar.thickness && bar.left <= last.right + 0.01 &&
          bar.right >= last.left) {
        last.right = std::max(last.right, bar.right);
        return;
      }
    }
    bars_.push_back(bar);
  }

  void draw(cairo_t* cr) {
    if (bars_.empty()) return;
    for (const Bar& b : bars_) cairo_rectangle(cr, b.left, b.top, b.right - b.left, b.thickness);
    cairo_fill(cr);
    bars_.clear();
  }

 private:
  struct Bar {
    double left, right, top, thickness;
  };
  std::vector<Bar> bars_;
};

double pageSide(double inches, double otherwise) {
  const double points = (inches > 0 ? inches : otherwise) * PointsPerInch;
  return std::min(points, LargestPage);
}

// Line by line from the top, each line from the left: the order in which
// the text is read out of the file, and overstruck characters side by side.
std::vector<size_t> readingOrder(const std::vector<PrintedGlyph>& glyphs) {
  std::vector<size_t> order(glyphs.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const PrintedGlyph &ga = glyphs[a], &gb = glyphs[b];
    return ga.baseline != gb.baseline ? ga.baseline < gb.baseline : ga.x < gb.x;
  });
  return order;
}

void drawPage(cairo_t* cr, const PrintedPage& page, Typefaces& faces) {
  TextRun run;
  Underlines underlines;
  const PrintedGlyph* runStart = nullptr;
  for (const size_t i : readingOrder(page.glyphs)) {
    const PrintedGlyph& g = page.glyphs[i];
    if (!(g.width > 0)) continue;
    if (g.underline) underlines.add(g, faces.of(g));
    if (!inked(g.ch)) continue;
    if (runStart && !sameRun(*runStart, g)) {
      run.draw(cr, faces.of(*runStart), *runStart);
      runStart = nullptr;
    }
    if (!runStart) runStart = &g;
    Typeface& face = faces.of(g);
    run.add(g, face, face.glyph(g.ch));
  }
  if (runStart) run.draw(cr, faces.of(*runStart), *runStart);
  underlines.draw(cr);
}

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::optional<std::string> renderPdf(const PrintedDocument& document) {
  static const PrintedPage Blank;
  const std::vector<PrintedPage> onlyBlank = {Blank};
  const std::vector<PrintedPage>& pages = document.pages.empty() ? onlyBlank : document.pages;

  std::string pdf;
  Owned<cairo_surface_t> surface(
      cairo_pdf_surface_create_for_stream(appendToString, &pdf, pageSide(pages[0].widthInches, Blank.widthInches),
                                          pageSide(pages[0].heightInches, Blank.heightInches)));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "ZELVAN " ZELVAN_VERSION);
  {
    Owned<cairo_t> cr(cairo_create(surface.get()));
    const Owned<cairo_font_options_t> options = unhinted();
    cairo_set_font_options(cr.get(), options.get());
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    Typefaces faces(options.get());
    for (const PrintedPage& page : pages) {
      cairo_pdf_surface_set_size(surface.get(), pageSide(page.widthInches, Blank.widthInches),
                                 pageSide(page.heightInches, Blank.heightInches));
      drawPage(cr.get(), page, faces);
      cairo_show_page(cr.get());
    }
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  }
  cairo_surface_finish(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  return pdf;
}

void releasePdfFonts() {
  cairo_debug_reset_static_data();
  FcFini();
}
