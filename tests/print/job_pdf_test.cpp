// The PDF of a job: its name beside the job file, and the pages of jobs
// that print little or nothing.
#include "print/job_pdf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pdf_tools.h"

namespace {

TEST(JobPdf, TheNameBesideTheJobFile) {
  const struct {
    const char *job, *pdf;
  } cases[] = {
      {"DRUCK/1989-06-15_130509.PRN", "DRUCK/1989-06-15_130509.pdf"},
      {"DRUCK/1989-06-15_130509_2.PRN", "DRUCK/1989-06-15_130509_2.pdf"},
      {"juni.prn", "juni.pdf"},
      {"a.b/c.d.PRN", "a.b/c.d.pdf"},
      {"JOB", "JOB.pdf"},
      {"alt.d/JOB", "alt.d/JOB.pdf"},
      {".PRN", ".PRN.pdf"},
      {"DRUCK/.PRN", "DRUCK/.PRN.pdf"},
  };
  for (const auto& c : cases) EXPECT_EQ(pdfNameOf(c.job), c.pdf) << c.job;
}

// A job with nothing on paper still makes a PDF: one empty sheet of the
// sheet length; a sheet length that is no sheet gives the 72 lines.
TEST(JobPdf, AJobThatPrintsNothingIsOneEmptySheet) {
  NEED_PDF_TOOLS();
  const struct {
    std::string job;
    int sheetLines;
    pdf_tools::PageSize page;
    std::vector<std::vector<std::string>> text;
  } cases[] = {
      {"", 72, {612, 864}, {{}}},
      {"", 36, {612, 432}, {{}}},
      {"\x1b@\x1bR\x02\x1b\x0f\r\n\r\n\x12", 72, {612, 864}, {{}}},
      {"\r\n\x0c\x0c", 72, {612, 864}, {{}}},
      {"Zeile\r\n", 36, {612, 432}, {{"Zeile"}}},
      {"Zeile\r\n", 0, {612, 864}, {{"Zeile"}}},
      {"Zeile\r\n", 66, {612, 792}, {{"Zeile"}}},
  };
  for (const auto& c : cases) {
    const pdf_tools::TempPdf pdf(pdfOfJob(c.job, c.sheetLines).value_or(""));
    EXPECT_EQ(pdf_tools::pageSizes(pdf.path()), std::vector<pdf_tools::PageSize>{c.page}) << c.sheetLines;
    EXPECT_EQ(pdf_tools::pageLines(pdf.path()), c.text) << c.sheetLines;
  }
}

}  // namespace
