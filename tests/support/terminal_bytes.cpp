/*
 * Forks a child onto a pseudo-terminal, where runScene draws a form and answers keys, while the
 * parent types at the other end and counts the bytes that come back. measureTerminalBytes goes
 * through its phases in a fixed order: first drawing, single keys, ticking clock, blinking prompt,
 * end. Between them it drains what is left over, so that this does not count in the next figure.
 * Wake-ups and processor time are running totals from /proc, read before and after a span and
 * subtracted.
 */
#include "support/terminal_bytes.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/fatal.h"
#include "platform/terminal.h"
#include "screen/screen_kit.h"
#include "util/cp437.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr int Blue = 0x17, Field = 0x1F, Bar = 0x70, Header = 0x30, Prompt = 0x1E;
// The menu lines take rows 8 to 15 and columns 10 to 49, inside a box from (7, 9) to (16, 50).
constexpr int MenuTop = 8, MenuLines = 8, MenuLeft = 10, MenuWidth = 40;
constexpr int FieldRow = 5, FieldCol = 20;

// The child: a form with a header, an input field and a menu, answering
// the parent's keys: letters are typed into the field, '2' and '8' move the
// menu bar, '!' starts the header clock, '?' blinks a prompt until the next
// key, '.' ends.
int runScene() {
  try {
    auto machine = platform::openTerminal();
    ScreenKit kit(*machine);
    kit.ClearScreen();
    kit.Recolour(1, 1, 25, 80, Blue);
    kit.PrintAt(1, 1, std::string(80, ' '), Header);
    kit.PrintAt(1, 2, "Reisekosten", Header);
    kit.PrintAt(FieldRow, 2, "Zweck der Reise:", Blue);
    kit.PrintAt(FieldRow, FieldCol, std::string(30, ' '), Field);
    kit.DrawBox(MenuTop - 1, MenuLeft - 1, MenuTop + MenuLines, MenuLeft + MenuWidth, 2, Blue);
    for (int i = 0; i < MenuLines; ++i)
      kit.PrintAt(MenuTop + i, MenuLeft, cp437(" " + std::to_string(i + 1) + "  Menüpunkt Nummer " + std::to_string(i + 1)),
                  Blue);
    int bar = 0, typed = 0;
    kit.Recolour(MenuTop, MenuLeft, MenuTop, MenuLeft + MenuWidth - 1, Bar);
    kit.SetCursor(FieldRow, FieldCol, true);
    for (;;) {
      const std::string k = machine->waitKey();
      if (k == ".") break;
      if (k == "!") {
        kit.Clock(1, 70, Header, 1);
      } else if (k == "?") {
        for (;;) {
          kit.PrintAt(24, 24, "Bitte eine Taste ...", Prompt);
          machine->pause(120);
          kit.PrintAt(24, 24, std::string(20, ' '), Blue);
          machine->pause(120);
          if (machine->pollKey()) break;
        }
        kit.SetCursor(FieldRow, FieldCol + typed, true);
      } else if (k == "2" || k == "8") {
        kit.Recolour(MenuTop + bar, MenuLeft, MenuTop + bar, MenuLeft + MenuWidth - 1, Blue);
        // Seven steps down on eight lines are one step up: from 0, '8' gives (0 + 7) % 8 = 7, the
        // last line.
        bar = (bar + (k == "2" ? 1 : MenuLines - 1)) % MenuLines;
        kit.Recolour(MenuTop + bar, MenuLeft, MenuTop + bar, MenuLeft + MenuWidth - 1, Bar);
      } else if (k.size() == 1 && k[0] >= 'a' && k[0] <= 'z') {
        kit.PrintAt(FieldRow, FieldCol + typed, k, Field);
        // After the 30th letter the next one goes to the first cell of the field again.
        typed = (typed + 1) % 30;
        kit.SetCursor(FieldRow, FieldCol + typed, true);
      }
    }
    return 0;
  } catch (const platform::Fatal& f) {
    // Standard error is the pseudo-terminal here, so the parent drains this text like any drawing;
    // the exit status 2 is what tells it of the failure.
    std::fprintf(stderr, "%s\n", f.what());
    return 2;
  }
}

// Reads what the child sends until it has been quiet for `quiet`.
long drain(int master, milliseconds quiet, milliseconds longest = milliseconds(3000)) {
  long bytes = 0;
  const auto end = steady_clock::now() + longest;
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(quiet.count())) <= 0) return bytes;
    char buf[4096];
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) return bytes;
    bytes += n;
    // Output that never pauses would keep poll from timing out; this ends the drain after about
    // `longest`.
    if (steady_clock::now() > end) return bytes;
  }
}

