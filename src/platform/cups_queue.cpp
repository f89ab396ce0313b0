/*
 * Runs lp as a child process with its output going into two pipes, and turns the way it ended into
 * an LpAnswer. submitToLp builds the arguments, starts the child through Spawn and then loops in
 * short steps: wait on the pipes, empty them, ask whether the child has ended, check the time
 * limit, call the caller's callback. Standard output yields the job id, error output the reason
 * for a failure. The pipes have to be emptied while lp runs, since a writer blocks on a full one.
 */
#include "platform/cups_queue.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <string_view>
#include <vector>

#include "platform/fatal.h"

extern char** environ;

namespace platform {

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// The longest one poll() waits, and so roughly how often the deadline is checked and the callback
// runs. With both pipes closed poll() has nothing to watch and simply sleeps this long.
constexpr int StepMs = 20;
// More than this of lp's chatter is of no use to anyone.
constexpr size_t KeptOutput = 4096;

struct Pipe {
  int fd[2] = {-1, -1};
  // Close-on-exec keeps these descriptors out of the child; the copies that dup2 makes as its
  // standard output and error do not carry the flag.
  bool make() { return ::pipe2(fd, O_CLOEXEC) == 0; }
  void closeEnd(int end) {
    if (fd[end] >= 0) ::close(fd[end]);
    // Marked closed, so that the destructor does not close the number again after it may have been
    // given to another file.
    fd[end] = -1;
  }
  ~Pipe() {
    closeEnd(0);
    closeEnd(1);
  }
};

// What is there to read now, without waiting; false once the writer is gone.
bool drain(int fd, std::string& into) {
  char buffer[512];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      // Past the limit the bytes are still read but dropped, so that lp never blocks on a full
      // pipe. The check comes before the append: 4095 bytes held plus a full buffer of 512 gives
      // 4607.
      if (into.size() < KeptOutput) into.append(buffer, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // An empty pipe whose writer is still there gives EAGAIN, hence true; a read of 0 bytes or a
    // real error gives false.
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
}

// The first line that is not blank, trimmed: for "\n  lp: x\r\n" the empty line is skipped, the \r
// becomes a blank and "lp: x" is returned. Empty when there is no such line.
std::string firstLine(const std::string& text) {
  size_t from = 0;
  while (from < text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(from, end - from);
    // Control characters from another program never reach the screen as codes.
    for (char& c : line)
      if (static_cast<unsigned char>(c) < 32 || c == '\x7f') c = ' ';
    const size_t first = line.find_first_not_of(' ');
    if (first != std::string::npos) return line.substr(first, line.find_last_not_of(' ') - first + 1);
    from = end + 1;
  }
  return {};
}

// 30000 ms gives "30 Sekunden", 1500 ms is no whole number of seconds and gives "1500
// Millisekunden".
std::string secondsOf(milliseconds limit) {
  if (limit.count() % 1000 == 0) return std::to_string(limit.count() / 1000) + " Sekunden";
  return std::to_string(limit.count()) + " Millisekunden";
}

class Spawn {
 public:
  Spawn() {
    ::posix_spawn_file_actions_init(&actions_);
    ::posix_spawnattr_init(&attr_);
  }
  ~Spawn() {
    ::posix_spawn_file_actions_destroy(&actions_);
    ::posix_spawnattr_destroy(&attr_);
  }
  Spawn(const Spawn&) = delete;
  Spawn& operator=(const Spawn&) = delete;

  // lp reads nothing of ours and writes only into the two pipes: the
  // terminal is the program's. It runs in a process group of its own, so
  // that a hung one is killed with what it started, and with the signals as
  // a fresh program has them.
  int start(const std::vector<std::string>& args, int out, int err, pid_t& pid) {
    ::posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions_, out, STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions_, err, STDERR_FILENO);
    // A blocked signal mask and ignored signals would otherwise be inherited through exec.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (const int s : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD, SIGWINCH, SIGTSTP, SIGTTIN, SIGTTOU})
      sigaddset(&defaults, s);
    ::posix_spawnattr_setsigmask(&attr_, &none);
    ::posix_spawnattr_setsigdefault(&attr_, &defaults);
    ::posix_spawnattr_setpgroup(&attr_, 0);
    ::posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    // The pointers lead into the strings of args, which must live until the spawn call returns;
    // the list has to end with a null pointer.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Returns the error number itself, 0 on success, and looks lp up in PATH.
    return ::posix_spawnp(&pid, argv[0], &actions_, &attr_, argv.data(), environ);
  }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attr_;
};

std::vector<std::string> argumentsOf(const LpRequest& r) {
  std::vector<std::string> args{"lp"};
  if (r.queue) args.insert(args.end(), {"-d", *r.queue});
  if (!r.title.empty()) args.insert(args.end(), {"-t", r.title});
  // After "--" a file name that begins with a dash is not taken for an option.
  args.insert(args.end(), {"--", r.file});
  return args;
}

}  // namespace

