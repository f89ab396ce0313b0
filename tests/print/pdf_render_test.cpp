// The PDF pages of printed documents, read back with the PDF tools a user
// would use: page sizes and count, the text line by line on its page, the
// faces used, each character's place, and how much ink a line leaves; and
// the printouts of the lists as written out by hand, through the printer's
// language onto their pages.
#include "print/pdf_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "print/job_pdf.h"
#include "support/fixtures.h"
#include "support/pdf_tools.h"
#include "util/cp437.h"

namespace fs = std::filesystem;

namespace {

pdf_tools::TempPdf rendered(const PrintedDocument& document) {
  const std::optional<std::string> pdf = renderPdf(document);
  EXPECT_TRUE(pdf.has_value());
  return pdf_tools::TempPdf(pdf.value_or(""));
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
  const pdf_tools::TempPdf pdf = rendered(document);
  const std::vector<pdf_tools::PageSize> sizes = pdf_tools::pageSizes(pdf.path());
  ASSERT_EQ(sizes.size(), std::size(cases));
  for (size_t n = 0; n < sizes.size(); ++n) EXPECT_EQ(sizes[n], cases[n].points) << "page " << n + 1;
}

TEST(PdfRender, ADocumentWithoutPagesIsOneEmptySheet) {
  NEED_PDF_TOOLS();
  const pdf_tools::TempPdf pdf = rendered({});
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
  const pdf_tools::TempPdf pdf = rendered(document);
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
  const pdf_tools::TempPdf pdf = rendered({{page}});
  EXPECT_EQ(pdf_tools::pageLines(pdf.path()), (std::vector<std::vector<std::string>>{{"Hallo", "Hallo Welt"}}));
}

// Each character fills its cell: a word of ten spans ten cells of its
// pitch, double width included, and the face's height fills its line from
// the line's top, seven points above the needles' baseline.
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
  const pdf_tools::TempPdf pdf = rendered({{page}});
  const std::vector<pdf_tools::Word> words = pdf_tools::words(pdf.path());
  ASSERT_EQ(words.size(), std::size(cases));
  for (size_t n = 0; n < words.size(); ++n) {
    SCOPED_TRACE(cases[n].pitch);
    const pdf_tools::Word& w = words[n];
    const double lineTop = (0.5 + static_cast<double>(2 * n) / 6) * 72 - 7;
    EXPECT_EQ(w.text, "ABCDEFGHIJ");
    EXPECT_NEAR(w.xMin, 72, 0.1);
    EXPECT_NEAR(w.xMax, 72 + 10 * 72 / cases[n].pitch, 0.1);
    EXPECT_NEAR(w.yMin, lineTop, 0.1);
    EXPECT_NEAR(w.yMax, lineTop + 12, 0.1);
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
    const pdf_tools::TempPdf pdf = rendered({{page}});
    EXPECT_EQ(pdf_tools::fonts(pdf.path()), std::vector<std::string>{c.face});
  }
}

// A job of one line of forty characters after the reset, at 50 dots per
// inch: condensed they take 2.33 inches of ink, in pica 4, in elite 3.33.
TEST(PdfRender, ACondensedLineIsNarrowerThanAPicaLineOfTheSameLength) {
  NEED_PDF_TOOLS();
  const struct {
    const char* what;
    std::string pitch;  // the codes after the reset
    int inked;          // pixels
  } cases[] = {{"condensed", "\x0f", 117}, {"pica", "", 200}, {"elite", "\x1bM", 167}};
  int condensed = 0;
  for (const auto& c : cases) {
    const pdf_tools::TempPdf pdf(pdfOfJob("\x1b@" + c.pitch + std::string(40, 'M') + "\r\n", 72).value_or(""));
    const pdf_tools::Raster page = pdf_tools::raster(pdf.path(), 1, 50);
    ASSERT_EQ(page.width, 425) << c.what;  // 8.5 by 12 inches
    ASSERT_EQ(page.height, 600) << c.what;
    EXPECT_NEAR(page.inkedWidth(), c.inked, 3) << c.what;
    if (c.pitch == "\x0f") condensed = page.inkedWidth();
  }
  EXPECT_GT(condensed, 0);
}

