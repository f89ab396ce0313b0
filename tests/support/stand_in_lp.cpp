#include "support/stand_in_lp.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/shell.h"

namespace fs = std::filesystem;

namespace {

fs::path freshFolder(const char* what) {
  std::string pattern = (fs::temp_directory_path() / (std::string(what) + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp " + pattern);
  return pattern;
}

}  // namespace

StandInLp::StandInLp(const std::string& then) : dir_(freshFolder("zelvan-lp")) {
  const std::string log = shellQuoted((dir_ / "calls").string());
  std::ofstream script(dir_ / "lp");
  script << "#!/bin/sh\n"
         << "line=''\nlast=''\n"
         << "for a in \"$@\"; do line=\"$line[$a]\"; last=\"$a\"; done\n"
         << "if [ -f \"$last\" ]; then head=$(head -c 5 -- \"$last\"); else head=-; fi\n"
         << "printf '%s %s\\n' \"$line\" \"$head\" >> " << log << "\n"
         << then << "\n";
  script.close();
  fs::permissions(dir_ / "lp", fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  hadPath_ = path != nullptr;
  oldPath_ = path ? path : "";
  ::setenv("PATH", (dir_.string() + ":" + (hadPath_ ? oldPath_ : std::string("/usr/bin:/bin"))).c_str(), 1);
}

StandInLp::~StandInLp() {
  if (hadPath_)
    ::setenv("PATH", oldPath_.c_str(), 1);
  else
    ::unsetenv("PATH");
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

std::vector<std::string> StandInLp::calls() const {
  std::vector<std::string> lines;
  std::ifstream in(dir_ / "calls");
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

NoLpOnPath::NoLpOnPath() : dir_(freshFolder("zelvan-nolp")) {
  const char* path = std::getenv("PATH");
  oldPath_ = path ? path : "";
  ::setenv("PATH", dir_.c_str(), 1);
}

NoLpOnPath::~NoLpOnPath() {
  ::setenv("PATH", oldPath_.c_str(), 1);
  std::error_code ec;
  fs::remove_all(dir_, ec);
}
