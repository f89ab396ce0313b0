#include "platform/terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/cell_style.h"
#include "platform/console_sound.h"
#include "platform/fatal.h"
#include "platform/frame_writer.h"
#include "platform/key_decoder.h"
#include "platform/printer_device.h"
#include "platform/tick_clock.h"

namespace platform {

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Set by the handler of SIGTERM and SIGHUP; the waiting loops notice it.
volatile std::sig_atomic_t endSignal = 0;

// The waiting loops sleep in poll() until a key, the next change of the
// clock or the end of a pause; a signal's handler writes a byte here so
// that the sleep ends at once (a signal between the check and the poll
// would otherwise wait for the timeout).
int wakeWriteFd = -1;

void wakeUp() {
  if (wakeWriteFd < 0) return;
  const int saved = errno;
  const char byte = 0;
  [[maybe_unused]] const ssize_t n = ::write(wakeWriteFd, &byte, 1);
  errno = saved;
}

extern "C" void onEndSignal(int signal) {
  endSignal = signal;
  wakeUp();
}

// ncurses' own SIGWINCH handler, which notes the resize for wget_wch; ours
// calls it and ends the sleep.
struct sigaction cursesWinch {};

extern "C" void onWinch(int signal, siginfo_t* info, void* context) {
  if (cursesWinch.sa_flags & SA_SIGINFO)
    cursesWinch.sa_sigaction(signal, info, context);
  else if (cursesWinch.sa_handler != SIG_DFL && cursesWinch.sa_handler != SIG_IGN)
    cursesWinch.sa_handler(signal);
  wakeUp();
}

// With no clock running, a wait still looks round now and then.
constexpr int LongestSleepMs = 5000;
// ncurses' wait after a lone ESC: short, so that ESC acts at once.
constexpr int EscDelayMs = 25;

bool codesetIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Frames and umlauts are sent as UTF-8. A locale that is not UTF-8 is
// mostly LANG=C, or none at all, in a container or an ssh session whose
// terminal is UTF-8 like nearly every terminal today; there C.UTF-8 takes
// over the character set rather than turning the user away. Only where no
// UTF-8 locale exists does the program say so and not start: drawing
// question marks would leave the user guessing.
void chooseLocale() {
  std::setlocale(LC_ALL, "");
  // The program formats amounts by its own rules; a decimal comma from the
  // user's locale must not creep into them.
  std::setlocale(LC_NUMERIC, "C");
  if (codesetIsUtf8()) return;
  for (const char* fallback : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
    if (std::setlocale(LC_CTYPE, fallback) && codesetIsUtf8()) return;
  refuseToStart(
      "Das Terminal braucht eine UTF-8-Spracheinstellung. Weder die eingestellte noch C.UTF-8 ist vorhanden.");
}

std::string signalCause(int signal) {
  if (signal == SIGHUP) return "Verbindung zum Terminal getrennt (SIGHUP)";
  return "Beenden-Aufforderung des Systems (SIGTERM)";
}

// Three or more scan lines make the half block, fewer the underline.
bool isTall(const Cursor& cursor) { return cursor.lastLine - cursor.firstLine >= 2; }

const char* stringCapability(const char* name) {
  const char* cap = tigetstr(name);
  return cap == nullptr || cap == reinterpret_cast<const char*>(-1) ? nullptr : cap;
}

// terminfo strings may ask for padding ("$<5>"), which tputs turns into a
// wait; written straight out it would show on the screen. Terminals that
// need it are long gone: it is left out.
std::string withoutPadding(const char* cap) {
  std::string text(cap ? cap : "");
  for (size_t at = text.find("$<"); at != std::string::npos; at = text.find("$<", at)) {
    const size_t end = text.find('>', at);
    if (end == std::string::npos) break;
    text.erase(at, end + 1 - at);
  }
  return text;
}

class TerminalMachine final : public Machine {
 public:
  TerminalMachine();
  ~TerminalMachine() override;
  TerminalMachine(const TerminalMachine&) = delete;
  TerminalMachine& operator=(const TerminalMachine&) = delete;

  std::optional<std::string> pollKey() override;
  std::string waitKey() override;
  void pause(int milliseconds) override;
  void present() override;
  DateTime now() override;
  void beep() override;
  void playTune(const std::vector<Note>& notes) override;

 private:
  void refuseBlindTerminal();
  void setUpTerminal();
  void setUpColours();
  void teachKeySequences();
  void installSignalHandlers();
  void restoreSignalHandlers();
  void openWakePipe();
  void closeWakePipe();
  void setUpFrameWriter();

  // Sleeps until a key may be there (when watching the keyboard), a signal
  // came, `end` is reached or the clock next changes the screen.
  void sleep(steady_clock::time_point end, bool watchKeys);
  void emptyWakePipe();
  void writeOut(const std::string& bytes);
  void handToCurses();

  void service();
  // A key that is there now; the waits sleep in sleep(), not in ncurses.
  std::optional<std::string> readKey();
  std::optional<std::string> decodedKey();
  void noticeHangup();
  void resized();
  void showTooSmall();
  void draw();
  void shapeCursor();
  void setCursorMode(int mode);

  SCREEN* screen_ = nullptr;
  Palette palette_ = Palette::Mono;
  std::optional<FrameWriter> writer_;
  int wakePipe_[2] = {-1, -1};
  TickClock ticks_;
  KeyDecoder keys_;
  ConsoleSound sound_{STDOUT_FILENO};
  bool tooSmall_ = false;
  int cursorMode_ = -1;   // as last given to curs_set
  int cursorStyle_ = -1;  // as last sent with the terminal's cursor-style sequence
  const char* cursorStyleCap_ = nullptr;
  // The signal handlers as they were before the program took them.
  using Handler = struct sigaction;
  Handler oldTerm_{};
  Handler oldHup_{};
  Handler oldInt_{};
  Handler oldQuit_{};
  bool winchTaken_ = false;
  bool scrollsAtLastCell_ = false;  // automatic margins without the delayed wrap
};

std::string terminalType() {
  const char* term = std::getenv("TERM");
  return term ? term : "";
}

TerminalMachine::TerminalMachine() {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) refuseToStart("Ein- und Ausgabe sind kein Terminal.");
  chooseLocale();
  openWakePipe();
  // Before ncurses starts: it then leaves these signals to us, and the
  // destructor can put back exactly what was there before.
  installSignalHandlers();
  screen_ = newterm(nullptr, stdout, stdin);
  if (!screen_) {
    restoreSignalHandlers();
    closeWakePipe();
    refuseToStart("Der Terminal-Typ \"" + terminalType() + "\" ist unbekannt.");
  }
  set_term(screen_);
  refuseBlindTerminal();
  // After newterm, which sets up ncurses' handler of SIGWINCH.
  struct sigaction winch {};
  winch.sa_sigaction = onWinch;
  winch.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&winch.sa_mask);
  winchTaken_ = sigaction(SIGWINCH, &winch, &cursesWinch) == 0;
  setUpTerminal();
  setUpColours();
  setUpFrameWriter();
  teachKeySequences();
  resized();
}

