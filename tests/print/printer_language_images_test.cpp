// Bit-image graphics in the printer's language: each command's columns kept
// where the head stood, at its density and needles; the head moved past
// them; what cannot be drawn passed over by its length and told; and the
// limits on the dots a page and a job may hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/printer_language.h"

using namespace std::string_literals;

namespace {

constexpr double Near = 1e-9;

std::string columns(const std::string& cmd, const std::string& data, size_t bytesPerColumn = 1) {
  const size_t n = data.size() / bytesPerColumn;
  return cmd + static_cast<char>(n % 256) + static_cast<char>(n / 256) + data;
}

class Kept : public PageSink {
 public:
  bool page(const PrintedPage& page) override {
    pages.push_back(page);
    return true;
  }
  std::vector<PrintedPage> pages;
};

struct Interpreted {
  std::vector<PrintedPage> pages;
  JobEnd end;
};

Interpreted interpret(const std::string& bytes, const JobLimits& limits = {}) {
  WholeJob job(bytes);
  Kept kept;
  const JobEnd end = interpretPrintJob(job, PaperSize{12}, kept, limits);
  return {std::move(kept.pages), end};
}

// Each command's image at the head, then 'B' where the head left it.
TEST(PrinterLanguageImages, EachDensityAtTheHeadAndTheHeadPastIt) {
  const std::string four = "\377\201\201\377";
  const struct {
    const char* name;
    std::string bytes;
    double columnWidth;  // inches
    int needles;
    std::string data;
    double x, top;  // of the image
  } cases[] = {
      {"ESC K, 60 an inch", "\033K"s, 1 / 60.0, 8, four, 0.25, 0},
      {"ESC L, 120", "\033L"s, 1 / 120.0, 8, four, 0.25, 0},
      {"ESC Y, 120 at speed", "\033Y"s, 1 / 120.0, 8, four, 0.25, 0},
      {"ESC Z, 240", "\033Z"s, 1 / 240.0, 8, four, 0.25, 0},
      {"ESC * 0, 60", "\033*\000"s, 1 / 60.0, 8, four, 0.25, 0},
      {"ESC * 1, 120", "\033*\001"s, 1 / 120.0, 8, four, 0.25, 0},
      {"ESC * 2, 120", "\033*\002"s, 1 / 120.0, 8, four, 0.25, 0},
      {"ESC * 3, 240", "\033*\003"s, 1 / 240.0, 8, four, 0.25, 0},
      {"ESC * 4, 80", "\033*\004"s, 1 / 80.0, 8, four, 0.25, 0},
      {"ESC * 5, 72", "\033*\005"s, 1 / 72.0, 8, four, 0.25, 0},
      {"ESC * 6, 90", "\033*\006"s, 1 / 90.0, 8, four, 0.25, 0},
      {"ESC * 7, 144", "\033*\007"s, 1 / 144.0, 8, four, 0.25, 0},
      {"ESC ? K 3 makes ESC K 240", "\033?K\003\033K"s, 1 / 240.0, 8, four, 0.25, 0},
      {"ESC @ gives ESC K back its 60", "\033?K\003\033@\033K"s, 1 / 60.0, 8, four, 0.25, 0},
      {"ESC ^ 0, nine needles at 60", "\033^\000"s, 1 / 60.0, 9, "\377\200\000\200\001\000\200\200"s, 0.25, 0},
      {"ESC ^ 1, at 120", "\033^\001"s, 1 / 120.0, 9, "\377\200\000\200\001\000\200\200"s, 0.25, 0},
      {"after text, a line down", "AB\r\n\033L"s, 1 / 120.0, 8, four, 0.25, 1 / 6.0},
      {"after a feed of 1/216 inch", "AB\r\033J\001\033L"s, 1 / 120.0, 8, four, 0.25, 1 / 216.0},
      {"after two characters", "AB\033L"s, 1 / 120.0, 8, four, 0.45, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t perColumn = c.needles > 8 ? 2 : 1;
    const Interpreted job = interpret(c.bytes + columns("", c.data, perColumn).substr(0, 2) + c.data + "B");
    EXPECT_EQ(job.end.undrawnImages, 0u);
    ASSERT_EQ(job.pages.size(), 1u);
    const PrintedPage& page = job.pages[0];
    ASSERT_EQ(page.images.size(), 1u);
    const PrintedImage& image = page.images[0];
    EXPECT_NEAR(image.columnWidth, c.columnWidth, Near);
    EXPECT_EQ(image.needles, c.needles);
    EXPECT_EQ(image.columns, c.data);
    EXPECT_EQ(image.columnCount(), 4u);
    EXPECT_NEAR(image.x, c.x, Near);
    EXPECT_NEAR(image.top, c.top, Near);
    ASSERT_FALSE(page.glyphs.empty());
    EXPECT_EQ(page.glyphs.back().ch, U'B');
    EXPECT_NEAR(page.glyphs.back().x, c.x + 4 * c.columnWidth, Near);
  }
}

// The columns beyond the right margin are lost and the head stays at it;
// an image of no ink leaves nothing, CAN takes back the line's images as it
// does its characters, and an image alone is a page.
TEST(PrinterLanguageImages, WhatOfAnImageReachesThePaper) {
  {
    SCOPED_TRACE("480 columns at 60 an inch from column 41 of 80");
    const Interpreted job = interpret(std::string(40, ' ') + columns("\033K", std::string(480, '\377')) + "B");
    ASSERT_EQ(job.pages.size(), 1u);
    ASSERT_EQ(job.pages[0].images.size(), 1u);
    EXPECT_EQ(job.pages[0].images[0].columnCount(), 240u);
    EXPECT_NEAR(job.pages[0].glyphs.back().x, 0.25, Near);  // the next line
    EXPECT_NEAR(job.pages[0].glyphs.back().baseline, 1 / 6.0 + 7 / 72.0, Near);
  }
  {
    SCOPED_TRACE("ESC Q 10: the margin after one inch");
    const Interpreted job = interpret("\033Q\012"s + columns("\033Z", std::string(300, '\001')));
    ASSERT_EQ(job.pages.size(), 1u);
    ASSERT_EQ(job.pages[0].images.size(), 1u);
    EXPECT_EQ(job.pages[0].images[0].columnCount(), 240u);
  }
  {
    SCOPED_TRACE("no ink");
    const Interpreted job = interpret("A\r\n"s + columns("\033L", std::string(100, '\0')) + "B");
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_TRUE(job.pages[0].images.empty());
    EXPECT_NEAR(job.pages[0].glyphs.back().x, 0.25 + 100 / 120.0, Near);
  }
  {
    SCOPED_TRACE("CAN");
    const Interpreted job = interpret(columns("\033L", "\377") + "\r\n"s + columns("\033L", "\377") + "\030B");
    ASSERT_EQ(job.pages.size(), 1u);
    ASSERT_EQ(job.pages[0].images.size(), 1u);
    EXPECT_NEAR(job.pages[0].images[0].top, 0, Near);
  }
  {
    SCOPED_TRACE("graphics alone, on the second of two pages");
    const Interpreted job = interpret("\014"s + columns("\033K", "\377\377") + "\014\014");
    ASSERT_EQ(job.pages.size(), 2u);
    EXPECT_TRUE(job.pages[0].blank());
    EXPECT_EQ(job.pages[1].images.size(), 1u);
    EXPECT_TRUE(job.pages[1].glyphs.empty());
  }
}

// What the needles here cannot print, and images the job's end cuts off,
// are passed over by their length: the text after them stands where it
// would, and the first of them is told in words with how many there were.
TEST(PrinterLanguageImages, WhatCannotBeDrawnIsPassedOverAndTold) {
  const struct {
    const char* name;
    std::string bytes;
    std::uint64_t undrawn;
    const char* first;
    const char* text;  // what was printed
    double lastX;      // of its last character
  } cases[] = {
      {"ESC * 39: 24 needles, 3 bytes a column", "A\033*\047\002\000abcdefB"s, 1, "ESC * mit Dichte 39", "AB", 0.35 + 2 / 180.0},
      {"ESC ? makes ESC Z 24 needles", "\033?Z\041A\033Z\001\000abcB"s, 1, "ESC Z mit Dichte 33", "AB", 0.35 + 1 / 120.0},
      {"ESC ^ 2", "A\033^\002\001\000abB"s, 1, "ESC ^ mit Dichte 2", "AB", 0.35 + 1 / 60.0},
      {"ESC . raster", "A\033.\000\024\024\002\020\000abcdB"s, 1, "ESC . (Rastergrafik)", "AB", 0.35 + 16 / 180.0},
      {"an unknown mode of no columns", "A\033*\047\000\000B"s, 0, "", "AB", 0.35},
      {"two of them", "A\033*\047\001\000abc\033*\110\001\000abcdefB"s, 2, "ESC * mit Dichte 39", "AB",
       0.35 + 1 / 180.0 + 1 / 360.0},
      {"cut off in its columns", "A\033K\012\000xyz"s, 1, "ESC K, von der Druckdatei nach 3 von 10 Spalten abgeschnitten",
       "A", 0.25},
      {"cut off in ESC ^", "A\033^\001\003\000xyz"s, 1, "ESC ^, von der Druckdatei nach 1 von 3 Spalten abgeschnitten",
       "A", 0.25},
      {"cut off in its count", "A\033L\012"s, 1, "ESC L, von der Druckdatei abgeschnitten", "A", 0.25},
      {"cut off before its mode", "A\033*"s, 1, "ESC *, von der Druckdatei abgeschnitten", "A", 0.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Interpreted job = interpret(c.bytes);
    EXPECT_EQ(job.end.reason, JobEnd::whole);
    EXPECT_EQ(job.end.undrawnImages, c.undrawn);
    EXPECT_EQ(job.end.firstUndrawn, c.first);
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_TRUE(job.pages[0].images.empty());
    std::string printed;
    for (const PrintedGlyph& g : job.pages[0].glyphs) printed += static_cast<char>(g.ch);
    EXPECT_EQ(printed, c.text);
    EXPECT_NEAR(job.pages[0].glyphs.back().x, c.lastX, Near);
  }
}

// Dots are counted like characters: in needle places of the columns kept,
// against a limit for the page and one for the job; the page that passes
// goes with the images it could hold.
TEST(PrinterLanguageImages, DotLimitsEndTheJob) {
  const std::string band = columns("\033K", std::string(10, '\377')) + "\r";  // 80 places
  JobLimits limits;
  limits.dotsPerPage = 200;
  limits.dots = 600;
  {
    SCOPED_TRACE("three bands on one place");
    const Interpreted job = interpret(band + band + band + "\014" + band, limits);
    EXPECT_EQ(job.end.reason, JobEnd::tooManyDotsOnPage);
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_EQ(job.pages[0].images.size(), 2u);
  }
  {
    SCOPED_TRACE("two bands on each of four pages");
    const std::string page = band + band + "\014";
    const Interpreted job = interpret(page + page + page + page, limits);
    EXPECT_EQ(job.end.reason, JobEnd::tooManyDots);
    ASSERT_EQ(job.pages.size(), 4u);
    EXPECT_EQ(job.pages[3].images.size(), 1u);
    EXPECT_EQ(job.pages[2].images.size(), 2u);
  }
  {
    SCOPED_TRACE("images without ink are not counted");
    const std::string blank = columns("\033K", std::string(10, '\0')) + "\r";
    const Interpreted job = interpret(blank + blank + blank + band, limits);
    EXPECT_EQ(job.end.reason, JobEnd::whole);
  }
}

}  // namespace