std::string lpJobId(const std::string& output) {
  size_t at = 0;
  while (at < output.size()) {
    while (at < output.size() && std::isspace(static_cast<unsigned char>(output[at]))) ++at;
    size_t end = at;
    while (end < output.size() && !std::isspace(static_cast<unsigned char>(output[end]))) ++end;
    const std::string_view word(output.data() + at, end - at);
    const size_t dash = word.rfind('-');
    // Needs a name before the last dash and only digits after it: "Buero-Nord-42" passes, "-42"
    // and "file-" do not.
    if (dash != std::string_view::npos && dash > 0 && dash + 1 < word.size() &&
        word.find_first_not_of("0123456789", dash + 1) == std::string_view::npos)
      return std::string(word);
    at = end;
  }
  return {};
}

LpAnswer submitToLp(const LpRequest& request, milliseconds limit, const std::function<void()>& waiting) {
  LpAnswer answer;
  Pipe out, err;
  if (!out.make() || !err.make()) {
    answer.failure = "lp kann nicht gestartet werden: " + germanReason({errno, std::generic_category()});
    return answer;
  }
  pid_t pid = -1;
  const int spawned = Spawn().start(argumentsOf(request), out.fd[1], err.fd[1], pid);
  // The parent's copies of the writing ends must go, or the pipes would never report their end.
  out.closeEnd(1);
  err.closeEnd(1);
  if (spawned != 0) {
    answer.failure = spawned == ENOENT
                         ? std::string("lp nicht gefunden")
                         : "lp kann nicht gestartet werden: " + germanReason({spawned, std::generic_category()});
    return answer;
  }
  ::fcntl(out.fd[0], F_SETFL, O_NONBLOCK);
  ::fcntl(err.fd[0], F_SETFL, O_NONBLOCK);

  std::string said, complained;
  const auto deadline = steady_clock::now() + limit;
  int status = 0;
  bool ended = false, killed = false;
  // A pipe lp has closed is watched no more: poll() would find it readable
  // at once, every time, and the wait would spin until lp ends.
  bool outOpen = true, errOpen = true;
  for (;;) {
    pollfd watched[2] = {{outOpen ? out.fd[0] : -1, POLLIN, 0}, {errOpen ? err.fd[0] : -1, POLLIN, 0}};
    ::poll(watched, 2, StepMs);
    outOpen = outOpen && drain(out.fd[0], said);
    errOpen = errOpen && drain(err.fd[0], complained);
    // Asks without waiting. An error other than EINTR means there is no child left to ask about,
    // and ends the loop too.
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid || (done < 0 && errno != EINTR)) {
      ended = done == pid;
      break;
    }
    if (steady_clock::now() >= deadline) {
      ::kill(-pid, SIGKILL);
      ::kill(pid, SIGKILL);
      // Collects the killed child, so that no zombie stays behind.
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      killed = true;
      break;
    }
    if (waiting) waiting();
  }
  // What an ended lp wrote just before it went.
  drain(out.fd[0], said);
  drain(err.fd[0], complained);

  // Tested first, because the status of a killed lp would otherwise be reported as an end by
  // signal.
  if (killed) {
    answer.failure = "lp hat in " + secondsOf(limit) + " nicht geantwortet und wurde abgebrochen";
  } else if (!ended) {
    answer.failure = "lp ist verschwunden: " + germanReason({errno, std::generic_category()});
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    answer.accepted = true;
    // Stays empty if the first line names no job; the printout counts as accepted all the same.
    answer.jobId = lpJobId(firstLine(said));
  } else if (const std::string reason = firstLine(complained); !reason.empty()) {
    answer.failure = reason;
  } else if (WIFEXITED(status)) {
    answer.failure = "lp endete mit dem Status " + std::to_string(WEXITSTATUS(status));
  } else {
    answer.failure = "lp wurde durch das Signal " + std::to_string(WTERMSIG(status)) + " beendet";
  }
  return answer;
}

}  // namespace platform