TerminalMachine::~TerminalMachine() {
  handToCurses();
  if (const char* reset = stringCapability("Se"); reset && cursorStyle_ >= 0) {
    putp(reset);
    std::fflush(stdout);
  }
  if (winchTaken_) sigaction(SIGWINCH, &cursesWinch, nullptr);
  endwin();
  delscreen(screen_);
  restoreSignalHandlers();
  closeWakePipe();
}

// Every screen is drawn at fixed positions; a terminal that cannot move its
// cursor there (TERM=dumb) would show a stream of scrambled lines. The
// constructor does not finish, so the destructor does not run: what was set
// up so far is taken down here.
void TerminalMachine::refuseBlindTerminal() {
  if (stringCapability("cup")) return;
  endwin();
  delscreen(screen_);
  screen_ = nullptr;
  restoreSignalHandlers();
  closeWakePipe();
  refuseToStart("Der Terminal-Typ \"" + terminalType() +
                "\" kann den Cursor nicht setzen. Bitte in einem vollwertigen Terminal starten "
                "(z.B. TERM=xterm-256color).");
}

void TerminalMachine::setUpTerminal() {
  // Raw mode: Ctrl-C, Ctrl-Z and Ctrl-\ arrive as ordinary bytes instead of
  // stopping the program in the middle of an entry.
  raw();
  noecho();
  nonl();
  meta(stdscr, TRUE);
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  set_escdelay(EscDelayMs);
  cursorStyleCap_ = stringCapability("Ss");
}

