#pragma once
// The PDF of a print job: the job's bytes put on paper as the printer would
// print them, drawn as PDF pages. The frame writes one beside every job file
// it keeps, and the command line makes one of any job file. The pages are
// drawn and written as the job is read: a job of any length takes no more
// memory than its longest page.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "print/pdf_paper.h"
#include "print/printer_language.h"

// What ends a job's PDF early. The PDF is written all the same, a whole
// file with the pages up to the limit; the save tells the limit as its
// failure. `facesMissing` writes no file.
enum class PdfLimit {
  tooManyPages = 1,
  tooManyGlyphsOnPage,
  tooManyGlyphs,
  fileTooLarge,
  facesMissing,
  tooManyDotsOnPage,
  tooManyDots
};
const std::error_category& pdfLimitCategory();
inline std::error_code make_error_code(PdfLimit e) { return {static_cast<int>(e), pdfLimitCategory()}; }
template <>
struct std::is_error_code_enum<PdfLimit> : std::true_type {};

// The largest PDF file a job may give.
inline constexpr std::uint64_t LargestJobPdf = std::uint64_t{1} << 30;

// The pages of the job on paper of the sheet length given in lines of 1/6
// inch (the print format's item 13), as the printer starts with it; the
// job's own page-length codes take over from there. A job that prints
// nothing gives one empty sheet. Nothing when the pages cannot be drawn (the
// faces are missing). On A4 each page of that paper is fitted onto an A4
// sheet (pdf_paper.h).
std::optional<std::string> pdfOfJob(std::string_view bytes, int sheetLines, PdfPaper paper = PdfPaper::continuous);

// The name the PDF of a job file gets: its ending replaced by .pdf
// (DRUCK/1989-06-15_130509_2.PRN gives DRUCK/1989-06-15_130509_2.pdf),
// .pdf added to a name without one.
std::string pdfNameOf(const std::string& jobFile);

// Writes the job's PDF as a whole under that name, or leaves the file as it
// was and tells why; a limit passed is told once the file is written.
std::error_code writeJobPdf(std::string_view bytes, int sheetLines, const std::string& pdfFile,
                            PdfPaper paper = PdfPaper::continuous);

// The same for a job that comes in pieces, within the limits given. A job
// whose bytes fail to come (`error()` of a reader of pieces) fails the save
// with that error: the old PDF stays.
class JobReader : public JobBytes {
 public:
  virtual std::error_code error() const { return {}; }
  // How the job's pages ended, once they are all read: what the PDF could
  // not show besides a limit (graphics it does not draw) is told from it.
  virtual void ended(const JobEnd&) {}
};
std::error_code writeJobPdf(JobReader& bytes, int sheetLines, const std::string& pdfFile, const JobLimits& limits = {},
                            std::uint64_t largestFile = LargestJobPdf, PdfPaper paper = PdfPaper::continuous);