// A full sheet of the print format's sheet length, each line on the page
// from top to bottom: the capitals and umlauts of the first line below the
// sheet's top edge, the descenders of the last above its bottom edge, in
// every face and at 8 lines per inch too.
TEST(PdfRender, TheFirstAndTheLastLineOfAFullSheetAreOnIt) {
  NEED_PDF_TOOLS();
  const struct {
    const char* what;
    std::string codes;  // after the reset
    int sheetLines, lines;
  } cases[] = {
      {"72 lines, 12 inches", "", 72, 72},
      {"66 lines, 11 inches", "", 66, 66},
      {"36 lines, 6 inches", "", 36, 36},
      {"bold italic",
       "\x1b"
       "E\x1b"
       "4",
       72, 72},
      {"condensed", "\x0f", 72, 72},
      {"double width", "\x1bW\x01", 72, 72},
      {"8 lines per inch",
       "\x1b"
       "0",
       72, 96},
      {"8 lines per inch, 6 inches",
       "\x1b"
       "0",
       36, 48},
      {"superscript", std::string("\x1bS\0", 3), 72, 72},
      {"subscript", "\x1bS\x01", 72, 72},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string job = "\x1b@" + c.codes;
    for (int n = 1; n <= c.lines; ++n) job += cp437("ÄÉ Zeile " + std::to_string(n) + " gjpq") + "\r\n";
    const pdf_tools::TempPdf pdf(pdfOfJob(job, c.sheetLines).value_or(""));
    const double height = 72.0 * c.sheetLines / 6;
    ASSERT_EQ(pdf_tools::pageSizes(pdf.path()), (std::vector<pdf_tools::PageSize>{{612, height}}));
    const std::vector<pdf_tools::Word> words = pdf_tools::words(pdf.path());
    ASSERT_EQ(words.size(), 4 * static_cast<size_t>(c.lines));
    for (const int n : {1, c.lines}) {  // both on the page
      EXPECT_EQ(std::count_if(words.begin(), words.end(),
                              [&](const pdf_tools::Word& w) { return w.text == std::to_string(n); }),
                1)
          << n;
    }
    for (const pdf_tools::Word& w : words) {
      EXPECT_GE(w.yMin, 0) << w.text;
      EXPECT_LE(w.yMax, height) << w.text;
    }
  }
}

// The sheet's top edge cuts nothing off: its first line leaves as much ink
// as the same line printed below it.
TEST(PdfRender, TheFirstLineLeavesAsMuchInkAsTheNext) {
  NEED_PDF_TOOLS();
  const std::string line = cp437("ÄÖÜ ZEILE ÉÅ ß") + "\r\n";
  const pdf_tools::TempPdf pdf(pdfOfJob("\x1b@" + line + line, 72).value_or(""));
  const pdf_tools::Raster page = pdf_tools::raster(pdf.path(), 1, 300);
  ASSERT_EQ(page.width, 2550);
  const auto inkOfLine = [&](int line) {  // 50 rows of pixels a line
    int n = 0;
    for (size_t p = static_cast<size_t>(line * 50 * page.width); p < static_cast<size_t>((line + 1) * 50 * page.width);
         ++p)
      n += page.pixels[p] < 128;
    return n;
  };
  const int first = inkOfLine(0), second = inkOfLine(1);
  EXPECT_GT(second, 1000);
  EXPECT_NEAR(first, second, second / 100);
}

