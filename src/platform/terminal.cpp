#include "platform/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

#include "platform/cell_style.h"
#include "platform/console_sound.h"
#include "platform/fatal.h"
#include "platform/key_decoder.h"
#include "platform/printer_device.h"
#include "platform/tick_clock.h"

namespace platform {

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Set by the handler of SIGTERM and SIGHUP; the waiting loops notice it.
volatile std::sig_atomic_t endSignal = 0;

extern "C" void onEndSignal(int signal) { endSignal = signal; }

// Waiting for a key wakes this often to keep the header clock going.
constexpr int KeyWaitSliceMs = 20;
constexpr milliseconds PauseSlice{10};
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

  void service();
  std::optional<std::string> readKey(int timeoutMs);
  std::optional<std::string> decodedKey();
  void noticeHangup();
  void resized();
  void showTooSmall();
  void draw();
  void drawCells();
  void placeCursor();
  void shapeCursor();
  void setCursorMode(int mode);

  SCREEN* screen_ = nullptr;
  Palette palette_ = Palette::Mono;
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
};

std::string terminalType() {
  const char* term = std::getenv("TERM");
  return term ? term : "";
}

TerminalMachine::TerminalMachine() {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) refuseToStart("Ein- und Ausgabe sind kein Terminal.");
  chooseLocale();
  // Before ncurses starts: it then leaves these signals to us, and the
  // destructor can put back exactly what was there before.
  installSignalHandlers();
  screen_ = newterm(nullptr, stdout, stdin);
  if (!screen_) {
    restoreSignalHandlers();
    refuseToStart("Der Terminal-Typ \"" + terminalType() + "\" ist unbekannt.");
  }
  set_term(screen_);
  refuseBlindTerminal();
  setUpTerminal();
  setUpColours();
  teachKeySequences();
  resized();
}

TerminalMachine::~TerminalMachine() {
  if (const char* reset = stringCapability("Se"); reset && cursorStyle_ >= 0) {
    putp(reset);
    std::fflush(stdout);
  }
  endwin();
  delscreen(screen_);
  restoreSignalHandlers();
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
  return readKey(0);
}

std::string TerminalMachine::waitKey() {
  for (;;) {
    service();
    if (auto k = readKey(KeyWaitSliceMs)) return *k;
  }
}

void TerminalMachine::pause(int ms) {
  const auto end = steady_clock::now() + milliseconds(ms);
  for (;;) {
    service();
    auto left = end - steady_clock::now();
    if (left <= steady_clock::duration::zero()) return;
    std::this_thread::sleep_for(std::min<steady_clock::duration>(left, PauseSlice));
  }
}

// Keys typed while the terminal is too small to show the screen are dropped:
// the user cannot see what they would do.
std::optional<std::string> TerminalMachine::readKey(int timeoutMs) {
  // Two keys may have come out of one sequence cut short.
  if (auto k = decodedKey()) return k;
  wtimeout(stdscr, timeoutMs);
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
  werase(stdscr);
  clearok(curscr, TRUE);
  if (tooSmall_) {
    showTooSmall();
    return;
  }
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

void TerminalMachine::draw() {
  drawCells();
  placeCursor();
  wnoutrefresh(stdscr);
  doupdate();
  shapeCursor();
  video.dirty = false;
}

void TerminalMachine::drawCells() {
  cchar_t row[Cols + 1] = {};
  for (int r = 0; r < Rows; ++r) {
    for (int c = 0; c < Cols; ++c) {
      const Cell& cell = video.cells[r][c];
      const CellStyle style = styleOf(cell.attr, palette_);
      const wchar_t glyph[2] = {glyphOf(cell.ch), L'\0'};
      setcchar(&row[c], glyph, static_cast<attr_t>(style.attrs), style.pair, nullptr);
    }
    // Written as a run: no wrapping, no scrolling at the bottom-right cell.
    mvwadd_wchnstr(stdscr, r, 0, row, Cols);
  }
}

void TerminalMachine::placeCursor() {
  const Cursor& cursor = video.cursor;
  wmove(stdscr, std::clamp(cursor.row, 1, Rows) - 1, std::clamp(cursor.col, 1, Cols) - 1);
  setCursorMode(!cursor.visible ? 0 : isTall(cursor) ? 2 : 1);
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
