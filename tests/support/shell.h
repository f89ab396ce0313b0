#pragma once
// Running another program from a test: its arguments quoted for the shell,
// and what it writes to its standard output and its exit status.
#include <string>

// The text as one shell word, whatever it holds.
std::string shellQuoted(const std::string& text);
// What the command writes to its standard output, and how it ended: its
// exit status, or -1 when it could not run or was killed by a signal.
struct CommandRun {
  int status = -1;
  std::string out;
};
CommandRun runCommand(const std::string& command);
// Its standard output alone; empty when it cannot run.
std::string commandOutput(const std::string& command);
