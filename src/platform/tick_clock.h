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

  // When the tick `ahead` ticks after the last delivered one falls due.
  Clock::time_point dueAt(long ahead) const {
    const auto at = std::chrono::duration<double>(static_cast<double>(delivered_ + ahead) * TickSeconds);
    // A microsecond late, so that due() then surely counts it.
    return start_ + std::chrono::ceil<Clock::duration>(at) + std::chrono::microseconds(1);
  }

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
