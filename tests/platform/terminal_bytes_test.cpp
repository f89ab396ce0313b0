// What the terminal is sent and how often the program wakes, on the real
// terminal backend in a pseudo-terminal, with sixteen colours and with eight.
#include "support/terminal_bytes.h"

#include <gtest/gtest.h>

TEST(TerminalBytes, UpdatesCostLittleAndWaitsSleep) {
  for (const char* term : {"xterm-256color", "screen"}) {
    SCOPED_TRACE(term);
    const TerminalBytes b = measureTerminalBytes(term, 1.5);
    ASSERT_EQ(b.failure, "");
    // The character, now and then a colour or a cursor move.
    EXPECT_LE(b.perTypedKey, 10);
    // The cells, and per changed row a cursor move and the colours, and the
    // cursor put back.
    EXPECT_LE(b.perMenuMove, b.menuMoveCellBytes + 2 * 16 + 8);
    // 11 characters of the clock each second.
    EXPECT_LE(b.perIdleSecond, 20);
    EXPECT_LE(b.wakeUpsPerIdleSecond, 2);
    // Two changes per blink of 240 ms and the clock: about 9.
    EXPECT_LE(b.wakeUpsPerBlinkSecond, 20);
  }
}
