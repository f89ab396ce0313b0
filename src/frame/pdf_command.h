#pragma once
// The command line's --pdf: the pages of a job file as a PDF file, made
// without the screen, for any job file (an old one, one of another folder,
// one made with other control codes).
#include <optional>
#include <string>

#include "print/pdf_paper.h"

// Writes the PDF of the job file under the name given, by default beside it
// with the ending .pdf. The paper starts with the sheet length of the
// DRUCKER.DAT in the current folder, without one with the program's default
// of 72 lines; the sheets of the PDF are those of the setting Papier in
// ZELVAN.INI unless `paper` (the command line's --papier) says otherwise.
// The job is read in pieces, never held whole. The exit
// status: 0 written, 1 when the job file cannot be read, the folder's
// DRUCKER.DAT or ZELVAN.INI cannot be read or has a fault, the faces of the
// pages are not installed, the PDF is not written, or the PDF ended early at
// one of its limits (a whole PDF of the pages up to it); each told on
// standard error, in German.
int PdfCommand(const std::string& jobFile, const std::optional<std::string>& pdfFile,
               std::optional<PdfPaper> paper = std::nullopt);
