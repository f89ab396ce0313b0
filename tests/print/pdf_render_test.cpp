// The PDF pages of printed documents, read back with the PDF tools a user
// would use: page sizes and count, the text line by line on its page, the
// faces used, each character's place, and how much ink a line leaves.
#include "print/pdf_render.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/pdf_tools.h"

namespace fs = std::filesystem;

namespace {

#define NEED_PDF_TOOLS()                                            \
  if (const std::string why = pdf_tools::missing(); !why.empty()) { \
    GTEST_SKIP() << "the PDF cannot be read back: " << why;         \
  }

// The PDF in a file of its own, removed with it.
class PdfFile {
 public:
  explicit PdfFile(const std::string& bytes)
      : path_(fs::temp_directory_path() /
              ("zelvan-pdf-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++) + ".pdf")) {
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~PdfFile() { fs::remove(path_); }
  std::string path() const { return path_.string(); }

 private:
  static inline int counter_ = 0;
  fs::path path_;
};

PdfFile rendered(const PrintedDocument& document) {
  const std::optional<std::string> pdf = renderPdf(document);
  EXPECT_TRUE(pdf.has_value());
  return PdfFile(pdf.value_or(""));
}

std::string utf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The text in lines of 6 per inch from half an inch below the top, each
// character in its cell of 1 / pitch inch from the left margin.
struct Style {
  double pitch = 10;
  bool bold = false, italic = false, underline = false;
};
void print(PrintedPage& page, int line, int column, const std::u32string& text, const Style& style = {},
           double margin = 0.5) {
  const double width = 1 / style.pitch;
  for (size_t n = 0; n < text.size(); ++n) {
    PrintedGlyph g;
    g.ch = text[n];
    g.x = margin + (static_cast<double>(column) + static_cast<double>(n)) * width;
    g.baseline = 0.5 + line / 6.0;
    g.width = width;
    g.bold = style.bold;
    g.italic = style.italic;
    g.underline = style.underline;
    page.glyphs.push_back(g);
  }
}

PrintedPage pageOf(const std::vector<std::u32string>& lines, double pitch = 10) {
  PrintedPage page;
  for (size_t n = 0; n < lines.size(); ++n) print(page, static_cast<int>(n), 0, lines[n], {pitch});
  return page;
}

TEST(PdfRender, EachPageHasItsOwnSize) {
  NEED_PDF_TOOLS();
  const struct {
    double width, height;
    pdf_tools::PageSize points;
  } cases[] = {
      {8.5, 12, {612, 864}},      // continuous paper of 72 lines
      {8.5, 11, {612, 792}},      // 66 lines
      {14.875, 11, {1071, 792}},  // wide carriage
      {8.5, 1, {612, 72}},        // a page length of 6 lines
  };
  PrintedDocument document;
  for (const auto& c : cases) {
    PrintedPage& page = document.pages.emplace_back(pageOf({U"Seite"}));
    page.widthInches = c.width;
    page.heightInches = c.height;
  }
  const PdfFile pdf = rendered(document);
  const std::vector<pdf_tools::PageSize> sizes = pdf_tools::pageSizes(pdf.path());
  ASSERT_EQ(sizes.size(), std::size(cases));
  for (size_t n = 0; n < sizes.size(); ++n) EXPECT_EQ(sizes[n], cases[n].points) << "page " << n + 1;
}

TEST(PdfRender, ADocumentWithoutPagesIsOneEmptySheet) {
  NEED_PDF_TOOLS();
  const PdfFile pdf = rendered({});
  EXPECT_EQ(pdf_tools::pageSizes(pdf.path()), (std::vector<pdf_tools::PageSize>{{612, 864}}));
  EXPECT_EQ(pdf_tools::pageLines(pdf.path()), (std::vector<std::vector<std::string>>{{}}));
}

TEST(PdfRender, TheTextComesBackLineByLineOnItsPage) {
  NEED_PDF_TOOLS();
  const std::vector<std::vector<std::u32string>> pages = {
      {U"REISEKOSTEN - ABRECHNUNG für Monat  6/1991", U"Straße, Grüße: äöü ÄÖÜ ß é â ç", U"╔══════╦══════╗",
       U"║ Fahrt║  DM  ║", U"╠══════╬══════╣", U"┌──┬──┐ │ ├┼┤ └┴┘ ╒╤╕ ╓╥╖", U"░▒▓█▄▌▐▀ ■ ∙ ·",
       U"½ ¼ ± ≥ ≤ ÷ ≈ ° √ ² ⁿ µ ¢ £ ¥ ₧ ƒ α ß Γ π Σ σ τ Φ Θ Ω δ ∞ φ ε ∩ ≡ ⌠ ⌡"},
      {U"Seite 2: Summe 1.234,56 DM", U"", U"", U"   eingerückt   mit   Lücken"},
      {},
      {U"Ende"},
  };
  PrintedDocument document;
  for (const auto& lines : pages) document.pages.push_back(pageOf(lines));
  const PdfFile pdf = rendered(document);
  const auto got = pdf_tools::pageLines(pdf.path());
  ASSERT_EQ(got.size(), pages.size());
  for (size_t p = 0; p < pages.size(); ++p) {
    std::vector<std::string> want;
    for (const std::u32string& l : pages[p])
      if (std::string s = pdf_tools::simplified(utf8(l)); !s.empty()) want.push_back(s);
    EXPECT_EQ(got[p], want) << "page " << p + 1;
  }
}

TEST(PdfRender, CharactersOverstruckAndPrintedOutOfOrderReadInPlace) {
  NEED_PDF_TOOLS();
  PrintedPage page;
  print(page, 1, 6, U"Welt");
  print(page, 0, 0, U"Hallo");
  print(page, 1, 0, U"Hallo");
  print(page, 0, 0, U"Hallo");  // printed twice over itself, as double strike does
  const PdfFile pdf = rendered({{page}});
  EXPECT_EQ(pdf_tools::pageLines(pdf.path()), (std::vector<std::vector<std::string>>{{"Hallo", "Hallo Welt"}}));
}

// Each character fills its cell: a word of ten spans ten cells of its
// pitch, double width included, and stands on its line.
TEST(PdfRender, EachCharacterFillsItsCell) {
  NEED_PDF_TOOLS();
  const struct {
    double pitch;
    bool bold, italic;
  } cases[] = {{10, false, false}, {12, false, false},  {17.14, false, false}, {20, false, false},
               {5, false, false},  {8.57, true, false}, {10, false, true},     {12, true, true}};
  PrintedPage page;
  for (size_t n = 0; n < std::size(cases); ++n)
    print(page, static_cast<int>(2 * n), 0, U"ABCDEFGHIJ", {cases[n].pitch, cases[n].bold, cases[n].italic}, 1);
  const PdfFile pdf = rendered({{page}});
  const std::vector<pdf_tools::Word> words = pdf_tools::words(pdf.path());
  ASSERT_EQ(words.size(), std::size(cases));
  for (size_t n = 0; n < words.size(); ++n) {
    SCOPED_TRACE(cases[n].pitch);
    const pdf_tools::Word& w = words[n];
    const double baseline = (0.5 + static_cast<double>(2 * n) / 6) * 72;
    EXPECT_EQ(w.text, "ABCDEFGHIJ");
    EXPECT_NEAR(w.xMin, 72, 0.1);
    EXPECT_NEAR(w.xMax, 72 + 10 * 72 / cases[n].pitch, 0.1);
    EXPECT_LT(w.yMin, baseline - 6);
    EXPECT_GT(w.yMax, baseline);
    EXPECT_LT(w.yMax, baseline + 4);
  }
}

TEST(PdfRender, BoldAndItalicCharactersGetTheirFaces) {
  NEED_PDF_TOOLS();
  const struct {
    Style style;
    const char* face;
  } cases[] = {
      {{10, false, false}, "DejaVuSansMono"},
      {{10, true, false}, "DejaVuSansMono-Bold"},
      {{10, false, true}, "DejaVuSansMono-Oblique"},
      {{10, true, true}, "DejaVuSansMono-BoldOblique"},
  };
  for (const auto& c : cases) {
    PrintedPage page;
    print(page, 0, 0, U"Ausdruck", c.style);
    const PdfFile pdf = rendered({{page}});
    EXPECT_EQ(pdf_tools::fonts(pdf.path()), std::vector<std::string>{c.face});
  }
}

// At 50 dots per inch, the width of a line's ink: forty characters at 17.14
// characters per inch are condensed to 2.33 inches, at 10 they take 4.
TEST(PdfRender, ACondensedLineIsNarrowerThanAPicaLineOfTheSameLength) {
  NEED_PDF_TOOLS();
  const std::u32string text(40, U'M');
  const struct {
    double pitch;
    int inked;  // pixels
  } cases[] = {{17.14, 117}, {10, 200}, {12, 167}};
  PrintedDocument document;
  for (const auto& c : cases) {
    PrintedPage& page = document.pages.emplace_back();
    print(page, 3, 0, text, {c.pitch});
  }
  const PdfFile pdf = rendered(document);
  int previous = 0;
  for (size_t n = 0; n < std::size(cases); ++n) {
    const pdf_tools::Raster page = pdf_tools::raster(pdf.path(), static_cast<int>(n) + 1, 50);
    ASSERT_EQ(page.width, 425);
    ASSERT_EQ(page.height, 600);
    EXPECT_NEAR(page.inkedWidth(), cases[n].inked, 3) << cases[n].pitch;
    if (n == 1) {
      EXPECT_LT(previous, page.inkedWidth()) << "condensed narrower than pica";
    }
    previous = page.inkedWidth();
  }
}

TEST(PdfRender, UnderlinedCellsAreUnderlinedBlanksIncluded) {
  NEED_PDF_TOOLS();
  const struct {
    std::u32string text;
    bool underline;
    int inkedWidth;  // pixels at 50 per inch
  } cases[] = {
      {std::u32string(20, U' '), false, 0},
      {std::u32string(20, U' '), true, 100},
      {U"A         B", true, 55},
  };
  for (const auto& c : cases) {
    PrintedPage page;
    print(page, 3, 0, c.text, {.underline = c.underline});
    const PdfFile pdf = rendered({{page}});
    EXPECT_NEAR(pdf_tools::raster(pdf.path(), 1, 50).inkedWidth(), c.inkedWidth, 2) << utf8(c.text);
  }
}

}  // namespace
