#include "support/stand_in_lp.h"

#include <cstdlib>
#include <fstream>

#include "support/shell.h"

namespace fs = std::filesystem;

StandInLp::StandInLp(const std::string& then) {
  const std::string log = shellQuoted((dir() / "calls").string());
  std::ofstream script(dir() / "lp");
  script << "#!/bin/sh\n"
         << "line=''\nlast=''\n"
         << "for a in \"$@\"; do line=\"$line[$a]\"; last=\"$a\"; done\n"
         << "if [ -f \"$last\" ]; then head=$(head -c 5 -- \"$last\"); else head=-; fi\n"
         << "printf '%s %s\\n' \"$line\" \"$head\" >> " << log << "\n"
         << then << "\n";
  script.close();
  fs::permissions(dir() / "lp", fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  hadPath_ = path != nullptr;
  oldPath_ = path ? path : "";
  ::setenv("PATH", (dir().string() + ":" + (hadPath_ ? oldPath_ : std::string("/usr/bin:/bin"))).c_str(), 1);
}

StandInLp::~StandInLp() {
  if (hadPath_)
    ::setenv("PATH", oldPath_.c_str(), 1);
  else
    ::unsetenv("PATH");
}

std::vector<std::string> StandInLp::calls() const {
  std::vector<std::string> lines;
  std::ifstream in(dir() / "calls");
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

NoLpOnPath::NoLpOnPath() {
  const char* path = std::getenv("PATH");
  oldPath_ = path ? path : "";
  ::setenv("PATH", folder_.path().c_str(), 1);
}

NoLpOnPath::~NoLpOnPath() { ::setenv("PATH", oldPath_.c_str(), 1); }
