#pragma once
// A machine without a terminal: keys come from a script, time moves only
// when the program pauses or the script says so, sounds and printer bytes
// are recorded, and the drive can be made not ready.
#include <deque>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/machine.h"

namespace platform {

// Thrown by waitKey when the script has no key left: it unwinds the program.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("key script exhausted") {}
};

// One step of a key script: a key string, or a number of timer ticks that
// pass with no key pressed. waitKey lets them pass at once; pause() uses them
// up as its time passes, and pollKey finds no key while any are left.
struct Ticks {
  int count = 0;
};
using ScriptStep = std::variant<std::string, Ticks>;

class HeadlessMachine : public Machine {
 public:
  std::deque<ScriptStep> script;
  DateTime clock{1989, 6, 15, 13, 5, 9};
  long elapsedMs = 0;               // virtual time spent in pauses
  std::vector<std::string> sounds;  // "beep" or "tune:<hz>/<ms>,..."
  // The printer port: its status byte and the bytes it was sent; with
  // lpt1Entry set, the data folder's LPT1 entry, as on the terminal.
  std::string printed;
  std::uint8_t printerStatusByte = 0x90;
  bool lpt1Entry = false;
  std::optional<bool> readableOverride, writableOverride;
  // The next this many write tests fail, as if the disk were out; then the
  // drive behaves as set above. A drive made not writable this way is one
  // that is not there; a folder that refuses to be written is the real
  // test's, failed through the disk seam (DiskStep::driveTest).
  int writeFailures = 0;
  int readTests = 0, writeTests = 0;
  // Keys asked for with waitKey or found by pollKey, for tests that count them.
  int keysTaken = 0;
  // The screen as a terminal would last have shown it: taken whenever the
  // program waits for a key or presents the screen.
  Video shown;
  // The system account's name, as accountName() gives it.
  std::string account = "Hans Muster";

  std::optional<std::string> pollKey() override;
  std::string waitKey() override;
  void pause(int milliseconds) override;
  void present() override { shown = video; }
  DateTime now() override { return clock; }
  void beep() override { sounds.push_back("beep"); }
  void playTune(const std::vector<Note>& notes) override;
  std::uint8_t printerStatus() override { return lpt1Entry ? Machine::printerStatus() : printerStatusByte; }
  std::error_code printerWrite(std::string_view bytes, size_t& taken) override;
  std::error_code printerRelease() override { return lpt1Entry ? Machine::printerRelease() : std::error_code(); }
  std::string accountName() override { return account; }
  bool driveReadyForReading() override;
  std::error_code driveWriteTest() override;

  // Deliver timer ticks by hand.
  void ticks(int n);

 private:
  void runPendingTicks();
  double tickBudgetMs_ = 0;
};

}  // namespace platform