void TerminalMachine::setUpColours() {
  bool colours = has_colors() && start_color() == OK;
  palette_ = paletteFor(colours, colours ? COLORS : 0, colours ? COLOR_PAIRS : 0);
  for (int pair = 1; pair <= pairCount(palette_); ++pair) {
    PairColours c = pairColours(static_cast<short>(pair), palette_);
    init_pair(static_cast<short>(pair), c.foreground, c.background);
  }
}

// The screen is written by FrameWriter in the terminal's own sequences; ncurses
// keeps the keyboard, the cursor's visibility and the screen-too-small message.
void TerminalMachine::setUpFrameWriter() {
  TerminalStrings strings;
  const char* cup = stringCapability("cup");
  strings.moveTo = [cup](int row, int col) { return withoutPadding(tiparm(cup, row, col)); };
  auto text = [](const char* name) { return withoutPadding(stringCapability(name)); };
  auto withNumber = [](const char* name) -> std::function<std::string(int)> {
    const char* cap = stringCapability(name);
    if (!cap) return {};
    return [cap](int n) { return withoutPadding(tiparm(cap, n)); };
  };
  strings.toColumn = withNumber("hpa");
  strings.right = withNumber("cuf");
  strings.left = withNumber("cub");
  strings.up = withNumber("cuu");
  strings.down = withNumber("cud");
  strings.carriageReturn = text("cr");
  strings.lineDown = text("cud1");
  // Only the ANSI repeat, which repeats what was just written: the
  // terminfo form takes the character again, and the writer has sent it.
  if (const char* rep = stringCapability("rep"); rep && withoutPadding(tiparm(rep, 'x', 5)) == "x\x1b[4b")
    strings.repeat = [](int n) { return "\x1b[" + std::to_string(n) + "b"; };
  // Erased cells take the current background only where the terminal says
  // so, and some terminals give them the default foreground, which shows in
  // a block cursor standing on them: a repeat writes blanks exactly, so the
  // erase is taken only where there is no repeat (the Linux console, whose
  // erase keeps the foreground too).
  if (tigetflag("bce") > 0 && !strings.repeat) {
    strings.eraseToEnd = text("el");
    strings.eraseCells = withNumber("ech");
  }
  strings.normal = text("sgr0");
  strings.bold = text("bold");
  strings.blink = text("blink");
  strings.reverse = text("rev");
  const char* setaf = stringCapability("setaf");
  const char* setab = stringCapability("setab");
  if (palette_ != Palette::Mono && (!setaf || !setab)) palette_ = Palette::Mono;
  if (palette_ != Palette::Mono) {
    for (int c = 0; c < (palette_ == Palette::Sixteen ? 16 : 8); ++c)
      strings.foreground[static_cast<size_t>(c)] = withoutPadding(tiparm(setaf, c));
    for (int c = 0; c < 8; ++c) strings.background[static_cast<size_t>(c)] = withoutPadding(tiparm(setab, c));
  }
  scrollsAtLastCell_ = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  writer_.emplace(std::move(strings), palette_);
}

void TerminalMachine::openWakePipe() {
  if (::pipe2(wakePipe_, O_NONBLOCK | O_CLOEXEC) != 0) {
    wakePipe_[0] = wakePipe_[1] = -1;
    return;  // the waits then end at their timeouts
  }
  wakeWriteFd = wakePipe_[1];
}

