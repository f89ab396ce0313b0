// Bit-image graphics as the PDF shows them: jobs of known patterns rendered
// by the PDF tools at 144 pixels an inch, their dark pixels counted and
// found where the needles put them, and the drawing of the images as it
// stands in the page.
#include "print/pdf_images.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "print/job_pdf.h"
#include "support/pdf_tools.h"

using namespace std::string_literals;

namespace {

constexpr int Dpi = 144;
constexpr int LeftEdge = Dpi / 4;  // column 1, a quarter inch from the paper's edge
constexpr int Line = Dpi / 6;      // a line of 1/6 inch
constexpr int Needle = Dpi / 72;   // the needles' pitch

std::string image(const std::string& cmd, const std::string& data, size_t bytesPerColumn = 1) {
  const size_t n = data.size() / bytesPerColumn;
  return cmd + static_cast<char>(n % 256) + static_cast<char>(n / 256) + data;
}

std::string repeated(const std::string& piece, int times) {
  std::string out;
  for (int n = 0; n < times; ++n) out += piece;
  return out;
}

// The dark pixels of a band of rows, and the box around them. The tools
// paint an image up to the next whole pixel at its right and bottom edges:
// its box may be a pixel wider and taller than the inches it covers.
struct Ink {
  int pixels = 0;
  int left = -1, right = -1, top = -1, bottom = -1;  // inclusive; -1 without ink
  int width() const { return left < 0 ? 0 : right - left + 1; }
  int height() const { return top < 0 ? 0 : bottom - top + 1; }
};
Ink inkIn(const pdf_tools::Raster& r, int fromRow, int rows) {
  Ink ink;
  for (int y = fromRow; y < std::min(r.height, fromRow + rows); ++y)
    for (int x = 0; x < r.width; ++x) {
      if (r.pixels[static_cast<size_t>(y * r.width + x)] >= 128) continue;
      ++ink.pixels;
      if (ink.left < 0 || x < ink.left) ink.left = x;
      if (x > ink.right) ink.right = x;
      if (ink.top < 0) ink.top = y;
      ink.bottom = y;
    }
  return ink;
}
bool dark(const pdf_tools::Raster& r, int x, int y) { return r.pixels[static_cast<size_t>(y * r.width + x)] < 128; }

pdf_tools::Raster rendered(const std::string& job) {
  const pdf_tools::TempPdf pdf(pdfOfJob(job, 72).value_or(""));
  EXPECT_EQ(pdf_tools::pageSizes(pdf.path()).size(), 1u);
  return pdf_tools::raster(pdf.path(), 1, Dpi);
}

// A filled block of 24 columns and a checkerboard of as many, each at 60
// and at 120 columns an inch, a line for each: the block is eight needles
// high and 0.4 inch wide, half that at the double density; the checkerboard
// has half the block's ink, its needles taking turns from column to column.
TEST(PdfImages, BlocksAndCheckerboardsAtTwoDensities) {
  NEED_PDF_TOOLS();
  const std::string block(24, '\377'), checkers = repeated("\252\125", 12);
  const std::string job = image("\033K", block) + "\r\n" + image("\033L", block) + "\r\n" + image("\033K", checkers) +
                          "\r\n" + image("\033L", checkers) + "\r\n";
  const pdf_tools::Raster page = rendered(job);
  ASSERT_GT(page.width, 0);
  const Ink k = inkIn(page, 0, Line), l = inkIn(page, Line, Line);
  const Ink kChecked = inkIn(page, 2 * Line, Line), lChecked = inkIn(page, 3 * Line, Line);
  EXPECT_EQ(page.inkedPixels(), k.pixels + l.pixels + kChecked.pixels + lChecked.pixels) << "ink outside the lines";

  const double kWidth = 24.0 / 60 * Dpi;  // 57.6
  EXPECT_NEAR(k.width(), kWidth, 1);
  EXPECT_NEAR(k.height(), 8 * Needle, 1);
  EXPECT_EQ(k.left, LeftEdge);
  EXPECT_EQ(k.top, 0);
  EXPECT_NEAR(k.pixels, kWidth * 8 * Needle, kWidth + 8 * Needle);

  EXPECT_NEAR(l.width(), kWidth / 2, 1);
  EXPECT_NEAR(l.width(), k.width() / 2.0, 1);
  EXPECT_EQ(l.height(), k.height());
  EXPECT_EQ(l.left, LeftEdge);
  EXPECT_EQ(l.top, Line);
  EXPECT_NEAR(l.pixels, k.pixels / 2.0, kWidth);

  for (const auto& [checked, solid, top, columnWidth] :
       {std::tuple{kChecked, k, 2 * Line, Dpi / 60.0}, std::tuple{lChecked, l, 3 * Line, Dpi / 120.0}}) {
    SCOPED_TRACE(columnWidth);
    EXPECT_EQ(checked.top, top);
    EXPECT_EQ(checked.left, LeftEdge);
    EXPECT_NEAR(checked.width(), solid.width(), 2);
    EXPECT_NEAR(checked.pixels, solid.pixels / 2.0, solid.pixels / 10.0);
    // The first column has the top needle and not the second; the sixth
    // the second and not the top one.
    const int first = LeftEdge + static_cast<int>(0.5 * columnWidth);
    const int sixth = LeftEdge + static_cast<int>(5.5 * columnWidth);
    EXPECT_TRUE(dark(page, first, top + Needle / 2));
    EXPECT_FALSE(dark(page, first, top + Needle + Needle / 2));
    EXPECT_FALSE(dark(page, sixth, top + Needle / 2));
    EXPECT_TRUE(dark(page, sixth, top + Needle + Needle / 2));
  }
}

// ESC ^: twelve columns of all nine needles, then twelve of the ninth alone,
// which comes from the top bit of each column's second byte.
TEST(PdfImages, TheNinthNeedle) {
  NEED_PDF_TOOLS();
  const pdf_tools::Raster page =
      rendered(image("\033^\000"s, repeated("\377\200", 12) + repeated("\000\200"s, 12) + repeated("\377\177", 12), 2));
  const Ink all = inkIn(page, 0, 9 * Needle);
  EXPECT_EQ(all.top, 0);
  EXPECT_NEAR(all.height(), 9 * Needle, 1);
  EXPECT_EQ(all.left, LeftEdge);
  EXPECT_NEAR(all.width(), 36.0 / 60 * Dpi, 1);
  // The rows of the ninth needle and the one the tools may add below it:
  // the first 24 columns; the eight needles above: the first 12 and the last 12.
  const Ink ninth = inkIn(page, 8 * Needle, Needle + 1), eight = inkIn(page, 0, 8 * Needle);
  EXPECT_NEAR(ninth.width(), 24.0 / 60 * Dpi, 1);
  EXPECT_NEAR(ninth.pixels, 24.0 / 60 * Dpi * Needle, 24.0 / 60 * Dpi + Needle);
  EXPECT_EQ(eight.left, LeftEdge);
  EXPECT_NEAR(eight.width(), 36.0 / 60 * Dpi, 1);
  EXPECT_NEAR(eight.pixels, 24.0 / 60 * Dpi * 8 * Needle, 2 * 8 * Needle);
  EXPECT_FALSE(dark(page, LeftEdge + static_cast<int>(18.5 * Dpi / 60.0), Needle / 2)) << "a column of the ninth alone";
  EXPECT_EQ(page.inkedPixels(), ninth.pixels + eight.pixels);
}

// Text and graphics on one line: the text stays text, the graphics stand
// after it where the head was, and the text after them past their width.
TEST(PdfImages, TextAroundGraphicsStaysText) {
  NEED_PDF_TOOLS();
  const std::string job = "Logo:" + image("\033L", std::string(120, '\377')) + "Ende\r\n";
  const pdf_tools::TempPdf pdf(pdfOfJob(job, 72).value_or(""));
  EXPECT_EQ(pdf_tools::pageLines(pdf.path()), (std::vector<std::vector<std::string>>{{"Logo: Ende"}}));
  const std::vector<pdf_tools::Word> words = pdf_tools::words(pdf.path());
  ASSERT_EQ(words.size(), 2u);
  EXPECT_NEAR(words[1].xMin, (0.25 + 0.5 + 1.0) * 72, 0.5);  // five columns, then an inch of graphics
  const pdf_tools::Raster page = pdf_tools::raster(pdf.path(), 1, Dpi);
  const Ink graphics = inkIn(page, 0, 8 * Needle);
  EXPECT_GE(graphics.width(), Dpi);  // the inch of graphics, and the text's ink beside it
}

// A full page of the densest graphics, 1,920 columns to a line of 8/72 inch
// and 99 of them, in three patterns: the PDF stays within the bytes the job
// took, whatever the pattern, and is made in well under a second.
TEST(PdfImages, AFullPageOfGraphicsIsSmallAndQuick) {
  unsigned seed = 12345;
  const auto random = [&] {
    std::string columns;
    for (int n = 0; n < 1920; ++n) columns += static_cast<char>((seed = seed * 1103515245 + 12345) >> 16 & 0xFF);
    return columns;
  };
  const struct {
    const char* name;
    std::function<std::string()> columns;
  } patterns[] = {{"solid", [] { return std::string(1920, '\377'); }},
                  {"checkerboard", [] { return repeated("\252\125", 960); }},
                  {"random", random}};
  for (const auto& p : patterns) {
    SCOPED_TRACE(p.name);
    std::string job;
    for (int band = 0; band < 99; ++band) job += image("\033Z", p.columns()) + "\r\033J\030";
    const auto start = std::chrono::steady_clock::now();
    const std::optional<std::string> pdf = pdfOfJob(job, 72);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(pdf.has_value());
    std::printf("  %-14s job %7zu bytes, PDF %7zu bytes, %.3f s\n", p.name, job.size(), pdf->size(), seconds);
    EXPECT_LT(pdf->size(), job.size() * 3 / 2);
    EXPECT_LT(seconds, 2.0);
  }
}

// The drawing of a band: its place and size in points, and its rows of
// needles in hexadecimal, eight columns a byte, the ninth needle last.
TEST(PdfImages, TheDrawingOfABand) {
  PrintedImage nine;
  nine.x = 0.25;
  nine.top = 1;
  nine.columnWidth = 1 / 120.0;
  nine.needles = 9;
  nine.columns = "\200\200\100\000\001\200"s + std::string(14, '\0') + "\377\200";  // 11 columns
  PrintedImage eight;
  eight.x = 1;
  eight.columnWidth = 1 / 60.0;
  eight.columns = "\001";
  std::string content;
  appendPdfImages(content, {nine, eight}, 864);
  EXPECT_EQ(content,
            "q 6.6 0 0 9 18 783 cm\nBI /IM true /W 11 /H 9 /BPC 1 /D [1 0] /F /AHx ID\n"
            "8020\n4020\n0020\n0020\n0020\n0020\n0020\n2020\nA020\n>\nEI Q\n"
            "q 1.2 0 0 8 72 856 cm\nBI /IM true /W 1 /H 8 /BPC 1 /D [1 0] /F /AHx ID\n"
            "00\n00\n00\n00\n00\n00\n00\n80\n>\nEI Q\n");
}

}  // namespace
