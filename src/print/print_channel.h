#pragma once
// The print channel: what the printer on the first port is sent. A print
// job runs from a list's print start until its last page is done. Then it
// is kept whole as DRUCK/<yyyy-mm-dd_hhmmss>.PRN in the data folder and sent
// to the printer port, the folder's LPT1 entry.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/machine.h"

// What the screen says while the printer is waited for: called with true
// once the printer has taken nothing for a moment (ESC gives it up from
// then on), with false when it takes bytes again or the wait is over.
using PrinterWait = std::function<void(bool waiting)>;

class PrintChannel {
 public:
  explicit PrintChannel(platform::Machine& machine) : machine_(machine) {}
  PrintChannel(const PrintChannel&) = delete;
  PrintChannel& operator=(const PrintChannel&) = delete;

  // Opens a job named after the time now, unless one is open.
  void open();
  bool isOpen() const { return open_; }
  // A text line longer than this is ended by the channel after this many
  // characters and continued on the next line; 0 never breaks.
  void setWidth(int characters) { width_ = characters; }

  // Control bytes, as they are: they are no characters of a line.
  void send(std::string_view bytes);
  // Characters of the current line; a byte below 32 or 127 is printed as a
  // blank, never as a code.
  void text(std::string_view characters);
  // CR LF.
  void endLine();

  // What the open job holds so far.
  const std::string& bytes() const { return bytes_; }

  // Sends the printer port what it has not had yet, so that the sheet is
  // out before the user is asked for the next one. A printer that fails,
  // takes nothing for 30 seconds or is given up with ESC gets nothing more;
  // that is told when the job closes, after the job file is written.
  void toPrinter(const PrinterWait& wait = {});

  // Ends the job. Nothing when the job had not a single byte. The printer
  // port has had only the sheets sent before a new one was asked for: the
  // rest goes to it with feedPrinter(), once the job file is safe, so that a
  // printer that stalls cannot keep the printout from the disk.
  struct Finished {
    std::string stamp;  // yyyy-mm-dd_hhmmss of its first print start
    std::string bytes;
    size_t sentToPrinter = 0;
    std::error_code printerError;  // the port failed somewhere on the way
  };
  std::optional<Finished> finish();
  // Sends the printer port what it has not had of the job, waiting for a
  // busy printer as toPrinter() does. A printer that failed before gets
  // nothing more.
  void feedPrinter(Finished& job, const PrinterWait& wait = {});

  // finish(), keepJob() and feedPrinter() in one, for callers that tell
  // failures themselves: the file written, empty when none.
  std::string close();

 private:
  platform::Machine& machine_;
  bool open_ = false;
  std::string stamp_;
  std::string bytes_;
  size_t sentToPort_ = 0;
  std::error_code portError_;
  int width_ = 0;
  int column_ = 0;
};

// The job's file DRUCK/<stamp>.PRN in the data folder, the folder made when
// missing, a name already there getting a suffix; written whole or not at
// all. `file` is the name written.
[[nodiscard]] std::error_code keepJob(const PrintChannel::Finished& job, std::string& file);
