// A print job of any bytes, as `zelvan --pdf` reads one: the first byte is
// the sheet length in lines, the rest the job. Every glyph and image lies on
// its page, every page is a page the printer can be told, and the PDF is a
// whole file.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_check.h"
#include "print/job_pdf.h"
#include "print/pdf_render.h"
#include "print/printer_language.h"

namespace {

constexpr double Slack = 1e-9;

void requireOnPaper(const PrintedDocument& doc) {
  fuzz::require(doc.pages.empty() || !doc.pages.back().blank(), "the last page holds nothing");
  for (const PrintedPage& page : doc.pages) {
    fuzz::require(page.widthInches == PaperWidthInches, "page not the paper's width");
    fuzz::require(page.heightInches > 0 && page.heightInches <= LongestPageInches + Slack,
                  "page longer than the printer's longest or of no length");
    for (const PrintedGlyph& g : page.glyphs) {
      fuzz::require(g.ch >= 0x20 && g.ch != 0x7F, "a control code printed as a glyph");
      fuzz::require(
          std::isfinite(g.x) && std::isfinite(g.baseline) && std::isfinite(g.width) && std::isfinite(g.height),
          "glyph place not finite");
      fuzz::require(g.x >= LeftEdgeInches - Slack && g.x + g.width <= page.widthInches + Slack,
                    "glyph beside the paper");
      const double top = g.baseline - BaselineBelowLineTop;
      fuzz::require(top >= -Slack && top < page.heightInches, "glyph above or below its page");
      fuzz::require(g.width > 0 && g.height >= 0, "glyph cell of no width");
    }
    for (const PrintedImage& image : page.images) {
      fuzz::require(image.needles == 8 || image.needles == 9, "image of neither 8 nor 9 needles");
      fuzz::require(image.columnCount() > 0 && image.columns.size() % (image.needles > 8 ? 2 : 1) == 0,
                    "image without whole columns");
      const double right = image.x + static_cast<double>(image.columnCount()) * image.columnWidth;
      fuzz::require(std::isfinite(right) && image.x >= LeftEdgeInches - Slack && right <= page.widthInches + Slack,
                    "image beside the paper");
      fuzz::require(image.top >= -Slack && image.top < page.heightInches, "image above or below its page");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The fonts are kept from one document for the next, as in the program;
  // given back at the end, as the program does, the leak check finds none.
  static const int released = std::atexit(releasePdfFonts);
  (void)released;
  if (size == 0) return 0;
  const int sheetLines = data[0];
  const std::string_view job = fuzz::bytesOf(data + 1, size - 1);
  requireOnPaper(interpretPrintJob(job, paperOfSheetLength(sheetLines)));
  const std::optional<std::string> pdf = pdfOfJob(job, sheetLines);
  fuzz::require(pdf.has_value(), "no PDF drawn");
  fuzz::require(pdf->starts_with("%PDF-"), "the PDF does not begin with %PDF-");
  fuzz::require(pdf->find("%%EOF", pdf->size() < 16 ? 0 : pdf->size() - 16) != std::string::npos,
                "the PDF does not end with %%EOF");
  return 0;
}
