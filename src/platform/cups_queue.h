#pragma once
// Handing a printout to a CUPS queue: the system's `lp` is run on the PDF of
// the job, directly and never through a shell, so a queue or file name is
// one argument whatever it holds. It gets a time limit: a spooler that
// hangs must not hold the program.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace platform {

inline constexpr std::chrono::milliseconds LpTimeLimit{30000};

struct LpRequest {
  std::optional<std::string> queue;  // nullopt: the system's default queue
  std::string file;                  // the PDF
  std::string title;                 // the job's title in the queue
};

struct LpAnswer {
  bool accepted = false;
  std::string jobId;    // "Buero-42", as lp tells it; may be empty
  std::string failure;  // why not, one line of German (UTF-8), lp's own words where it gave any
};

// Runs `lp [-d QUEUE] [-t TITLE] -- FILE` and waits for it, calling
// `waiting` between short steps (the clock, the screen). An lp still running
// after `limit` is killed, with whatever it started.
LpAnswer submitToLp(const LpRequest& request, std::chrono::milliseconds limit = LpTimeLimit,
                    const std::function<void()>& waiting = {});

// The request id in what lp wrote: the first word of the form NAME-NUMBER
// ("request id is Buero-42 (1 file(s))", also in lp's other languages).
std::string lpJobId(const std::string& output);

}  // namespace platform
