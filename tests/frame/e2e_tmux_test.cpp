// The real program in a real terminal: tmux runs it in an 80 x 25 pane and
// the test reads the pane as a user would see it.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/fixtures.h"
#include "support/shell.h"
#include "util/cp437.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

bool tmuxInstalled() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

struct Colours {
  int fg = -1, bg = -1;  // -1: the terminal's default
  bool operator==(const Colours&) const = default;
};

void applySgr(const std::vector<int>& params, Colours& c) {
  for (size_t i = 0; i < params.size(); ++i) {
    int p = params[i];
    if (p == 0)
      c = Colours{};
    else if (p >= 30 && p <= 37)
      c.fg = p - 30;
    else if (p >= 90 && p <= 97)
      c.fg = p - 90 + 8;
    else if (p >= 40 && p <= 47)
      c.bg = p - 40;
    else if (p >= 100 && p <= 107)
      c.bg = p - 100 + 8;
    else if (p == 39)
      c.fg = -1;
    else if (p == 49)
      c.bg = -1;
    else if ((p == 38 || p == 48) && i + 2 < params.size() && params[i + 1] == 5) {
      (p == 38 ? c.fg : c.bg) = params[i + 2];
      i += 2;
    }
  }
}

std::vector<Colours> coloursOf(const std::string& line) {
  std::vector<Colours> columns;
  Colours current;
  for (size_t i = 0; i < line.size();) {
    if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
      size_t end = line.find_first_of("ABCDEFGHJKSTfmhlnsu", i + 2);
      if (end == std::string::npos) break;
      if (line[end] == 'm') {
        std::vector<int> params;
        std::istringstream fields(line.substr(i + 2, end - i - 2));
        for (std::string f; std::getline(fields, f, ';');) params.push_back(f.empty() ? 0 : std::stoi(f));
        if (params.empty()) params.push_back(0);
        applySgr(params, current);
      }
      i = end + 1;
      continue;
    }
    // One column per UTF-8 character.
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) columns.push_back(current);
    ++i;
  }
  return columns;
}

// One tmux server of its own per test, with the program in a fresh data folder
// (or in the folder of another pane, which keeps it). The environment comes
// before the program's name on the shell's command line; prepare may put
// files into the data folder before the program starts.
class Pane {
 public:
  explicit Pane(const std::string& environment = "TERM=xterm-256color",
                const std::function<void(const fs::path&)>& prepare = {}, const fs::path& folder = {}) {
    static int counter = 0;
    socket_ = "zelvan-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    ownsDir_ = folder.empty();
    dir_ = ownsDir_ ? fs::temp_directory_path() / socket_ : folder;
    fs::create_directories(dir_);
    if (prepare) prepare(dir_);
    // The shell's last words show that the program ended and with what status.
    const std::string program = "cd " + shellQuoted(dir_.string()) + " && " + environment + " " +
                                shellQuoted(ZELVAN_BINARY) + "; echo ENDED $?; sleep 60";
    tmux("new-session -d -x 80 -y 25 " + shellQuoted(program));
  }
  ~Pane() {
    const std::string socketPath = variable("socket_path");
    tmux("kill-server");
    std::error_code ec;
    if (ownsDir_) fs::remove_all(dir_, ec);
    // A killed server leaves its socket behind.
    if (!socketPath.empty()) fs::remove(socketPath, ec);
  }
  Pane(const Pane&) = delete;
  Pane& operator=(const Pane&) = delete;

  std::string tmux(const std::string& args) const {
    return commandOutput("tmux -L " + socket_ + " -f /dev/null " + args + " 2>/dev/null");
  }
  void keys(const std::string& names) const { tmux("send-keys " + names); }

