#pragma once
// Counts the PC timer's ticks on a steady clock. Ticks are counted from the
// start, not from the last call, so however often or seldom the program asks,
// no fraction of a tick is lost and the header clock keeps time.
#include <chrono>

#include "platform/machine.h"

namespace platform {

class TickClock {
 public:
  using Clock = std::chrono::steady_clock;

  explicit TickClock(Clock::time_point start = Clock::now()) : start_(start) {}

  // The ticks that fell due since the last call.
  long due(Clock::time_point now) {
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const long total = seconds <= 0 ? 0 : static_cast<long>(seconds / TickSeconds);
    if (total <= delivered_) return 0;
    const long fresh = total - delivered_;
    delivered_ = total;
    return fresh;
  }

 private:
  Clock::time_point start_;
  long delivered_ = 0;
};

}  // namespace platform
