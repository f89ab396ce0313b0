#pragma once
// A printout: one list's way to the printer. The print start waits until the
// printer is ready and sends the user's codes; lines go out with CR LF
// through the print channel; on single sheets a new sheet is asked for
// between two pages. When the list is done with its pages, end() delivers
// the printout at once. The lists print through a Sheet (print/sheet.h),
// which counts the lines and ends the pages.
#include <string_view>

#include "print/print_context.h"

class Printout {
 public:
  explicit Printout(PrintContext context);

  // The print start: waits for the folder of the print jobs (one that
  // cannot be made or written is told with its reason) and for the printer
  // ("startklar"), shows "Ausdruck läuft !", sends the reset and condensed
  // codes and, with LeftMargin::on, the left margin. False when the user
  // gave up at a wait: nothing has been sent.
  bool start(LeftMargin margin);
  // Between two pages on single sheets: false for ESC, and the list stops
  // at once. The sheet so far goes to the printer first; a printer that
  // takes nothing is waited for with ESC as the way out (the list goes on
  // into the job file, the printer getting nothing more).
  bool newSheet();
  // The left margin as the print start with LeftMargin::on sends it: the
  // codes of item 4, then item 12 as one byte. For a list that sets the
  // margin and goes on to a new sheet, whose print start resets the printer.
  void marginCodes();

  // One control string of the printer settings (items 1..7) as its bytes.
  void controlCodes(int item);
  // Bytes as they are: no line end, not counted.
  void raw(std::string_view bytes);
  // A line and its CR LF.
  void line(std::string_view text = {});
  // A line without its line end: what is printed next continues it.
  void unendedLine(std::string_view text);

  // The list is done with the printout: its last page is printed, or the
  // user gave up at a new sheet and the pages so far are the printout. The
  // job is delivered now, before the list reads its next key (closePrintJob).
  // Nothing when nothing was sent.
  void end();

  const PrinterSettings& printer() const { return c_.printer; }

 private:
  // The print start after the waits.
  void begin(LeftMargin margin);

  PrintContext c_;
};

// Ends the open print job, if any: it is kept as DRUCK/<stamp>.PRN, its
// pages written beside it as DRUCK/<stamp>.pdf, and the printer gets the
// rest, in that order. A job file that cannot be written is told with its
// reason and can be tried again (ENTER) or given up (ESC); a PDF that cannot
// be written and a printer that failed on the way are told, and the program
// goes on. The lists end their jobs themselves; the frame calls this after
// every menu item for whatever a screen may have left open.
void closePrintJob(PrintContext context);