void TerminalMachine::closeWakePipe() {
  wakeWriteFd = -1;
  for (int& fd : wakePipe_) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

void TerminalMachine::teachKeySequences() {
  for (const KeySequence& k : extraKeySequences()) {
    std::string bytes(k.bytes);
    // 0: terminfo does not know the sequence (nor a longer one it starts).
    if (key_defined(bytes.c_str()) == 0) define_key(bytes.c_str(), k.keyCode);
  }
  for (const std::string& bytes : modifiedKeySequences()) {
    const int code = key_defined(bytes.c_str());
    if (code > 0 && !keyStringOf(static_cast<unsigned>(code), true)) define_key(bytes.c_str(), 0);
  }
}

void TerminalMachine::installSignalHandlers() {
  struct sigaction end {};
  end.sa_handler = onEndSignal;
  sigemptyset(&end.sa_mask);
  sigaction(SIGTERM, &end, &oldTerm_);
  sigaction(SIGHUP, &end, &oldHup_);
  // Raw mode already turns the keyboard's Ctrl-C into a byte; the same
  // signals sent from elsewhere are ignored as well.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &oldInt_);
  sigaction(SIGQUIT, &ignore, &oldQuit_);
}

void TerminalMachine::restoreSignalHandlers() {
  sigaction(SIGTERM, &oldTerm_, nullptr);
  sigaction(SIGHUP, &oldHup_, nullptr);
  sigaction(SIGINT, &oldInt_, nullptr);
  sigaction(SIGQUIT, &oldQuit_, nullptr);
}

// Everything a waiting loop owes the user: ending when told to, the timer
// ticks that fell due, and the screen as the program last left it.
void TerminalMachine::service() {
  if (endSignal) fatal(signalCause(endSignal));
  for (long due = ticks_.due(steady_clock::now()); due > 0; --due) tick();
  if (!tooSmall_ && video.dirty) draw();
}

std::optional<std::string> TerminalMachine::pollKey() {
  service();
  return readKey();
}

// ncurses may hold bytes it has read already (the rest of a sequence that
// was no key): it is asked before each sleep, not only after one.
std::string TerminalMachine::waitKey() {
  for (;;) {
    service();
    if (auto k = readKey()) return *k;
    sleep(steady_clock::now() + milliseconds(LongestSleepMs), true);
  }
}

void TerminalMachine::pause(int ms) {
  const auto end = steady_clock::now() + milliseconds(ms);
  for (;;) {
    service();
    if (steady_clock::now() >= end) return;
    sleep(end, false);
  }
}

void TerminalMachine::sleep(steady_clock::time_point end, bool watchKeys) {
  if (const long ticks = ticksToChange(); ticks >= 0) end = std::min(end, ticks_.dueAt(ticks));
  const auto left = std::chrono::ceil<milliseconds>(end - steady_clock::now()).count();
  if (left <= 0) return;
  pollfd watched[2] = {{wakePipe_[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  ::poll(watched, watchKeys ? 2 : 1, static_cast<int>(left));
  if (watched[0].revents & POLLIN) emptyWakePipe();
}

void TerminalMachine::emptyWakePipe() {
  char bytes[64];
  while (::read(wakePipe_[0], bytes, sizeof bytes) > 0) {
  }
}

// Keys typed while the terminal is too small to show the screen are dropped:
// the user cannot see what they would do.
std::optional<std::string> TerminalMachine::readKey() {
  // Two keys may have come out of one sequence cut short.
  if (auto k = decodedKey()) return k;
  wtimeout(stdscr, 0);
  wint_t value = 0;
  int kind = wget_wch(stdscr, &value);
  if (kind == ERR) {
    noticeHangup();
    return std::nullopt;
  }
  if (kind == KEY_CODE_YES && value == KEY_RESIZE) {
    resized();
    return std::nullopt;
  }
  if (tooSmall_) return std::nullopt;
  keys_.feed(static_cast<unsigned>(value), kind == KEY_CODE_YES);
  return decodedKey();
}

// ncurses hands on ESC and what follows it when the sequence is not in the
// terminfo entry; the rest of it is already in ncurses' buffer or arrives
// within the escape delay.
std::optional<std::string> TerminalMachine::decodedKey() {
  for (;;) {
    if (auto event = keys_.take()) {
      if (!event->unknownSequence) return event->key;
      ::beep();
      continue;
    }
    if (!keys_.midSequence()) return std::nullopt;
    wtimeout(stdscr, EscDelayMs);
    wint_t next = 0;
    const int kind = wget_wch(stdscr, &next);
    if (kind == ERR) {
      keys_.timeOut();
    } else if (kind == KEY_CODE_YES && next == KEY_RESIZE) {
      keys_.timeOut();
      resized();
    } else {
      keys_.feed(static_cast<unsigned>(next), kind == KEY_CODE_YES);
    }
  }
}

// A terminal that went away without a SIGHUP would otherwise leave the
// program spinning on a dead input forever.
void TerminalMachine::noticeHangup() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (::poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL))) endSignal = SIGHUP;
}

void TerminalMachine::resized() {
  int rows = 0, cols = 0;
  getmaxyx(stdscr, rows, cols);
  tooSmall_ = rows < Rows || cols < Cols;
  handToCurses();
  writer_->skipBottomRight(scrollsAtLastCell_ && rows == Rows && cols == Cols);
  werase(stdscr);
  clearok(curscr, TRUE);
  if (tooSmall_) {
    showTooSmall();
    return;
  }
  wnoutrefresh(stdscr);
  doupdate();
  video.dirty = true;
  draw();
}

void TerminalMachine::showTooSmall() {
  int rows = 0, cols = 0;
  getmaxyx(stdscr, rows, cols);
  setCursorMode(0);
  const std::string size = "(Jetzt: " + std::to_string(cols) + " x " + std::to_string(rows) + ")";
  wattrset(stdscr, A_NORMAL);
  mvwaddstr(stdscr, 0, 0, "Bitte das Terminal auf mindestens 80 x 25 Zeichen vergrößern.");
  wmove(stdscr, getcury(stdscr) + 1, 0);
  waddstr(stdscr, size.c_str());
  wnoutrefresh(stdscr);
  doupdate();
}

// One write per frame, and stdscr stays untouched, so that wget_wch has
// nothing of its own to refresh.
void TerminalMachine::draw() {
  const Cursor& cursor = video.cursor;
  if (!cursor.visible) setCursorMode(0);
  writeOut(writer_->frame(video));
  if (cursor.visible) setCursorMode(isTall(cursor) ? 2 : 1);
  shapeCursor();
  video.dirty = false;
}

// ncurses draws next (the screen-too-small message, the clearing after a
// resize, the restoring at the end): the terminal is put in the normal
// attributes and the cursor where ncurses last left it, as it believes.
void TerminalMachine::handToCurses() {
  writeOut(writer_->toNormal());
  if (const char* cup = stringCapability("cup")) writeOut(withoutPadding(tiparm(cup, getcury(curscr), getcurx(curscr))));
  writer_->forget();
}

// A terminal that takes no more (it went away) loses the frame; the waits
// notice the hangup.
void TerminalMachine::writeOut(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return;
    }
  }
}

