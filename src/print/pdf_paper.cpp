/*
 * Fits a page onto A4 by whichever side is tighter, or leaves it unscaled.
 */
#include "print/pdf_paper.h"

#include <algorithm>

SheetPlacement placeOnPaper(PdfPaper paper, double width, double height) {
  // A zero, negative or NaN side cannot give a usable scale.
  if (paper == PdfPaper::continuous || !(width > 0) || !(height > 0)) return {width, height, 1, 0, 0};
  const double scale = std::min(A4WidthPoints / width, A4HeightPoints / height);
  return {A4WidthPoints, A4HeightPoints, scale, (A4WidthPoints - width * scale) / 2,
          (A4HeightPoints - height * scale) / 2};
}
