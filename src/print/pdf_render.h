#pragma once
// Printed pages drawn as a PDF document that looks like the printout: each
// page its own paper size, each character in a monospaced face at the place
// the print head left it, squeezed or stretched to its cell so that condensed
// and pica lines line up as they do on paper. The text stays text: it can be
// searched and copied.
#include <optional>
#include <string>

#include "print/printed_pages.h"

// The PDF file's bytes; nothing when the drawing library fails (it has run
// out of memory). A document without pages becomes one empty sheet of the
// default size, so that the file is a PDF all the same.
std::optional<std::string> renderPdf(const PrintedDocument& document);

// Gives back the fonts and font tables that the drawing library and the
// font configuration keep from one document for the next. Only when the
// program ends, after its last document: a leak checker then finds nothing
// left over.
void releasePdfFonts();