// Where the terminal can shape its cursor: 1 blinking block, 3 blinking underline.
void TerminalMachine::shapeCursor() {
  const Cursor& cursor = video.cursor;
  if (!cursor.visible || !cursorStyleCap_) return;
  const int style = isTall(cursor) ? 1 : 3;
  if (style == cursorStyle_) return;
  // putp goes through stdio, beside ncurses' own output buffer.
  putp(tiparm(cursorStyleCap_, style));
  std::fflush(stdout);
  cursorStyle_ = style;
}

void TerminalMachine::setCursorMode(int mode) {
  if (mode == cursorMode_) return;
  // A terminal without a "very visible" cursor still gets a visible one.
  if (curs_set(mode) == ERR && mode == 2) curs_set(1);
  cursorMode_ = mode;
}

void TerminalMachine::present() {
  if (!tooSmall_ && video.dirty) draw();
}

DateTime TerminalMachine::now() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void TerminalMachine::beep() { ::beep(); }

// Away from the console there is no pitch to play: one bell per tune.
void TerminalMachine::playTune(const std::vector<Note>& notes) {
  if (notes.empty()) return;
  if (!sound_.available()) {
    ::beep();
    return;
  }
  service();
  for (const Note& note : notes) {
    sound_.startNote(note.hertz, note.milliseconds);
    pause(note.milliseconds);
  }
}

}  // namespace

std::unique_ptr<Machine> openTerminal() { return std::make_unique<TerminalMachine>(); }

}  // namespace platform
