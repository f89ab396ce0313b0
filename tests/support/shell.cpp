/*
 * Runs a shell command through popen and reads all its output before pclose hands over the exit
 * status.
 */
#include "support/shell.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

std::string shellQuoted(const std::string& text) {
  std::string out = "'";
  // Nothing can be escaped inside single quotes, so a quote closes the word, adds an escaped one
  // and opens it again: it's becomes 'it'\''s'.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

CommandRun runCommand(const std::string& command) {
  CommandRun run;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    std::array<char, 65536> buf{};
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) run.out.append(buf.data(), n);
    const int wait = ::pclose(p);
    run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
  }
  return run;
}

std::string commandOutput(const std::string& command) { return runCommand(command).out; }
