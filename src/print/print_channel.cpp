#include "print/print_channel.h"

#include <cstdio>
#include <utility>

#include "platform/files.h"
#include "platform/keys.h"
#include "platform/printer_device.h"

namespace {

// A printer that is busy is tried again in steps this long, the keyboard
// and the clock served between them; after a moment without a byte taken
// the user is told and may give it up, and after the last limit it counts
// as failed. The time is the machine's, so the wait can be driven by hand.
constexpr int WaitStepMs = 20;
constexpr int TellAfterMs = 500;
constexpr int GiveUpAfterMs = 30000;

// Sends bytes from `sent` on, never blocking: what the printer does not
// take now is tried again after a step. Nothing here waits without a way
// out: ESC, the time limit or the printer's own error ends it.
std::error_code sendToPrinter(platform::Machine& machine, std::string_view bytes, size_t& sent,
                              const PrinterWait& wait) {
  std::error_code error;
  int idle = 0;
  bool told = false;
  while (!error && sent < bytes.size()) {
    size_t taken = 0;
    if ((error = machine.printerWrite(bytes.substr(sent), taken))) break;
    if (taken > 0) {
      sent += taken;
      idle = 0;
      if (told && wait) wait(false);
      told = false;
      machine.pause(0);  // the clock, while a slow printer takes a little at a time
      continue;
    }
    if (idle >= GiveUpAfterMs) {
      error = platform::PrinterFault::stalled;
      break;
    }
    if (idle >= TellAfterMs && !told) {
      told = true;
      if (wait) wait(true);
    }
    // Keys typed while a printer is only briefly busy are left for the
    // screen that comes next.
    if (told) {
      const std::optional<std::string> k = machine.pollKey();
      if (k && key::code(*k) == key::Code::esc) {
        error = platform::PrinterFault::givenUp;
        break;
      }
    }
    machine.pause(WaitStepMs);
    idle += WaitStepMs;
  }
  const std::error_code released = machine.printerRelease();
  if (told && wait) wait(false);
  return error ? error : released;
}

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

void PrintChannel::toPrinter(const PrinterWait& wait) {
  if (portError_ || sentToPort_ == bytes_.size()) return;
  portError_ = sendToPrinter(machine_, bytes_, sentToPort_, wait);
}

std::optional<PrintChannel::Finished> PrintChannel::finish() {
  if (!open_) return std::nullopt;
  open_ = false;
  if (bytes_.empty()) return std::nullopt;
  Finished job{stamp_, std::exchange(bytes_, {}), std::exchange(sentToPort_, 0), std::exchange(portError_, {})};
  return job;
}

void PrintChannel::feedPrinter(Finished& job, const PrinterWait& wait) {
  if (job.printerError || job.sentToPrinter == job.bytes.size()) return;
  job.printerError = sendToPrinter(machine_, job.bytes, job.sentToPrinter, wait);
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
