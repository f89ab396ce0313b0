/*
 * Counts each line handed to the printout, so that close() can fill the sheet to its length and
 * turn() can begin the count again.
 */
#include "print/sheet.h"

bool Sheet::start(LeftMargin margin) {
  margin_ = margin;
  printed_ = 0;
  return out_.start(margin);
}

void Sheet::line(std::string_view text) {
  out_.line(text);
  ++printed_;
}

void Sheet::unendedLine(std::string_view text) {
  out_.unendedLine(text);
  ++printed_;
}

void Sheet::emptyLines(int count) {
  for (int n = 0; n < count; ++n) line();
}

void Sheet::close(std::span<const std::string> foot) {
  // At length 72, with 60 lines printed and a foot of 2, this adds 10 empty lines.
  emptyLines(format().sheetLength() - static_cast<int>(foot.size()) - printed_);
  for (const std::string& l : foot) line(l);
}

bool Sheet::turn(std::span<const std::string> foot) {
  close(foot);
  if (format().singleSheets()) {
    if (!out_.newSheet()) return false;
    if (margin_ == LeftMargin::on) out_.marginCodes();
  }
  printed_ = 0;
  return true;
}
