#pragma once
// A PDF file read back the way a user's tools see it: its text and page
// sizes, its fonts and its pages as pixels, through the PDF tools of
// poppler-utils (make test installs them).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// In a test that reads PDF files back: skips it, saying why, when the tools are missing.
#define NEED_PDF_TOOLS()                                            \
  if (const std::string why = pdf_tools::missing(); !why.empty()) { \
    GTEST_SKIP() << "the PDF cannot be read back: " << why;         \
  }

namespace pdf_tools {

// Empty when pdftotext, pdfinfo, pdffonts and pdftoppm are all there,
// otherwise why the PDF checks cannot run.
std::string missing();

// The bytes of a PDF in a temporary file of their own, removed with it.
class TempPdf {
 public:
  explicit TempPdf(const std::string& bytes);
  ~TempPdf();
  TempPdf(const TempPdf&) = delete;
  TempPdf& operator=(const TempPdf&) = delete;
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// The text of each page as pdftotext -layout lays it out: its lines with
// runs of blanks as one blank and none at the ends, empty lines left out.
std::vector<std::vector<std::string>> pageLines(const std::string& pdfFile);
// The same for text in a line: blanks as above, empty lines left out.
std::string simplified(const std::string& line);

struct PageSize {
  double width = 0, height = 0;  // points
  bool operator==(const PageSize&) const = default;
};
std::vector<PageSize> pageSizes(const std::string& pdfFile);

// The names of the fonts the file uses, as pdffonts lists them.
std::vector<std::string> fonts(const std::string& pdfFile);

// Each word of the text with its box in points from the page's top left
// corner, from pdftotext -bbox; a word standing over the page's edge has
// coordinates below 0 or beyond the page.
struct Word {
  std::string text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
std::vector<Word> words(const std::string& pdfFile);

// One page in grey levels (0 black .. 255 white) at the resolution given.
struct Raster {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  // The columns from the leftmost to the rightmost one with a dark pixel;
  // 0 for a blank page.
  int inkedWidth() const;
  int inkedPixels() const;
};
Raster raster(const std::string& pdfFile, int page, int dotsPerInch);

}  // namespace pdf_tools
