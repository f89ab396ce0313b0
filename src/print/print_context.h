#pragma once
// What printing needs of the program and no more: the console for the
// row-24 messages and the keys, the channel of the print job, the printer
// settings, the colour the messages come in (the lists use keyHelp), where
// the printout goes besides DRUCK, and the paper the PDF beside each job
// file is drawn on.
// The program-wide state hands it out; the print pieces never see the rest.
#include <chrono>

#include "platform/cups_queue.h"
#include "print/pdf_paper.h"
#include "print/print_channel.h"
#include "print/print_targets.h"
#include "print/printer_settings.h"
#include "ui/console.h"

struct PrintContext {
  Console& ui;
  PrintChannel& channel;
  const PrinterSettings& printer;
  int colour;
  PrintTargets targets{};
  // How long a CUPS queue's lp may take before it is given up.
  std::chrono::milliseconds lpTimeLimit = platform::LpTimeLimit;
  PdfPaper pdfPaper = PdfPaper::continuous;  // the sheets of the PDF beside the job file
};

// Whether the print start sets the printer's left margin (printer item 12).
// The trip lists never do: their columns are placed for the paper as it is.
enum class LeftMargin { off, on };
