#pragma once
// The bit-image graphics of a printed page in a PDF page's drawing.
//
// Each band of needles is one image mask inline in the page's drawing, its
// rows the needles and its columns the printer's: the PDF holds one bit for
// each needle place, as the job does, squeezed with the rest of the page,
// and the viewer paints each inked place as a dot of the column's width and
// the needles' pitch. Hexadecimal, so that no image's bytes can read as the
// end of the image to a PDF reader looking for it.
#include <string>
#include <vector>

#include "print/printed_pages.h"

// Appends the drawing of the images to `content`, on a page `pageHeight`
// points high.
void appendPdfImages(std::string& content, const std::vector<PrintedImage>& images, double pageHeight);