// Reads for the whole time given.
long readFor(int master, milliseconds span) {
  long bytes = 0;
  const auto end = steady_clock::now() + span;
  for (auto now = steady_clock::now(); now < end; now = steady_clock::now()) {
    pollfd p{master, POLLIN, 0};
    const auto left = std::chrono::duration_cast<milliseconds>(end - now).count();
    // The cast drops what is below a millisecond; without the + 1 the last poll would get 0 and
    // the loop would spin until the end.
    if (::poll(&p, 1, static_cast<int>(left) + 1) <= 0) continue;
    char buf[4096];
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) break;
    bytes += n;
  }
  return bytes;
}

void send(int master, const std::string& keys) {
  for (char c : keys) {
    if (::write(master, &c, 1) != 1) return;
  }
}

long wakeUps(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  long total = 0;
  for (std::string line; std::getline(status, line);) {
    // Each sleep ends in one; being pushed aside by a busy machine is no wake-up.
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::atol(line.substr(line.find(':') + 1).c_str());
  }
  return total;
}

// Works only until waitpid has collected the child, since its folder in /proc goes with it.
double cpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The second field is the program's name in brackets and may hold blanks, so the counting starts
  // behind the last bracket, with field 3. Fields 14 and 15 are the user and system time in clock
  // ticks.
  std::istringstream fields(all.substr(all.rfind(')') + 2));
  std::string f;
  long user = 0, system = 0;
  for (int i = 3; i <= 15 && fields >> f; ++i) {
    if (i == 14) user = std::atol(f.c_str());
    if (i == 15) system = std::atol(f.c_str());
  }
  return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

}  // namespace

// idleSeconds must be above zero, as the figures per second are divided by it.
TerminalBytes measureTerminalBytes(const std::string& term, double idleSeconds) {
  TerminalBytes result;
  int master = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) {
    result.failure = "forkpty failed";
    return result;
  }
  // _exit ends the child without running the exit handlers it inherited from the test program.
  if (pid == 0) {
    ::setenv("TERM", term.c_str(), 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::_exit(runScene());
  }
  const milliseconds quiet(100);
  const auto idle = milliseconds(static_cast<long>(idleSeconds * 1000));
  // The longer quiet time gives the child room to start. The run goes on after this failure, and
  // the reason is kept to the end.
  if (drain(master, milliseconds(500)) == 0) result.failure = "the child drew nothing";

  // What the child sends per key, each key answered before the next is typed.
  auto bytesPerKey = [&](const std::string& keys) {
    long bytes = 0;
    for (char c : keys) {
      send(master, std::string(1, c));
      bytes += drain(master, quiet);
    }
    return static_cast<double>(bytes) / static_cast<double>(keys.size());
  };
  result.perTypedKey = bytesPerKey("reisezweck");
  // Three lines down and three up: the bar never wraps and ends where it began.
  result.perMenuMove = bytesPerKey("222888");
  // Two rows of the menu change colour; each has one umlaut of two bytes.
  result.menuMoveCellBytes = 2 * (MenuWidth + 1);

  send(master, "!");
  // Takes in the first output after the key, so that the span measured below starts with the clock
  // already running.
  drain(master, milliseconds(50));
  long switches = wakeUps(pid);
  double cpu = cpuSeconds(pid);
  result.perIdleSecond = static_cast<double>(readFor(master, idle)) / idleSeconds;
  result.wakeUpsPerIdleSecond = static_cast<double>(wakeUps(pid) - switches) / idleSeconds;
  result.idleCpuPercent = 100 * (cpuSeconds(pid) - cpu) / idleSeconds;

  send(master, "?");
  // Fifty quiet milliseconds fit into one pause of 120, so this returns although the prompt goes
  // on blinking.
  drain(master, milliseconds(50));
  switches = wakeUps(pid);
  // The count is not needed, but unread output would pile up in the pseudo-terminal and could
  // block the child.
  readFor(master, idle);
  result.wakeUpsPerBlinkSecond = static_cast<double>(wakeUps(pid) - switches) / idleSeconds;

  // The x ends the blinking, the full stop then ends the scene.
  send(master, "x.");
  drain(master, quiet);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(master);
  if (result.failure.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
    result.failure = "the child did not end normally";
  return result;
}
