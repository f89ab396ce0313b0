#pragma once
// The sheet a list prints on: it counts the lines on it, ends it with the
// list's foot at the sheet length (printer item 13), asks for a new sheet
// on single sheets and begins the next one at its first line. A list says
// what it prints; where a sheet ends is said here.
#include <span>
#include <string>
#include <string_view>

#include "print/print_context.h"
#include "print/printout.h"

class Sheet {
 public:
  explicit Sheet(PrintContext context) : out_(context) {}

  // The print start (see Printout::start). A left margin set here is set
  // again on every new sheet, whose print start resets the printer.
  bool start(LeftMargin margin);

  void line(std::string_view text = {});
  // A line without its line end: what is printed next continues it. It is
  // counted as a line, and so is the line() that ends it.
  void unendedLine(std::string_view text);
  // Bytes as they are, on no line.
  void raw(std::string_view bytes) { out_.raw(bytes); }
  // One control string of the printer settings, a printerItem.
  void controlCodes(int item) { out_.controlCodes(item); }
  // That many empty lines; none for a count below 1.
  void emptyLines(int count);

  // Lines printed on this sheet so far: 0 on a fresh sheet.
  int linesPrinted() const { return printed_; }
  // Whether that many more lines still end on the sheet.
  bool fits(int lines) const { return printed_ + lines <= format().sheetLength(); }

  // The last sheet is done: empty lines up to where the foot ends the sheet
  // at its length, then the foot. A sheet already past that gets the foot
  // at once: it grows no longer than the list made it.
  void close(std::span<const std::string> foot = {});
  // close(), then on single sheets the question for a new sheet; the next
  // sheet begins at its first line. False when the user stopped there with
  // ESC: the list ends where it is.
  bool turn(std::span<const std::string> foot = {});

  // The printout is done (see Printout::end).
  void end() { out_.end(); }

  const PrinterSettings& format() const { return out_.printer(); }

 private:
  Printout out_;
  LeftMargin margin_ = LeftMargin::off;
  int printed_ = 0;
};