  // The pane's rows as code page 437, one byte a column.
  std::vector<std::string> rows() const {
    std::vector<std::string> lines;
    std::istringstream in(tmux("capture-pane -p"));
    for (std::string line; std::getline(in, line);) lines.push_back(cp437(line));
    return lines;
  }
  std::string row(int n) const {
    auto all = rows();
    return n >= 1 && n <= static_cast<int>(all.size()) ? all[static_cast<size_t>(n - 1)] : "";
  }
  bool shows(const std::string& utf8) const {
    for (const auto& line : rows())
      if (line.find(cp437(utf8)) != std::string::npos) return true;
    return false;
  }
  // The whole pane with lines the terminal wrapped joined again: the
  // program's last message on stderr may be longer than a row.
  bool showsJoined(const std::string& utf8) const { return tmux("capture-pane -p -J").find(utf8) != std::string::npos; }
  bool waitFor(const std::function<bool()>& condition, milliseconds limit = milliseconds(5000)) const {
    const auto end = steady_clock::now() + limit;
    for (;;) {
      if (condition()) return true;
      if (steady_clock::now() > end) return false;
      std::this_thread::sleep_for(milliseconds(30));
    }
  }
  bool waitForText(const std::string& utf8, milliseconds limit = milliseconds(5000)) const {
    return waitFor([&] { return shows(utf8); }, limit);
  }
  std::string variable(const std::string& name) const {
    std::string v = tmux("display-message -p '#{" + name + "}'");
    while (!v.empty() && (v.back() == '\n' || v.back() == '\r')) v.pop_back();
    return v;
  }
  // The program's process: the one child of the pane's shell.
  pid_t programPid() const {
    std::string shell = variable("pane_pid");
    std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
    long pid = 0;
    children >> pid;
    return static_cast<pid_t>(pid);
  }
  const fs::path& dir() const { return dir_; }

  // Foreground and background of each column of a row, read from the
  // pane's escape sequences.
  std::vector<Colours> coloursOfRow(int n) const {
    std::istringstream in(tmux("capture-pane -p -e"));
    std::string line;
    for (int i = 0; i < n && std::getline(in, line);) ++i;
    return coloursOf(line);
  }

  bool waitForStartScreen() const {
    return waitFor([&] { return shows("Version") && shows("████████  ████████  ██"); });
  }

 private:
  std::string socket_;
  fs::path dir_;
  bool ownsDir_ = true;
};

std::string today() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char buf[16];
  std::strftime(buf, sizeof buf, "%d.%m.%y", &local);
  return buf;
}

int secondsOfDay() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

// "hh:mm:ss am" as seconds of the day.
int secondsOfClock(const std::string& text) {
  int h = std::stoi(text.substr(0, 2)) % 12, m = std::stoi(text.substr(3, 2)), s = std::stoi(text.substr(6, 2));
  if (text.substr(9, 2) == "pm") h += 12;
  return h * 3600 + m * 60 + s;
}

const std::regex ClockPattern("(0[1-9]|1[0-2]):[0-5][0-9]:[0-5][0-9] [ap]m");

std::string clockOf(const Pane& pane) {
  std::string r = pane.row(1);
  return r.size() >= 80 ? r.substr(69, 11) : "";
}

