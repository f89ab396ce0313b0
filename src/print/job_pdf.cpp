#include "print/job_pdf.h"

#include "platform/files.h"
#include "print/pdf_render.h"
#include "print/printer_language.h"

std::optional<std::string> pdfOfJob(std::string_view bytes, int sheetLines) {
  const PaperSize paper = paperOfSheetLength(sheetLines);
  PrintedDocument document = interpretPrintJob(bytes, paper);
  // Nothing printed is still a printout the user asked for: one empty sheet.
  if (document.pages.empty()) document.pages.push_back({PaperWidthInches, paper.lengthInches, {}});
  return renderPdf(document);
}

std::string pdfNameOf(const std::string& jobFile) {
  const size_t nameStart = jobFile.rfind('/') == std::string::npos ? 0 : jobFile.rfind('/') + 1;
  const size_t dot = jobFile.rfind('.');
  // A leading dot belongs to the name, as in ".PRN".
  if (dot == std::string::npos || dot <= nameStart) return jobFile + ".pdf";
  return jobFile.substr(0, dot) + ".pdf";
}

std::error_code writeJobPdf(std::string_view bytes, int sheetLines, const std::string& pdfFile) {
  const std::optional<std::string> pdf = pdfOfJob(bytes, sheetLines);
  if (!pdf) return std::make_error_code(std::errc::not_enough_memory);
  return platform::writeFileAtomic(pdfFile, *pdf);
}
