#include "print/print_channel.h"

#include <cstdio>
#include <utility>

#include "platform/fatal.h"
#include "platform/files.h"
#include "platform/printer_device.h"

namespace {

std::string stampOf(const platform::DateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

}  // namespace

void PrintChannel::open() {
  if (open_) return;
  open_ = true;
  stamp_ = stampOf(machine_.now());
  bytes_.clear();
  sentToPort_ = 0;
  portError_ = {};
  column_ = 0;
}

void PrintChannel::send(std::string_view bytes) {
  open();
  bytes_ += bytes;
}

void PrintChannel::text(std::string_view characters) {
  open();
  for (char c : characters) {
    if (width_ > 0 && column_ == width_) endLine();
    bytes_ += c;
    ++column_;
  }
}

void PrintChannel::endLine() {
  open();
  bytes_ += "\r\n";
  column_ = 0;
}

void PrintChannel::toPrinter() {
  if (portError_ || sentToPort_ == bytes_.size()) return;
  portError_ = machine_.printerWrite(bytes_.substr(sentToPort_));
  sentToPort_ = bytes_.size();
}

std::string PrintChannel::close() {
  if (!open_) return {};
  open_ = false;
  const std::string job = bytes_;
  if (job.empty()) return {};
  const platform::PrintFolder folder = platform::printFolder();
  const std::string file = platform::unusedName(folder.name, stamp_, ".PRN");
  const std::error_code fileError = folder.error ? folder.error : platform::writeFileAtomic(file, job);
  // The paper is what the user asked for: it is printed even when the file
  // could not be kept.
  toPrinter();
  const std::error_code printerError = std::exchange(portError_, {});
  bytes_.clear();
  sentToPort_ = 0;
  if (fileError)
    platform::fatal("Der Ausdruck " + file + " konnte nicht gespeichert werden: " + platform::germanReason(fileError));
  if (printerError)
    platform::fatal("Der Drucker " + std::string(platform::PrinterPortName) + " konnte nicht beschrieben werden: " +
                    platform::germanReason(printerError) + ". Der Ausdruck steht in " + file + ".");
  return file;
}
