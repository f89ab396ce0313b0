#pragma once
// The terminal backend on a pseudo-terminal of 80 x 25: a child process
// shows a form screen through the real terminal machine, the parent types
// into it and counts what the terminal is sent, and how often the child
// wakes while it waits.
#include <string>

struct TerminalBytes {
  double perTypedKey = 0;  // a letter typed into a field of its own colour
  double perMenuMove = 0;  // the menu bar one line down
  int menuMoveCellBytes = 0;  // the changed cells of a menu move, as UTF-8
  double perIdleSecond = 0;     // the header clock ticking, nothing typed
  double wakeUpsPerIdleSecond = 0;
  double wakeUpsPerBlinkSecond = 0;  // a prompt blinking while it waits for a key
  double idleCpuPercent = 0;
  std::string failure;  // why the run could not be measured, if it could not
};

// term: the TERM the child runs with (its terminfo entry must be there).
// idleSeconds: how long the clock and the blinking prompt are watched.
TerminalBytes measureTerminalBytes(const std::string& term, double idleSeconds);
