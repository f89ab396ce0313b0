// What the terminal backend sends for a typed character, a menu move and a
// second of the header clock, and how often it wakes while it waits: the
// real backend on a pseudo-terminal, with sixteen colours and with eight.
#include <benchmark/benchmark.h>

#include "support/terminal_bytes.h"

namespace {

void terminalBytes(benchmark::State& state, const char* term) {
  TerminalBytes b;
  for (auto _ : state) b = measureTerminalBytes(term, 3.0);
  if (!b.failure.empty()) {
    state.SkipWithError(b.failure.c_str());
    return;
  }
  state.counters["bytes_per_typed_key"] = b.perTypedKey;
  state.counters["bytes_per_menu_move"] = b.perMenuMove;
  state.counters["menu_move_cell_bytes"] = b.menuMoveCellBytes;
  state.counters["bytes_per_idle_second"] = b.perIdleSecond;
  state.counters["wakeups_per_idle_second"] = b.wakeUpsPerIdleSecond;
  state.counters["wakeups_per_blink_second"] = b.wakeUpsPerBlinkSecond;
  state.counters["idle_cpu_percent"] = b.idleCpuPercent;
}

BENCHMARK_CAPTURE(terminalBytes, sixteen_colours, "xterm-256color")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(terminalBytes, eight_colours, "screen")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
