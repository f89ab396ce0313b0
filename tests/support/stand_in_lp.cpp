/*
 * Puts a script named lp, or an empty folder, where the real lp would be found, by changing PATH
 * for this process and the programs it starts. The constructors keep the old PATH and the
 * destructors put it back, so objects that overlap must go in the reverse order of their making.
 */
#include "support/stand_in_lp.h"

#include <cstdlib>
#include <fstream>

#include "support/shell.h"

namespace fs = std::filesystem;

namespace {

// PATH as it is; nothing when it is not set.
std::optional<std::string> currentPath() {
  const char* path = std::getenv("PATH");
  return path ? std::optional<std::string>(path) : std::nullopt;
}

void restorePath(const std::optional<std::string>& path) {
  if (path)
    ::setenv("PATH", path->c_str(), 1);
  else
    ::unsetenv("PATH");
}

}  // namespace

StandInLp::StandInLp(const std::string& then) : oldPath_(currentPath()) {
  const std::string log = shellQuoted((dir() / "calls").string());
  std::ofstream script(dir() / "lp");
  script << "#!/bin/sh\n"
         << "line=''\nlast=''\n"
         << "for a in \"$@\"; do line=\"$line[$a]\"; last=\"$a\"; done\n"
         << "if [ -f \"$last\" ]; then head=$(head -c 5 -- \"$last\"); else head=-; fi\n"
         << "printf '%s %s\\n' \"$line\" \"$head\" >> " << log << "\n"
         << then << "\n";
  // Closed before anything runs it: the text must be written out, and Linux refuses to execute a
  // file that is still open for writing.
  script.close();
  fs::permissions(dir() / "lp", fs::perms::owner_all);
  ::setenv("PATH", (dir().string() + ":" + oldPath_.value_or("/usr/bin:/bin")).c_str(), 1);
}

StandInLp::~StandInLp() { restorePath(oldPath_); }

std::vector<std::string> StandInLp::calls() const {
  std::vector<std::string> lines;
  // Without a call there is no log file, and the list stays empty.
  std::ifstream in(dir() / "calls");
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

NoLpOnPath::NoLpOnPath() : oldPath_(currentPath()) { ::setenv("PATH", folder_.path().c_str(), 1); }

NoLpOnPath::~NoLpOnPath() { restorePath(oldPath_); }
