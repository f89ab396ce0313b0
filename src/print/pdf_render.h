#pragma once
// Printed pages drawn as a PDF document that looks like the printout: each
// page its own paper size, each character in a monospaced face at the place
// the print head left it, squeezed or stretched to its cell so that condensed
// and pica lines line up as they do on paper. The text stays text: it can be
// searched and copied.
//
// The file is written as the pages come, each page's drawing compressed and
// handed on when the page is done; only what the end of the file needs (the
// characters each face was used for, where each object begins) is kept until
// then. The faces are embedded once, at the end, with the characters used.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "print/pdf_paper.h"
#include "print/printed_pages.h"

class PdfWriter : public PageSink {
 public:
  // The file's bytes go to `out` in pieces, in order; it answers false when
  // it takes no more (a disk that failed), and the document ends there. A
  // file that would grow past `largestFile` bytes is ended before the page
  // that would take it there.
  explicit PdfWriter(std::function<bool(std::string_view)> out, std::uint64_t largestFile = DefaultLargestFile);
  ~PdfWriter() override;
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  // The paper the pages are drawn on from here on; the printer's own
  // continuous form unless told otherwise.
  void drawOn(PdfPaper paper);

  // Draws the page; false when the file takes no more pages (the faces are
  // missing, the output refused, the file at its largest).
  bool page(const PrintedPage& page) override;

  // Ends the file: the faces, the page tree, the table of objects. A file
  // without pages gets one empty sheet of the default size, so that it is a
  // PDF all the same. False when the file could not be written or the faces
  // not be found: what was written is no PDF.
  bool finish();

  // The pages drawn so far.
  std::uint64_t pages() const;

  // True once the file stopped taking pages because it reached its largest.
  bool full() const;

  static constexpr std::uint64_t DefaultLargestFile = std::uint64_t{1} << 30;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The whole PDF file's bytes of pages already at hand; nothing when it
// cannot be drawn (the faces are missing).
std::optional<std::string> renderPdf(const PrintedDocument& document);

// Why the pages cannot be drawn, in German for the user: the DejaVu Sans
// Mono faces they need are not what fontconfig finds (the regular and the
// bold one; an oblique one missing is stood in for by the upright one,
// slanted). Empty when they are there. Looked up once and kept for the run,
// so that every document after it finds them at once.
std::string missingPdfFaces();

// Gives back the faces and the font configuration kept from one document
// for the next. Only when the program ends, after its last document: a leak
// checker then finds nothing left over.
void releasePdfFonts();