// A line printed on the first line of the sheet leaves as much ink as the
// same line further down, in every character size; double height on the
// first line is left at the line's height, as the printer leaves it.
TEST(PdfRender, TheFirstLineIsWholeInEveryCharacterSize) {
  NEED_PDF_TOOLS();
  const struct {
    const char* what;
    std::string first, below;  // the codes before the line on lines 1 and 4
  } cases[] = {
      {"superscript", std::string("\x1bS\0", 3), std::string("\x1bS\0", 3)},
      {"subscript", "\x1bS\x01", "\x1bS\x01"},
      {"double height", "\x1bw\x01", "\x1bw\x30"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string line = cp437("ÄÖÜ ZEILE ÉÅ ß");
    const std::string job = "\x1b@" + c.first + line + "\r\n\r\n\r\n" + c.below + line + "\r\n";
    const pdf_tools::TempPdf pdf(pdfOfJob(job, 72).value_or(""));
    for (const pdf_tools::Word& w : pdf_tools::words(pdf.path())) EXPECT_GE(w.yMin, 0) << w.text;
    const pdf_tools::Raster page = pdf_tools::raster(pdf.path(), 1, 300);
    ASSERT_EQ(page.width, 2550);
    const auto inkOfLine = [&](int line) {  // 50 rows of pixels a line
      int n = 0;
      for (size_t p = static_cast<size_t>(line * 50 * page.width);
           p < static_cast<size_t>((line + 1) * 50 * page.width); ++p)
        n += page.pixels[p] < 128;
      return n;
    };
    EXPECT_GT(inkOfLine(3), 500);
    EXPECT_NEAR(inkOfLine(0), inkOfLine(3), inkOfLine(3) / 100);
  }
}

// Super- and subscripts two thirds of the line's height in its upper and
// lower part, double height twice the line's, up from its baseline; every
// one as wide as the cells they were printed in.
TEST(PdfRender, CharacterSizesAsOnPaper) {
  NEED_PDF_TOOLS();
  const std::string job = "\x1b@\r\n\r\nab \x1bS" + std::string(1, '\0') + "hoch\x1bT \x1bS\x01tief\x1bT \x1bw\x01" +
                          "DOPPELT\x1bw\x30 cd\r\n";
  const pdf_tools::TempPdf pdf(pdfOfJob(job, 72).value_or(""));
  std::map<std::string, pdf_tools::Word> seen;
  for (const pdf_tools::Word& w : pdf_tools::words(pdf.path())) seen[w.text] = w;
  ASSERT_EQ(seen.size(), 5u);
  const pdf_tools::Word &line = seen["ab"], &up = seen["hoch"], &down = seen["tief"], &tall = seen["DOPPELT"];
  const double top = 24, height = line.yMax - line.yMin;  // of the third line
  EXPECT_NEAR(line.yMin, top, 0.05);
  EXPECT_NEAR(height, 12, 0.05);
  EXPECT_NEAR(up.yMin, top, 0.05);
  EXPECT_NEAR(up.yMax - up.yMin, height * 2 / 3, 0.05);
  EXPECT_NEAR(down.yMax, line.yMax, 0.05);
  EXPECT_NEAR(down.yMax - down.yMin, height * 2 / 3, 0.05);
  EXPECT_NEAR(tall.yMax - tall.yMin, 2 * height, 0.05);
  EXPECT_LT(tall.yMin, top - height / 2);      // up into the line above
  EXPECT_GT(tall.yMin, top - height);          // and not beyond it
  EXPECT_LT(tall.yMax, line.yMax + height / 4);  // only its descenders reach below the line
  for (const auto& [text, w] : seen) EXPECT_NEAR(w.xMax - w.xMin, 7.2 * static_cast<double>(text.size()), 0.05) << text;
  EXPECT_EQ(pdf_tools::pageLines(pdf.path()), (std::vector<std::vector<std::string>>{{"ab hoch tief DOPPELT cd"}}));
}

// Text printed over itself reads once: a word underlined with underscores
// after a carriage return or a backspace, one made bold by printing it
// again, a line of underscores written over. The underscores are drawn all
// the same.
TEST(PdfRender, OverprintedTextReadsAsPrinted) {
  NEED_PDF_TOOLS();
  const struct {
    const char* what;
    std::string job;
    std::vector<std::string> lines, words;
  } cases[] = {
      {"underlined after CR", "Summe 99\r_____\r\n", {"Summe 99"}, {"Summe", "99"}},
      {"underlined by backspaces", "S\b_u\b_m\b_ 1\b_\r\n", {"Sum 1"}, {"Sum", "1"}},
      {"underscores written over", "Name: ________\rName: Meier\r\n", {"Name: Meier___"}, {"Name:", "Meier___"}},
      {"bold by printing twice", "Fett\rFett und so\r\n", {"Fett und so"}, {"Fett", "und", "so"}},
      {"a different letter over one", "O\b/K\r\n", {"OK"}, {"OK"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const pdf_tools::TempPdf pdf(pdfOfJob("\x1b@" + c.job, 72).value_or(""));
    EXPECT_EQ(pdf_tools::pageLines(pdf.path()), std::vector<std::vector<std::string>>{c.lines});
    std::vector<std::string> words;
    for (const pdf_tools::Word& w : pdf_tools::words(pdf.path())) words.push_back(w.text);
    EXPECT_EQ(words, c.words);
  }
  // Each of the overprinted characters leaves its ink.
  const auto ink = [](const std::string& job) {
    const pdf_tools::TempPdf pdf(pdfOfJob("\x1b@" + job, 72).value_or(""));
    return pdf_tools::raster(pdf.path(), 1, 150).inkedPixels();
  };
  const int letters = ink("Summe\r\n"), underscores = ink("_____\r\n"), both = ink("Summe\r_____\r\n");
  EXPECT_GT(underscores, 50);
  EXPECT_NEAR(both, letters + underscores, (letters + underscores) / 50);
  EXPECT_NEAR(ink("Summe\rSumme\r\n"), letters, letters / 50);
}

// ESC f skips lines and columns: what follows stands that far down and on.
TEST(PdfRender, SkippedLinesAndColumnsMoveWhatFollows) {
  NEED_PDF_TOOLS();
  const std::string job = "\x1b@Kopf\r\n\x1b" "f\x01\x03" "Fuss\x1b" "f" + std::string(1, '\0') + "\x04x\r\nEnde\r\n";
  std::map<std::string, pdf_tools::Word> seen;
  for (const pdf_tools::Word& w : pdf_tools::words(pdf_tools::TempPdf(pdfOfJob(job, 72).value_or("")).path()))
    seen[w.text] = w;
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_NEAR(seen["Fuss"].yMin - seen["Kopf"].yMin, 4 * 12, 0.05);  // line 5, three below the next
  EXPECT_NEAR(seen["x"].yMin, seen["Fuss"].yMin, 0.05);
  EXPECT_NEAR(seen["x"].xMin - seen["Fuss"].xMax, 4 * 7.2, 0.05);
  EXPECT_NEAR(seen["Ende"].yMin - seen["Fuss"].yMin, 12, 0.05);
}

// The national sets' own characters come back as text.
TEST(PdfRender, NationalCharactersAreText) {
  NEED_PDF_TOOLS();
  const std::string job = "\x1b@\x1bR\x03Preis: #12\r\n\x1bR\x01Voil@, gar\\on, {t{, o| tr}s\r\n"
                          "\x1bR\x02Gr}~e \x1bR\x0ahyggelig p} \x5bR\r\n";
  const pdf_tools::TempPdf pdf(pdfOfJob(job, 72).value_or(""));
  EXPECT_EQ(pdf_tools::pageLines(pdf.path()), (std::vector<std::vector<std::string>>{
                                                  {"Preis: £12", "Voilà, garçon, été, où très", "Grüße hyggelig på ÆR"}}));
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
    const pdf_tools::TempPdf pdf = rendered({{page}});
    EXPECT_NEAR(pdf_tools::raster(pdf.path(), 1, 50).inkedWidth(), c.inkedWidth, 2) << utf8(c.text);
  }
}

// ------------------------------------------------------------ the lists

const fs::path ListFixtures = fs::path(ZELVAN_TEST_FIXTURES).parent_path().parent_path() / "lists" / "fixtures";

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A line of a printout without the codes these printouts send (reset, the
// German set, condensed on and off, the left margin), as UTF-8. Any other
// control byte fails the test: the line could not be read here.
std::string printedText(const std::string& line) {
  std::string text;
  for (size_t n = 0; n < line.size(); ++n) {
    const unsigned char c = static_cast<unsigned char>(line[n]);
    if (c == 0x1b && n + 1 < line.size()) {
      const char code = line[++n];
      if (code == 'R' || code == 'l')
        ++n;  // and its number
      else if (code != '@' && code != '\x0f')
        ADD_FAILURE() << "ESC " << code << " in " << utf8FromCp437(line);
    } else if (c == 0x0f || c == 0x12) {
      continue;
    } else if (c < 0x20) {
      ADD_FAILURE() << "control byte " << int{c} << " in " << utf8FromCp437(line);
    } else {
      text += static_cast<char>(c);
    }
  }
  return pdf_tools::simplified(utf8FromCp437(text));
}

// The text lines of each sheet: the lists fill their sheets line by line,
// without form feeds; sheets with nothing printed at the end are no pages.
std::vector<std::vector<std::string>> sheetsOf(const std::string& job, int sheetLines) {
  const std::vector<std::string> lines = jobPieces(job);
  std::vector<std::vector<std::string>> sheets;
  for (size_t n = 0; n < lines.size(); ++n) {
    if (n % static_cast<size_t>(sheetLines) == 0) sheets.emplace_back();
    if (std::string text = printedText(lines[n]); !text.empty()) sheets.back().push_back(text);
  }
  while (!sheets.empty() && sheets.back().empty()) sheets.pop_back();
  return sheets;
}

// Every printout written out by hand for the lists, with the sheet length
// it was printed on.
const struct Golden {
  const char* file;
  int sheetLines;
  size_t pages;
} GoldenPrintouts[] = {
    {"MONAT06.PRN", 72, 3},
    {"MONAT03.PRN", 72, 1},
    {"range/0106-3006.PRN", 72, 3},
    {"range/1206-1806.PRN", 36, 5},
    {"km/KMLISTE.PRN", 72, 1},
    {"master/STAMMLST.PRN", 72, 2},
    {"costcentre/MONAT06.PRN", 72, 3},
    {"sheet20/MONAT02.PRN", 20, 3},
    {"euro/MONAT06.PRN", 72, 3},
    {"euro/MONAT03.PRN", 72, 1},
    {"euro/0106-3006.PRN", 72, 3},
};

TEST(PdfRender, EveryGoldenPrintoutOfTheListsIsInTheTable) {
  std::set<std::string> listed, found;
  for (const Golden& g : GoldenPrintouts) listed.insert(g.file);
  for (const auto& entry : fs::recursive_directory_iterator(ListFixtures))
    if (entry.path().extension() == ".PRN") found.insert(entry.path().lexically_relative(ListFixtures).string());
  EXPECT_EQ(found, listed);
}

// Each line of the printout comes back from the PDF in its order, on the
// page of its sheet, umlauts and box characters as they were printed; the
// pages are 8.5 inches wide and as long as the sheet.
TEST(PdfRender, TheListsAsWrittenOutComeBackLineByLineOnTheirPages) {
  NEED_PDF_TOOLS();
  for (const Golden& g : GoldenPrintouts) {
    SCOPED_TRACE(g.file);
    const std::string job = fileBytes(ListFixtures / g.file);
    ASSERT_EQ(job.find('\f'), std::string::npos) << "the sheets are counted in lines here";
    const std::vector<std::vector<std::string>> sheets = sheetsOf(job, g.sheetLines);
    ASSERT_EQ(sheets.size(), g.pages);
    const pdf_tools::TempPdf pdf(pdfOfJob(job, g.sheetLines).value_or(""));
    EXPECT_EQ(pdf_tools::pageSizes(pdf.path()),
              std::vector<pdf_tools::PageSize>(g.pages, {612, 72.0 * g.sheetLines / 6}));
    const auto pages = pdf_tools::pageLines(pdf.path());
    ASSERT_EQ(pages.size(), g.pages);
    for (size_t p = 0; p < g.pages; ++p) EXPECT_EQ(pages[p], sheets[p]) << "page " << p + 1;
  }
}

// On A4 each printout has the same pages and the same text, each word where
// it is on the continuous form, made smaller alike both ways and centred:
// the sheet fitted onto A4, margins and all.
TEST(PdfRender, TheListsOnA4AreTheirSheetsFittedOntoIt) {
  NEED_PDF_TOOLS();
  for (const Golden& g : GoldenPrintouts) {
    SCOPED_TRACE(g.file);
    const std::string job = fileBytes(ListFixtures / g.file);
    const pdf_tools::TempPdf continuous(pdfOfJob(job, g.sheetLines).value_or(""));
    const pdf_tools::TempPdf a4(pdfOfJob(job, g.sheetLines, PdfPaper::a4).value_or(""));
    const auto sizes = pdf_tools::pageSizes(a4.path());
    ASSERT_EQ(sizes.size(), g.pages);
    for (const pdf_tools::PageSize& size : sizes) {
      EXPECT_NEAR(size.width, 595, 0.5);
      EXPECT_NEAR(size.height, 842, 0.5);
    }
    EXPECT_EQ(pdf_tools::pageLines(a4.path()), pdf_tools::pageLines(continuous.path()));
    const std::vector<pdf_tools::Word> before = pdf_tools::words(continuous.path());
    const std::vector<pdf_tools::Word> after = pdf_tools::words(a4.path());
    ASSERT_EQ(after.size(), before.size());
    ASSERT_FALSE(after.empty());
    // The sheet is 8.5 inches wide and as long as its lines.
    const double sheetHeight = 72.0 * g.sheetLines / 6;
    const double scale = std::min(595.276 / 612, 841.89 / sheetHeight);
    const double left = (595.276 - 612 * scale) / 2, top = (841.89 - sheetHeight * scale) / 2;
    for (size_t n = 0; n < after.size(); ++n) {
      const pdf_tools::Word &b = before[n], &a = after[n];
      ASSERT_EQ(a.text, b.text);
      EXPECT_NEAR(a.xMin, left + b.xMin * scale, 0.02) << a.text;
      EXPECT_NEAR(a.xMax, left + b.xMax * scale, 0.02) << a.text;
      EXPECT_NEAR(a.yMin, top + b.yMin * scale, 0.02) << a.text;
      EXPECT_NEAR(a.yMax, top + b.yMax * scale, 0.02) << a.text;
      EXPECT_GE(a.xMin, 0) << a.text;
      EXPECT_GE(a.yMin, 0) << a.text;
      EXPECT_LE(a.xMax, 595.276) << a.text;
      EXPECT_LE(a.yMax, 841.89) << a.text;
    }
  }
}

}  // namespace
