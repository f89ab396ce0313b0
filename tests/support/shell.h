#pragma once
// Running another program from a test: its arguments quoted for the shell,
// and what it writes to its standard output.
#include <string>

// The text as one shell word, whatever it holds.
std::string shellQuoted(const std::string& text);
// What the command writes to its standard output; empty when it cannot run.
std::string commandOutput(const std::string& command);
