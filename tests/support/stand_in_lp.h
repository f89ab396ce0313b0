#pragma once
// A stand-in for CUPS's lp: a shell script named lp in a folder of its own
// put first on PATH while the test runs. Each call appends one line to its
// log: every argument in brackets, then the first bytes of the last
// argument's file (or "-" without one), so a test sees what was handed
// over and that the file was there at that moment.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_folder.h"

class StandInLp {
 public:
  // `then` is shell text run after the call is logged: what lp answers.
  explicit StandInLp(const std::string& then = "echo 'request id is Buero-42 (1 file(s))'");
  ~StandInLp();
  StandInLp(const StandInLp&) = delete;
  StandInLp& operator=(const StandInLp&) = delete;

  // One line per call, in order.
  std::vector<std::string> calls() const;
  const std::filesystem::path& dir() const { return folder_.path(); }

 private:
  TempFolder folder_{"zelvan-lp"};
  std::optional<std::string> oldPath_;
};

// PATH without any lp while the test runs: a folder holding nothing.
class NoLpOnPath {
 public:
  NoLpOnPath();
  ~NoLpOnPath();
  NoLpOnPath(const NoLpOnPath&) = delete;
  NoLpOnPath& operator=(const NoLpOnPath&) = delete;

 private:
  TempFolder folder_{"zelvan-nolp"};
  std::optional<std::string> oldPath_;
};
