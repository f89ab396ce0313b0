#pragma once
// The PDF of a print job: the job's bytes put on paper as the printer would
// print them, drawn as PDF pages. The frame writes one beside every job file
// it keeps, and the command line makes one of any job file.
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// The pages of the job on paper of the sheet length given in lines of 1/6
// inch (the print format's item 13), as the printer starts with it; the
// job's own page-length codes take over from there. A job that prints
// nothing gives one empty sheet. Nothing when the pages cannot be drawn (no
// memory left).
std::optional<std::string> pdfOfJob(std::string_view bytes, int sheetLines);

// The name the PDF of a job file gets: its ending replaced by .pdf
// (DRUCK/1989-06-15_130509_2.PRN gives DRUCK/1989-06-15_130509_2.pdf),
// .pdf added to a name without one.
std::string pdfNameOf(const std::string& jobFile);

// Writes the job's PDF as a whole under that name, or leaves the file as it
// was and tells why.
std::error_code writeJobPdf(std::string_view bytes, int sheetLines, const std::string& pdfFile);
