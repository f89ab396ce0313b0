/*
 * Checks the tick counter with times handed in by the tests, so nothing sleeps. The due call
 * returns the ticks since those already delivered and remembers them, and dueAt tells when a given
 * number of further ticks will have fallen due.
 */
#include "platform/tick_clock.h"

#include <gtest/gtest.h>

namespace {

using platform::TickClock;
using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::seconds;

const TickClock::Clock::time_point Start{};

TEST(TickClock, EighteenPointTwoTicksASecond) {
  const struct {
    TickClock::Clock::duration after;
    long ticks;
  } cases[] = {
      {milliseconds(0), 0}, {milliseconds(54), 0}, {milliseconds(55), 1},
      {seconds(1), 18},     {seconds(10), 182},    {seconds(3600), 65543},
  };
  // A tick lasts about 54.9 ms, so 54 ms gives none and 55 ms one. Each case needs its own clock,
  // as due uses up what it returns.
  for (const auto& c : cases) {
    TickClock clock(Start);
    EXPECT_EQ(clock.due(Start + c.after), c.ticks)
        << std::chrono::duration_cast<milliseconds>(c.after).count() << " ms";
  }
}

// However finely the waiting loops slice their time, the clock does not fall behind.
TEST(TickClock, SmallStepsLoseNoTime) {
  TickClock clock(Start);
  long total = 0;
  for (int ms = 1; ms <= 60000; ++ms) total += clock.due(Start + milliseconds(ms));
  EXPECT_EQ(total, 1092);  // 60 s x 18.2065
}

TEST(TickClock, TicksAreDeliveredOnceAndNeverTakenBack) {
  TickClock clock(Start);
  EXPECT_EQ(clock.due(Start + seconds(2)), 36);
  EXPECT_EQ(clock.due(Start + seconds(2)), 0);
  EXPECT_EQ(clock.due(Start + seconds(1)), 0);
  EXPECT_EQ(clock.due(Start - seconds(1)), 0);
  // 2.06 s x 18.2065 is 37.5, so 37 ticks less the 36 delivered; the earlier times asked in
  // between changed nothing.
  EXPECT_EQ(clock.due(Start + seconds(2) + milliseconds(60)), 1);
  EXPECT_EQ(clock.due(Start + microseconds(2'000'100)), 0);
}

// A wait that sleeps until dueAt wakes to find exactly the ticks it waited for.
TEST(TickClock, DueAtIsWhenTheTicksFallDue) {
  TickClock clock(Start);
  EXPECT_EQ(clock.due(Start + milliseconds(100)), 1);
  for (long ahead : {1L, 17L, 18L, 1000L}) {
    // The copy keeps the original at one tick delivered for the next distance.
    TickClock copy = clock;
    const auto at = clock.dueAt(ahead);
    EXPECT_EQ(copy.due(at - microseconds(2)), ahead - 1) << ahead;
    EXPECT_EQ(copy.due(at), 1) << ahead;
  }
}

}  // namespace
