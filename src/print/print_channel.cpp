#include "print/print_channel.h"

#include <cstdio>
#include <utility>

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
  while (!characters.empty()) {
    if (width_ > 0 && column_ == width_) endLine();
    const size_t room = width_ > 0 ? static_cast<size_t>(width_ - column_) : characters.size();
    const std::string_view part = characters.substr(0, room);
    // A text from a damaged or foreign data file may hold ESC, FF, CR or
    // NUL: on paper they are blanks, as on the screen, for the printer's
    // codes come only through send().
    for (const char c : part) bytes_ += static_cast<unsigned char>(c) < 32 || c == '\x7f' ? ' ' : c;
    column_ += static_cast<int>(part.size());
    characters.remove_prefix(part.size());
  }
}

void PrintChannel::endLine() {
  open();
  bytes_ += "\r\n";
  column_ = 0;
}

void PrintChannel::toPrinter() {
  if (portError_ || sentToPort_ == bytes_.size()) return;
  portError_ = machine_.printerWrite(sentToPort_ == 0 ? bytes_ : bytes_.substr(sentToPort_));
  sentToPort_ = bytes_.size();
}

std::optional<PrintChannel::Finished> PrintChannel::finish() {
  if (!open_) return std::nullopt;
  open_ = false;
  if (bytes_.empty()) return std::nullopt;
  Finished job{stamp_, std::exchange(bytes_, {}), std::exchange(sentToPort_, 0), std::exchange(portError_, {})};
  return job;
}

void PrintChannel::feedPrinter(Finished& job) {
  if (job.printerError || job.sentToPrinter == job.bytes.size()) return;
  job.printerError = machine_.printerWrite(job.bytes.substr(job.sentToPrinter));
  job.sentToPrinter = job.bytes.size();
}

std::string PrintChannel::close() {
  std::optional<Finished> job = finish();
  if (!job) return {};
  std::string file;
  const bool kept = !keepJob(*job, file);
  // The paper is what the user asked for: it is printed whatever becomes of
  // the file.
  feedPrinter(*job);
  return kept ? file : std::string();
}

std::error_code keepJob(const PrintChannel::Finished& job, std::string& file) {
  const platform::PrintFolder folder = platform::printFolder();
  if (folder.error) return folder.error;
  file = platform::unusedName(folder.name, job.stamp, ".PRN");
  return platform::writeFileAtomic(file, job.bytes);
}
