#include "platform/console_sound.h"

#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace platform {

namespace {

// The PC timer's input clock, which the console's tone ioctl divides.
constexpr long TimerHertz = 1193182;

void writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a lost note is not worth ending the program for
    done += static_cast<size_t>(n);
  }
}

}  // namespace

ConsoleSound::ConsoleSound(int fd) : fd_(fd) {
  char type = 0;
  // Only a virtual console answers the keyboard-type question.
  console_ = ::ioctl(fd_, KDGKBTYPE, &type) == 0;
}

ConsoleSound::~ConsoleSound() {
  if (bellChanged_) writeAll(fd_, "\x1b[10]\x1b[11]");
}

void ConsoleSound::startNote(int hertz, int milliseconds) {
  if (!console_ || hertz <= 0 || milliseconds <= 0) return;
  if (!useBellSequences_) {
    unsigned long arg = (static_cast<unsigned long>(milliseconds & 0xFFFF) << 16) |
                        static_cast<unsigned long>((TimerHertz / hertz) & 0xFFFF);
    if (::ioctl(fd_, KDMKTONE, arg) == 0) return;
    useBellSequences_ = true;
  }
  writeAll(fd_, "\x1b[10;" + std::to_string(hertz) + "]\x1b[11;" + std::to_string(milliseconds) + "]\a");
  bellChanged_ = true;
}

}  // namespace platform