TEST(EndToEnd, StartScreenMenuClockAndProgramEnd) {
  if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const std::string dateBefore = today();
  Pane pane;
  ASSERT_TRUE(pane.waitForStartScreen()) << pane.tmux("capture-pane -p");
  EXPECT_EQ(pane.variable("alternate_on"), "1");

  pane.keys("Space");
  ASSERT_TRUE(pane.waitFor([&] { return pane.row(2).starts_with(" Eingeben  Listen  Hilfsprg.  Sonstiges"); }))
      << pane.tmux("capture-pane -p");
  ASSERT_TRUE(pane.waitFor([&] { return std::regex_match(clockOf(pane), ClockPattern); })) << pane.row(1);
  const std::string header = pane.row(1);
  EXPECT_TRUE(header.starts_with("ZELVAN")) << header;
  EXPECT_TRUE(header.substr(48, 8) == dateBefore || header.substr(48, 8) == today()) << header;

  // The default colours: menu rows light green on black, the chosen title
  // black on light grey.
  const auto colours = pane.coloursOfRow(2);
  ASSERT_GE(colours.size(), 13u);
  EXPECT_EQ(colours[1], (Colours{0, 7})) << "E of Eingeben";
  EXPECT_EQ(colours[12], (Colours{10, 0})) << "L of Listen";
  EXPECT_EQ(pane.coloursOfRow(1)[0], (Colours{10, 0})) << "header";

  // The header clock ticks on its own while the menu waits for a key, in step
  // with the system clock.
  const std::string first = clockOf(pane);
  ASSERT_TRUE(pane.waitFor([&] { return clockOf(pane) != first; }, milliseconds(2500))) << first;
  const auto firstChange = steady_clock::now();
  const std::string second = clockOf(pane);
  ASSERT_TRUE(pane.waitFor([&] { return clockOf(pane) != second; }, milliseconds(2500))) << second;
  const auto interval = steady_clock::now() - firstChange;
  EXPECT_GT(interval, milliseconds(700));
  EXPECT_LT(interval, milliseconds(1400));
  const std::string later = clockOf(pane);
  ASSERT_TRUE(std::regex_match(later, ClockPattern)) << later;
  int drift = std::abs(secondsOfClock(later) - secondsOfDay());
  EXPECT_LE(std::min(drift, 86400 - drift), 2) << later;

  // Sonstiges, PROG.ENDE, and yes.
  pane.keys("Right Right Right");
  ASSERT_TRUE(pane.waitFor([&] { return pane.row(3).starts_with(" PROG.ENDE  PROGRAMM-INFO"); }));
  pane.keys("Down");
  pane.keys("Enter");
  ASSERT_TRUE(pane.waitForText("Möchten Sie wirklich das Programm beenden (J/N)"));
  pane.keys("J");
  ASSERT_TRUE(pane.waitForText("ENDED 0")) << pane.tmux("capture-pane -p");
  EXPECT_FALSE(pane.showsJoined("ZELVAN wurde")) << "a normal end says nothing";

  EXPECT_EQ(pane.variable("alternate_on"), "0");
  EXPECT_FALSE(pane.shows("Eingeben"));
  EXPECT_EQ(pane.programPid(), 0);
  std::ifstream in(pane.dir() / "STAMM4.DAT", std::ios::binary);
  ASSERT_TRUE(in) << "STAMM4.DAT was not written";
  const std::string master((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t lines = 0;
  for (size_t i = 0; i < master.size(); ++i)
    if (master[i] == '\n') {
      ++lines;
      EXPECT_TRUE(i > 0 && master[i - 1] == '\r') << "bare LF at byte " << i;
    }
  EXPECT_EQ(lines, 44u);
  EXPECT_TRUE(master.ends_with("\r\n"));
}

TEST(EndToEnd, AnUnsavedEndIsReportedWithStatus1) {
  if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  // A directory in the way of the temporary file makes the last save fail.
  Pane pane("TERM=xterm-256color", [](const fs::path& dir) {
    fs::create_directories(dir / "STAMM4.DAT.neu~");
    std::ofstream(dir / "STAMM4.DAT.neu~" / "x") << "x";
  });
  ASSERT_TRUE(pane.waitForStartScreen()) << pane.tmux("capture-pane -p");
  pane.keys("Space");
  ASSERT_TRUE(pane.waitForText(" Eingeben  Listen  Hilfsprg.  Sonstiges"));
  pane.keys("Left");
  ASSERT_TRUE(pane.waitFor([&] { return pane.row(3).starts_with(" PROG.ENDE  PROGRAMM-INFO"); }))
      << pane.tmux("capture-pane -p");
  pane.keys("Down");
  pane.keys("Enter");
  ASSERT_TRUE(pane.waitForText("Möchten Sie wirklich das Programm beenden (J/N)"));
  pane.keys("J");
  ASSERT_TRUE(pane.waitForText("Die Datei STAMM4.DAT konnte nicht gespeichert werden:"))
      << pane.tmux("capture-pane -p");
  pane.keys("Escape");
  ASSERT_TRUE(pane.waitForText("ENDED 1")) << pane.tmux("capture-pane -p");
  EXPECT_TRUE(
      pane.showsJoined("ZELVAN wurde ohne Speichern beendet: STAMM4.DAT nicht gespeichert: Ist ein Verzeichnis\n"))
      << pane.tmux("capture-pane -p -J");
  EXPECT_EQ(pane.variable("alternate_on"), "0");
  EXPECT_FALSE(fs::exists(pane.dir() / "STAMM4.DAT"));
}

TEST(EndToEnd, ATerminalThatCannotPlaceTheCursorIsRefused) {
  if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  Pane pane("TERM=dumb");
  ASSERT_TRUE(pane.waitForText("ENDED 1")) << pane.tmux("capture-pane -p");
  EXPECT_TRUE(
      pane.showsJoined("ZELVAN konnte nicht starten: Der Terminal-Typ \"dumb\" kann den Cursor nicht setzen. "
                       "Bitte in einem vollwertigen Terminal starten (z.B. TERM=xterm-256color).\n"))
      << pane.tmux("capture-pane -p -J");
  EXPECT_EQ(pane.variable("alternate_on"), "0");
  // Nothing of a screen was drawn, nor any file touched: only the folder's
  // lock file, empty, is there, for the lock is taken before the terminal.
  EXPECT_FALSE(pane.shows("Version"));
  std::vector<std::string> entries;
  for (const auto& e : fs::directory_iterator(pane.dir())) entries.push_back(e.path().filename().string());
  EXPECT_EQ(entries, std::vector<std::string>{"ZELVAN.LCK"});
  EXPECT_EQ(fs::file_size(pane.dir() / "ZELVAN.LCK"), 0u);
}

// A settings file with a fault is told in the terminal the program was
// started in, as the only thing the program writes there: no screen was
// drawn over it.
TEST(EndToEnd, ASettingsFileWithAFaultIsToldBeforeAnyScreen) {
  if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  Pane pane("TERM=xterm-256color",
            [](const fs::path& dir) { std::ofstream(dir / "ZELVAN.INI", std::ios::binary) << "Waehrung=Taler\n"; });
  ASSERT_TRUE(pane.waitForText("ENDED 1")) << pane.tmux("capture-pane -p");
  std::string shown = pane.tmux("capture-pane -p -J");
  while (!shown.empty() && shown.back() == '\n') shown.pop_back();
  EXPECT_EQ(shown,
            "ZELVAN konnte nicht starten: ZELVAN.INI, Zeile 1: unbekannte Währung \"Taler\" (möglich sind DM, EUR)\n"
            "ENDED 1");
  EXPECT_EQ(pane.variable("alternate_on"), "0");
}

// Two programs on one data folder would save over each other's trips and
// master data: the second is refused before it takes over its terminal,
// naming the first, which goes on undisturbed. A program killed outright
// leaves its lock file, but not its lock.
TEST(EndToEnd, OneProgramPerDataFolder) {
  if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  Pane first;
  ASSERT_TRUE(first.waitForStartScreen()) << first.tmux("capture-pane -p");
  const pid_t holder = first.programPid();
  ASSERT_GT(holder, 0);
  {
    Pane second("TERM=xterm-256color", {}, first.dir());
    ASSERT_TRUE(second.waitForText("ENDED 1")) << second.tmux("capture-pane -p");
    EXPECT_TRUE(second.showsJoined("ZELVAN konnte nicht starten: Der Datenordner " +
                                   fs::canonical(first.dir()).string() + " wird bereits von ZELVAN benutzt (Prozess " +
                                   std::to_string(holder) + ")."))
        << second.tmux("capture-pane -p -J");
    EXPECT_EQ(second.variable("alternate_on"), "0");
  }
  first.keys("Space");
  ASSERT_TRUE(first.waitForText(" Eingeben  Listen  Hilfsprg.  Sonstiges")) << first.tmux("capture-pane -p");

  ASSERT_EQ(::kill(holder, SIGKILL), 0);
  ASSERT_TRUE(first.waitForText("ENDED 137")) << first.tmux("capture-pane -p");
  ASSERT_TRUE(fs::exists(first.dir() / "ZELVAN.LCK"));
  Pane next("TERM=xterm-256color", {}, first.dir());
  ASSERT_TRUE(next.waitForStartScreen()) << next.tmux("capture-pane -p");
  EXPECT_NE(next.programPid(), holder);
}

TEST(EndToEnd, CtrlCIsHarmlessAndSigtermRestoresTheTerminal) {
  if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  Pane pane;
  ASSERT_TRUE(pane.waitForStartScreen());
  // On the start screen any key goes on to the menu, Ctrl-C as well.
  pane.keys("C-c");
  ASSERT_TRUE(pane.waitForText(" Eingeben  Listen  Hilfsprg.  Sonstiges")) << pane.tmux("capture-pane -p");
  pane.keys("C-c C-z 'C-\\'");
  EXPECT_FALSE(pane.waitForText("ENDED", milliseconds(400)));
  EXPECT_TRUE(pane.shows(" Eingeben  Listen  Hilfsprg.  Sonstiges"));

  const pid_t pid = pane.programPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  ASSERT_TRUE(pane.waitForText("ENDED 2")) << pane.tmux("capture-pane -p");
  EXPECT_TRUE(pane.shows("ZELVAN wurde beendet: Beenden-Aufforderung des Systems (SIGTERM)"))
      << pane.tmux("capture-pane -p");
  EXPECT_EQ(pane.variable("alternate_on"), "0");
  EXPECT_FALSE(pane.shows("Eingeben"));
}

TEST(EndToEnd, TooSmallTerminalAsksToBeEnlargedAndKeysWaitForIt) {
  if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  Pane pane;
  ASSERT_TRUE(pane.waitForStartScreen());
  pane.tmux("resize-window -x 70 -y 25");
  ASSERT_TRUE(pane.waitForText("Bitte das Terminal auf mindestens 80 x 25 Zeichen vergrößern."))
      << pane.tmux("capture-pane -p");
  EXPECT_TRUE(pane.shows("(Jetzt: 70 x 25)"));
  EXPECT_FALSE(pane.shows("Version"));
  // A key typed while the screen cannot be seen does nothing.
  pane.keys("Space");
  std::this_thread::sleep_for(milliseconds(300));

  pane.tmux("resize-window -x 90 -y 30");
  ASSERT_TRUE(pane.waitForStartScreen()) << pane.tmux("capture-pane -p");
  EXPECT_FALSE(pane.shows("Bitte das Terminal"));
  // The screen sits at the top left of the larger terminal.
  EXPECT_TRUE(pane.row(13).starts_with(" " + cp437("╔═══"))) << pane.row(13);
  pane.keys("Space");
  EXPECT_TRUE(pane.waitForText(" Eingeben  Listen  Hilfsprg.  Sonstiges")) << pane.tmux("capture-pane -p");
}

// Alt with a key, and function keys whose sequences the terminfo entry lacks
// (vt100 has no F6 to F8 of the kind tmux sends), must not act as ESC, which
// would throw the trip typed so far away, nor type their bytes into a field.
TEST(EndToEnd, AltKeysAndFunctionKeysUnknownToTerminfoKeepTheTripForm) {
  if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  Pane pane("TERM=vt100",
            [](const fs::path& dir) { fs::copy_file(tripFixtures() / "STAMM4.DAT", dir / "STAMM4.DAT"); });
  ASSERT_TRUE(pane.waitForStartScreen()) << pane.tmux("capture-pane -p");
  pane.keys("Space");
  ASSERT_TRUE(pane.waitForText(" Eingeben  Listen  Hilfsprg.  Sonstiges"));
  pane.keys("Down");
  pane.keys("Enter");
  ASSERT_TRUE(pane.waitForText("Reise-Anlass")) << pane.tmux("capture-pane -p");
  auto typeKeys = [&](const std::vector<std::string>& names) {
    for (const auto& k : names) {
      pane.keys(k);
      // One key at a time: a key sent with the next sequence would be
      // taken as part of it, as at a keyboard no one types that fast.
      std::this_thread::sleep_for(milliseconds(80));
    }
  };
  typeKeys({"Enter", "M-a", "0800", "Enter", "Enter", "1800", "Enter", "Enter", "Enter", "52100", "Enter",
            "Enter", "Ulm", "M-a",  "F6",    "F7",    "F8",   "M-x",   "Enter", "Kunde", "F6",    "M-a"});
  ASSERT_TRUE(pane.waitFor([&] { return pane.shows("Reise-Anlass ░Kunde "); })) << pane.tmux("capture-pane -p");
  EXPECT_TRUE(pane.row(5).find("08.00") != std::string::npos) << pane.row(5);
  EXPECT_TRUE(pane.row(6).find("18.00") != std::string::npos) << pane.row(6);
  // F7 on the route marks the official errand; the Alt keys left no trace.
  EXPECT_TRUE(pane.row(8).starts_with(cp437("│ Reise-Strecke ░Ulm "))) << pane.row(8);
  EXPECT_TRUE(pane.row(8).find("DIENSTGANG") != std::string::npos) << pane.row(8);
  typeKeys({"F8"});
  ASSERT_TRUE(pane.waitFor([&] { return pane.shows("Reise-Anlass ░Büro-Tätigkeit"); })) << pane.row(9);
  typeKeys({"F7"});
  ASSERT_TRUE(pane.waitFor([&] { return pane.shows("Reise-Anlass ░Fahrt zwischen Wohnung und Arbeit"); }))
      << pane.row(9);
  EXPECT_TRUE(pane.shows("Reise-Strecke ░Ulm")) << pane.tmux("capture-pane -p");

  // ESC alone still leaves the form.
  pane.keys("Escape");
  ASSERT_TRUE(pane.waitFor([&] { return !pane.shows("Reise-Anlass"); })) << pane.tmux("capture-pane -p");
  EXPECT_TRUE(pane.shows(" REISEN  STAMMDATEN"));
  EXPECT_FALSE(pane.shows("ENDED"));
}

// LANG=C, or a locale that is not installed, is common in containers and ssh
// sessions whose terminal is UTF-8: the program starts and its frames and
// umlauts arrive as UTF-8.
TEST(EndToEnd, WithoutAUtf8LocaleTheProgramStartsInUtf8) {
  if (!tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  for (const char* locale : {"LC_ALL=C", "LANG=C LC_ALL=", "LC_ALL=POSIX", "LC_ALL=xx_YY.UTF-8"}) {
    SCOPED_TRACE(locale);
    Pane pane(std::string("TERM=xterm-256color ") + locale);
    ASSERT_TRUE(pane.waitForStartScreen()) << pane.tmux("capture-pane -p");
    pane.keys("Space");
    ASSERT_TRUE(pane.waitForText(" Eingeben  Listen  Hilfsprg.  Sonstiges")) << pane.tmux("capture-pane -p");
    pane.keys("Down");
    EXPECT_TRUE(pane.waitForText(" REISEN  STAMMDATEN  ANLAß-TEXT  WEG-TEXT  KOSTEN-TEXT  REISE ÄNDERN"))
        << pane.tmux("capture-pane -p");
    EXPECT_TRUE(pane.shows("Eingabe bzw. Änderung der durchgeführten Reisen")) << pane.tmux("capture-pane -p");
    EXPECT_FALSE(pane.shows("ENDED"));
  }
}

}  // namespace
