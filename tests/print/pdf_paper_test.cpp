// The sheets of the PDF: the printer's paper as it is, or fitted onto A4 as
// a printer's "fit to page" would fit it; and the PDF beside a printout on
// the paper of the setting.
#include "print/pdf_paper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "print/printout.h"
#include "support/pdf_tools.h"
#include "support/rig.h"

namespace {

TEST(PdfPaper, APageFittedOntoA4) {
  const struct {
    const char* what;
    double width, height;  // points
    double scale, left, bottom;
  } cases[] = {
      {"continuous form of 72 lines: the width decides", 612, 864, 0.972673, 0, 0.7503},
      {"66 lines: as wide, centred from top to bottom", 612, 792, 0.972673, 0, 35.7666},
      {"a page length of 6 lines", 612, 72, 0.972673, 0, 385.9287},
      {"wide carriage", 1071, 792, 0.555813, 0, 200.843},
      {"22 inches long: the length decides, centred from side to side", 612, 1584, 0.531496, 135.0, 0},
      {"A4 itself stays as it is", A4WidthPoints, A4HeightPoints, 1, 0, 0},
      {"half an A4 is made larger", A4WidthPoints / 2, A4HeightPoints / 2, 2, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SheetPlacement p = placeOnPaper(PdfPaper::a4, c.width, c.height);
    EXPECT_NEAR(p.width, 595.276, 0.001);
    EXPECT_NEAR(p.height, 841.890, 0.001);
    EXPECT_NEAR(p.scale, c.scale, 0.000001);
    EXPECT_NEAR(p.left, c.left, 0.001);
    EXPECT_NEAR(p.bottom, c.bottom, 0.001);
  }
}

TEST(PdfPaper, OnTheContinuousFormEachPageKeepsItsSize) {
  for (const auto& [width, height] : {std::pair{612.0, 864.0}, {612.0, 72.0}, {1071.0, 792.0}})
    EXPECT_EQ(placeOnPaper(PdfPaper::continuous, width, height), (SheetPlacement{width, height, 1, 0, 0}));
}

// The PDF beside each printout is on the paper of Papier in ZELVAN.INI; the
// job file is the same bytes whatever the paper.
TEST(PdfPaper, ThePdfBesideAPrintoutIsOnThePaperOfTheSetting) {
  NEED_PDF_TOOLS();
  const struct {
    PdfPaper paper;
    double width, height;
  } cases[] = {{PdfPaper::continuous, 612, 864}, {PdfPaper::a4, 595.276, 841.89}};
  for (const auto& c : cases) {
    Rig rig;
    rig.app.settings.paper = c.paper;
    Printout out(rig.app.printing());
    ASSERT_TRUE(rig.run([&](App&) { ASSERT_TRUE(out.start(LeftMargin::off)); }));
    out.line("Liste f\x81r Juni");
    EXPECT_TRUE(rig.run([&](App&) { out.end(); }));
    EXPECT_EQ(rig.readFile("DRUCK/1989-06-15_130509.PRN"), "\x1b@\x1bR\x02\x1b\x0fListe f\x81r Juni\r\n");
    const std::string pdf = (rig.dir() / "DRUCK" / "1989-06-15_130509.pdf").string();
    EXPECT_EQ(pdf_tools::pageSizes(pdf), (std::vector<pdf_tools::PageSize>{{c.width, c.height}}));
    EXPECT_EQ(pdf_tools::pageLines(pdf), (std::vector<std::vector<std::string>>{{"Liste für Juni"}}));
  }
}

}  // namespace
