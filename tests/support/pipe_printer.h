#pragma once
// An LPT1 that is a pipe in the rig's data folder, with the test as the
// printer at its other end: it reads what was sent only when asked, so in
// between the pipe fills up as a stalled spooler's would.
#include <string>

class Rig;

class PipePrinter {
 public:
  explicit PipePrinter(const Rig& rig, const char* name = "LPT1");
  ~PipePrinter();
  PipePrinter(const PipePrinter&) = delete;
  PipePrinter& operator=(const PipePrinter&) = delete;

  // Everything the printer has been sent so far.
  const std::string& taken();
  // How many bytes the pipe holds before the printer is busy.
  size_t room() const;
  // Lets the pipe hold this many bytes (as far as the system allows), for a
  // printer that is read only now and then but should never be busy.
  void widen(size_t bytes);
  // The printer is switched off: the pipe has no reader any more.
  void leave();

 private:
  int reader_ = -1;
  std::string taken_;
};
