/*
 * Turns the bytes of a print job into a PDF, either as a string in memory or as a file written
 * piece by piece. Both ways run through drawJob, which lets the interpreter draw its pages into a
 * PdfWriter; the writer passes finished pieces to a callback that appends to the string or writes
 * to the disk. finish() has to come after the last page and before the result is judged. Reaching
 * a limit does not fail the save: the shortened file is written and the reason is returned as an
 * error code.
 */
#include "print/job_pdf.h"

#include "platform/files.h"
#include "print/pdf_render.h"

namespace {

// Gives PdfLimit values a category of their own, so that writeJobPdf can return them in the same
// std::error_code as disk and read errors.
class PdfLimitCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "zelvan-pdf"; }
  std::string message(int value) const override {
    switch (static_cast<PdfLimit>(value)) {
      case PdfLimit::tooManyPages:
        return "Der Ausdruck hat mehr als 100.000 Seiten; die PDF-Datei zeigt nur die ersten 100.000";
      case PdfLimit::tooManyGlyphsOnPage:
        return "Auf einer Seite des Ausdrucks stehen mehr als 200.000 Zeichen; die PDF-Datei endet mit dieser Seite";
      case PdfLimit::tooManyGlyphs:
        return "Der Ausdruck hat mehr als 200 Millionen Zeichen; die PDF-Datei endet mit der Seite, auf der es so "
               "viele werden";
      case PdfLimit::fileTooLarge:
        return "Die PDF-Datei würde größer als 1 GB; sie endet mit der letzten Seite, die noch hineinpasst";
      case PdfLimit::facesMissing:
        return "Die Schrift DejaVu Sans Mono ist nicht zu finden (Paket fonts-dejavu-core)";
      case PdfLimit::tooManyDotsOnPage:
        return "Auf einer Seite des Ausdrucks steht Grafik aus mehr als 16 Millionen Punkten; die PDF-Datei endet "
               "mit dieser Seite";
      case PdfLimit::tooManyDots:
        return "Der Ausdruck hat Grafik aus mehr als 1,6 Milliarden Punkten; die PDF-Datei endet mit der Seite, auf "
               "der es so viele werden";
    }
    return "Unbekannter Fehler der PDF-Datei";
  }
};

// A full writer is asked first, because the interpreter's reason does not name the file size. A
// refused job gives no error here: writeJobPdf has already dealt with disk, reader and finish()
// failures.
std::error_code limitOf(const JobEnd& end, const PdfWriter& writer) {
  if (writer.full()) return make_error_code(PdfLimit::fileTooLarge);
  switch (end.reason) {
    case JobEnd::whole:
    case JobEnd::refused: return {};
    case JobEnd::tooManyPages: return make_error_code(PdfLimit::tooManyPages);
    case JobEnd::tooManyGlyphsOnPage: return make_error_code(PdfLimit::tooManyGlyphsOnPage);
    case JobEnd::tooManyGlyphs: return make_error_code(PdfLimit::tooManyGlyphs);
    case JobEnd::tooManyDotsOnPage: return make_error_code(PdfLimit::tooManyDotsOnPage);
    case JobEnd::tooManyDots: return make_error_code(PdfLimit::tooManyDots);
  }
  return {};
}

// The job's pages drawn by the writer. Nothing printed is still a printout
// the user asked for: one empty sheet of the sheet length.
JobEnd drawJob(JobBytes& bytes, int sheetLines, PdfWriter& writer, const JobLimits& limits) {
  const PaperSize paper = paperOfSheetLength(sheetLines);
  const JobEnd end = interpretPrintJob(bytes, paper, writer, limits);
  // Counted after interpretation, so an empty job and one whose bytes produced no page are treated
  // alike.
  if (writer.pages() == 0) {
    PrintedPage blank;
    blank.widthInches = PaperWidthInches;
    blank.heightInches = paper.lengthInches;
    writer.page(blank);
  }
  return end;
}

// writeJobPdf needs a JobReader for ended() and error(); this wraps bytes already in memory as one
// and overrides only next().
class BytesAtHand : public JobReader {
 public:
  explicit BytesAtHand(std::string_view bytes) : whole_(bytes) {}
  std::string_view next() override { return whole_.next(); }

 private:
  WholeJob whole_;
};

}  // namespace

const std::error_category& pdfLimitCategory() {
  // Error categories are compared by address, so every code must refer to this one object.
  static const PdfLimitCategory category;
  return category;
}

// The reason drawJob returns is dropped: a PDF cut short at a limit comes back like a whole one,
// and only a failed finish() gives nullopt.
std::optional<std::string> pdfOfJob(std::string_view bytes, int sheetLines, PdfPaper paper) {
  std::string pdf;
  PdfWriter writer(
      [&](std::string_view piece) {
        pdf += piece;
        return true;
      },
      LargestJobPdf);
  writer.drawOn(paper);
  WholeJob job(bytes);
  drawJob(job, sheetLines, writer, {});
  if (!writer.finish()) return std::nullopt;
  return pdf;
}

std::string pdfNameOf(const std::string& jobFile) {
  const size_t nameStart = jobFile.rfind('/') == std::string::npos ? 0 : jobFile.rfind('/') + 1;
  // A dot in a folder name lies before nameStart and is no ending: "a.b/JOB" has its dot at 1 and
  // its name at 4, giving "a.b/JOB.pdf", while "a.b/JOB.PRN" gives "a.b/JOB.pdf" by replacement.
  const size_t dot = jobFile.rfind('.');
  // A leading dot belongs to the name, as in ".PRN".
  if (dot == std::string::npos || dot <= nameStart) return jobFile + ".pdf";
  return jobFile.substr(0, dot) + ".pdf";
}

std::error_code writeJobPdf(JobReader& bytes, int sheetLines, const std::string& pdfFile, const JobLimits& limits,
                            std::uint64_t largestFile, PdfPaper paper) {
  std::error_code limit;
  const std::error_code saved = platform::writeFileAtomicInPieces(pdfFile, [&](const platform::PieceWriter& write) {
    std::error_code disk;
    PdfWriter writer(
        [&](std::string_view piece) {
          // The writer learns only true or false, so the actual disk error is kept here for the
          // check after finish().
          disk = write(piece);
          return !disk;
        },
        largestFile);
    writer.drawOn(paper);
    const JobEnd end = drawJob(bytes, sheetLines, writer, limits);
    bytes.ended(end);
    const bool finished = writer.finish();  // the disk's answer is known from here on
    // The order matters: a disk or read error is reported before the result of finish(), which
    // would otherwise be taken for missing fonts.
    if (disk) return disk;
    if (std::error_code unread = bytes.error()) return unread;
    if (!finished) return make_error_code(PdfLimit::facesMissing);
    limit = limitOf(end, writer);
    return std::error_code();
  });
  // An error in saving outranks a limit, since a limit describes a file that was written.
  return saved ? saved : limit;
}

std::error_code writeJobPdf(std::string_view bytes, int sheetLines, const std::string& pdfFile, PdfPaper paper) {
  BytesAtHand job(bytes);
  return writeJobPdf(job, sheetLines, pdfFile, {}, LargestJobPdf, paper);
}
