/*
 * Makes a named pipe and holds its reading end, so that a test decides when the printer takes
 * bytes and when it goes away.
 */
#include "support/pipe_printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

#include "support/rig.h"

PipePrinter::PipePrinter(const Rig& rig, const char* name) {
  const std::string path = (rig.dir() / name).string();
  if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo " + path);
  // Without O_NONBLOCK the open would wait for a writer, and taken() would hang on an empty pipe.
  reader_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (reader_ < 0) throw std::runtime_error("open " + path);
}

PipePrinter::~PipePrinter() { leave(); }

const std::string& PipePrinter::taken() {
  char buf[4096];
  if (reader_ >= 0)
    for (ssize_t n; (n = ::read(reader_, buf, sizeof buf)) > 0;) taken_.append(buf, static_cast<size_t>(n));
  return taken_;
}

size_t PipePrinter::room() const { return static_cast<size_t>(::fcntl(reader_, F_GETPIPE_SZ)); }

void PipePrinter::widen(size_t bytes) { ::fcntl(reader_, F_SETPIPE_SZ, static_cast<int>(bytes)); }

void PipePrinter::leave() {
  if (reader_ >= 0) ::close(reader_);
  // Marks the end as closed, so the destructor can call leave() again without closing another
  // file's descriptor.
  reader_ = -1;
}
