/*
 * Plays a machine from a queue of script steps. waitKey delivers the tick steps at the front at
 * once and then takes its key through pollKey, while pause wears the same steps down one tick at a
 * time. Printer and drive calls answer from recorded state and overrides, or pass to Machine.
 */
#include "platform/headless.h"

namespace platform {

std::error_code HeadlessMachine::printerWrite(std::string_view bytes, size_t& taken) {
  if (lpt1Entry) return Machine::printerWrite(bytes, taken);
  printed += bytes;
  taken = bytes.size();
  return {};
}

void HeadlessMachine::ticks(int n) {
  for (int i = 0; i < n; ++i) tick();
}

void HeadlessMachine::runPendingTicks() {
  while (!script.empty() && std::holds_alternative<Ticks>(script.front())) {
    int n = std::get<Ticks>(script.front()).count;
    script.pop_front();
    ticks(n);
  }
}

std::optional<std::string> HeadlessMachine::pollKey() {
  present();
  // A pause can run the front step down to zero or below; such a step is spent and must not hide
  // the key behind it.
  while (!script.empty() && std::holds_alternative<Ticks>(script.front()) && std::get<Ticks>(script.front()).count <= 0)
    script.pop_front();
  if (script.empty()) throw ScriptExhausted();
  if (std::holds_alternative<Ticks>(script.front())) return std::nullopt;
  std::string k = std::get<std::string>(script.front());
  script.pop_front();
  ++keysTaken;
  return k;
}

std::string HeadlessMachine::waitKey() {
  runPendingTicks();
  // No tick step is in front now, so pollKey returns a key or throws.
  return *pollKey();
}

void HeadlessMachine::pause(int milliseconds) {
  elapsedMs += milliseconds;
  // The remainder carries over: at about 54.9 ms a tick, pause(100) gives one tick and keeps 45.1,
  // so pause(10) gives another.
  tickBudgetMs_ += milliseconds;
  const double perTick = TickSeconds * 1000.0;
  while (tickBudgetMs_ >= perTick) {
    tickBudgetMs_ -= perTick;
    ticks(1);
    if (!script.empty() && std::holds_alternative<Ticks>(script.front())) --std::get<Ticks>(script.front()).count;
  }
}

void HeadlessMachine::playTune(const std::vector<Note>& notes) {
  std::string s = "tune:";
  for (size_t i = 0; i < notes.size(); ++i) {
    if (i) s += ",";
    s += std::to_string(notes[i].hertz) + "/" + std::to_string(notes[i].milliseconds);
  }
  sounds.push_back(s);
}

bool HeadlessMachine::driveReadyForReading() {
  ++readTests;
  return readableOverride ? *readableOverride : Machine::driveReadyForReading();
}

std::error_code HeadlessMachine::driveWriteTest() {
  ++writeTests;
  const std::error_code notThere = std::make_error_code(std::errc::no_such_device);
  // Counted failures come before the override.
  if (writeFailures > 0) {
    --writeFailures;
    return notThere;
  }
  if (writableOverride) return *writableOverride ? std::error_code() : notThere;
  return Machine::driveWriteTest();
}

}  // namespace platform
