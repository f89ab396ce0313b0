#pragma once
// Notes of a given pitch and length on the Linux virtual console's speaker.
// Elsewhere (a terminal emulator, tmux, ssh) only the bell is available.
namespace platform {

class ConsoleSound {
 public:
  // fd: the terminal the program runs on.
  explicit ConsoleSound(int fd);
  ~ConsoleSound();
  ConsoleSound(const ConsoleSound&) = delete;
  ConsoleSound& operator=(const ConsoleSound&) = delete;

  bool available() const { return console_; }
  // Starts a note and returns at once; the console ends it after the given
  // time. A pitch of 0 is a rest.
  void startNote(int hertz, int milliseconds);

 private:
  int fd_;
  bool console_ = false;
  // Without the right to the tone ioctl the bell's pitch and length are set
  // by escape sequences instead, and put back to the defaults afterwards.
  bool useBellSequences_ = false;
  bool bellChanged_ = false;
};

}  // namespace platform
