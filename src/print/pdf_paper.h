#pragma once
// The paper the PDF pages are drawn on. The printer's own sheet is the
// continuous form as long as the page length in force; many users print the
// PDF on an office printer with A4 in its tray, and its "fit to page" would
// shrink and centre the sheet anyway. The PDF can do that itself, so that
// what comes out of the office printer is what the screen shows.

enum class PdfPaper { continuous, a4 };

// Where a page of the printer's paper goes on the PDF's sheet, in points:
// the sheet's size, and the scale and offset the page is drawn with.
struct SheetPlacement {
  double width = 0, height = 0;
  double scale = 1;
  double left = 0, bottom = 0;
  bool operator==(const SheetPlacement&) const = default;
};

inline constexpr double A4WidthPoints = 210 / 25.4 * 72;
inline constexpr double A4HeightPoints = 297 / 25.4 * 72;

// The page of the size given (points) on the paper: as it is on the
// continuous form; on A4 upright scaled alike both ways, up or down, until
// it just fits, and centred both ways, as a printer's "fit to page" does.
SheetPlacement placeOnPaper(PdfPaper paper, double width, double height);
