#pragma once
// The seams between the program and the machine it runs on: text screen,
// keyboard, time of day and timer tick, speaker, printer port and drive.
// The real machine sits on the terminal; the headless one serves the tests.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/printer_device.h"
#include "platform/video.h"

namespace platform {

struct DateTime {
  int year = 1989, month = 1, day = 1;  // year with four digits
  int hour = 0, minute = 0, second = 0;
};

struct Note {
  int hertz;
  int milliseconds;
};

class Machine {
 public:
  virtual ~Machine() = default;

  Video video;

  // Keyboard. Both show the current screen first; while they wait, the
  // timer keeps ticking.
  virtual std::optional<std::string> pollKey() = 0;
  virtual std::string waitKey() = 0;
  // Waits the given time with the timer ticking.
  virtual void pause(int milliseconds) = 0;
  // Shows the current screen now, without waiting: what is drawn last before
  // the program ends must reach the terminal before it is restored.
  virtual void present() = 0;

  // System date and time of day.
  virtual DateTime now() = 0;

  // Called about 18.2 times a second (every tick of the PC timer).
  // `ticksToChange`, where given, says in how many ticks from now the
  // handler next changes the screen (negative: not while nothing else
  // happens): a waiting terminal sleeps until then instead of waking for
  // every tick. The ticks in between are delivered all the same.
  void onTick(std::function<void()> handler, std::function<long()> ticksToChange = {}) {
    tickHandler_ = std::move(handler);
    ticksToChange_ = std::move(ticksToChange);
  }

  // Speaker.
  virtual void beep() = 0;
  virtual void playTune(const std::vector<Note>& notes) = 0;

  // First parallel printer port: the data folder's LPT1 entry, if any. The
  // status byte reads 90 hexadecimal when the printer is ready. A write
  // never waits: the printer takes what it can now, `taken` of the bytes,
  // none while it is busy; the error is the system's reason, or that LPT1
  // is no printer. The port opened by a write stays open until released.
  virtual std::uint8_t printerStatus();
  virtual std::error_code printerWrite(std::string_view bytes, size_t& taken);
  virtual std::error_code printerRelease();

  // The full name of the user's system account (UTF-8), for the header
  // when the data folder does not name the user.
  virtual std::string accountName();

  // Current drive: the current directory.
  virtual char currentDrive() { return 'C'; }
  virtual bool driveReadyForReading();
  // Nothing when a file can be created in the current folder and deleted
  // again; otherwise the system's reason (see platform::driveNotThere).
  virtual std::error_code driveWriteTest();

 protected:
  void tick() {
    if (tickHandler_) tickHandler_();
  }
  long ticksToChange() const { return ticksToChange_ ? ticksToChange_() : tickHandler_ ? 1 : -1; }

 private:
  std::function<void()> tickHandler_;
  std::function<long()> ticksToChange_;
  PrinterPort port_;
};

// 18.2 ticks a second: one tick every 65536 / 1193182 seconds.
constexpr double TickSeconds = 65536.0 / 1193182.0;

}  // namespace platform
