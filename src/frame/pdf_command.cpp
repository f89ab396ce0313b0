#include "frame/pdf_command.h"

#include <cstdio>
#include <system_error>

#include "app/settings.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "print/job_pdf.h"
#include "print/pdf_render.h"
#include "print/printer_settings.h"

namespace {

int failed(const std::string& what, std::error_code reason) {
  std::fprintf(stderr, "zelvan: %s: %s\n", what.c_str(), platform::germanReason(reason).c_str());
  return 1;
}

// The job file read in pieces: however long the job, it is never held whole.
class JobFile : public JobReader {
 public:
  explicit JobFile(const std::string& path) : file_(path, 1 << 20) {}
  std::string_view next() override { return file_.next(); }
  std::error_code error() const override { return file_.error(); }
  void ended(const JobEnd& end) override { end_ = end; }
  const JobEnd& end() const { return end_; }

 private:
  platform::PieceReader file_;
  JobEnd end_;
};

// Graphics the PDF does not show are told once, the first of them named: the
// PDF is whole all the same, the rest of the page drawn as printed.
void tellUndrawnGraphics(const std::string& jobFile, const JobEnd& end) {
  if (end.undrawnImages == 0) return;
  std::string more;
  if (end.undrawnImages == 2) more = " (und eine weitere)";
  if (end.undrawnImages > 2) more = " (und " + std::to_string(end.undrawnImages - 1) + " weitere)";
  std::fprintf(stderr, "zelvan: Die Druckdatei \"%s\" enthält Grafik, die nicht gezeichnet werden kann: %s%s\n",
               jobFile.c_str(), end.firstUndrawn.c_str(), more.c_str());
}

}  // namespace

int PdfCommand(const std::string& jobFile, const std::optional<std::string>& pdfFile, std::optional<PdfPaper> paper) {
  // The PDF is made from the folder's files as the program itself would make
  // it, and the program does not start on a settings file with a fault.
  const SettingsRead settings = loadSettings();
  if (settings.refused()) {
    std::fprintf(stderr, "zelvan: %s\n", settings.refusal.c_str());
    return 1;
  }
  // Before anything is read: without the faces there is nothing to draw with.
  if (const std::string missing = missingPdfFaces(); !missing.empty()) {
    std::fprintf(stderr, "zelvan: %s; ohne sie kann keine PDF-Datei geschrieben werden.\n", missing.c_str());
    return 1;
  }
  const std::string target = pdfFile.value_or(pdfNameOf(jobFile));
  if (platform::sameFile(jobFile, target)) {
    std::fprintf(stderr, "zelvan: Die PDF-Datei wäre die Druckdatei \"%s\" selbst.\n", jobFile.c_str());
    return 1;
  }
  JobFile job(jobFile);
  if (job.error()) return failed("Die Druckdatei \"" + jobFile + "\" kann nicht gelesen werden", job.error());
  PrinterSettings printer;
  const platform::FileRead printerFile = platform::readDataFile(PrinterFile);
  if (printerFile.error) return failed(std::string(PrinterFile) + " kann nicht gelesen werden", printerFile.error);
  if (printerFile.bytes) printer = printerSettingsFromText(*printerFile.bytes);
  const std::error_code ec =
      writeJobPdf(job, printer.sheetLength(), target, {}, LargestJobPdf, paper.value_or(settings.settings.paper));
  if (job.error()) return failed("Die Druckdatei \"" + jobFile + "\" kann nicht gelesen werden", job.error());
  // A PDF that ended at one of its limits is whole up to there.
  const bool endedAtLimit = ec && ec.category() == pdfLimitCategory() && ec != PdfLimit::facesMissing;
  if (!ec || endedAtLimit) tellUndrawnGraphics(jobFile, job.end());
  if (endedAtLimit) return failed("Die PDF-Datei \"" + target + "\" ist unvollständig", ec);
  if (ec) return failed("Die PDF-Datei \"" + target + "\" kann nicht geschrieben werden", ec);
  return 0;
}
