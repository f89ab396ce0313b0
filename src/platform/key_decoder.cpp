#include "platform/key_decoder.h"

#include <curses.h>

#include <algorithm>
#include <cctype>

#include "platform/keys.h"
#include "util/cp437.h"

namespace platform {

namespace {

struct SpecialKey {
  int keyCode;
  key::Code scanCode;
};

// PC scan codes of the keys on the cursor block, the keypad and the function row.
using C = key::Code;
// clang-format off
constexpr SpecialKey SpecialKeys[] = {
    {KEY_UP, C::up},         {KEY_DOWN, C::down},       {KEY_LEFT, C::left},   {KEY_RIGHT, C::right},
    {KEY_HOME, C::home},     {KEY_END, C::end},         {KEY_IC, C::ins},      {KEY_DC, C::del},
    {KEY_PPAGE, C::pageUp},  {KEY_NPAGE, C::pageDown},
    // vt220-style Find/Select sit where Home/End are on a PC keyboard.
    {KEY_FIND, C::home},     {KEY_SELECT, C::end},
    // Keypad corners and centre when the keypad is in application mode.
    {KEY_A1, C::home},       {KEY_A3, C::pageUp},       {KEY_B2, C::centre},   {KEY_C1, C::end},
    {KEY_C3, C::pageDown},
    {KEY_BTAB, C::backTab},
    {KEY_F(11), C::f11},     {KEY_F(12), C::f12},
    {KEY_SHOME, C::home},    {KEY_SEND, C::end},        {KEY_SLEFT, C::left},  {KEY_SRIGHT, C::right},
    {KEY_SDC, C::del},       {KEY_SIC, C::ins},
};
// clang-format on

std::optional<std::string> keyCodeString(int code) {
  if (code == KEY_ENTER) return key::Enter;
  if (code == KEY_BACKSPACE) return key::Backspace;
  if (code >= KEY_F(1) && code <= KEY_F(10)) return key::special(static_cast<int>(key::Code::f1) + code - KEY_F(1));
  for (const auto& k : SpecialKeys)
    if (k.keyCode == code) return key::special(k.scanCode);
  return std::nullopt;
}

bool isKeyByte(int byte) { return byte == 8 || byte == 9 || byte == 10 || byte == 13 || byte == 27; }

std::optional<std::string> characterString(char32_t c) {
  switch (c) {
    case '\r':
    case '\n': return key::Enter;
    case 8:
    case 127: return key::Backspace;
    case 0: return std::nullopt;  // byte 0 would read as the start of a special key
    default: break;
  }
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  // A glyph on a low code (§ is 21) gives that byte, as the PC keyboard
  // driver gave it; but a typed or pasted character never acts as a control
  // key: the glyphs of ENTER, ESC, BACKSPACE, TAB, LF and 0 are dropped.
  int byte = cp437OfUnicode(c);
  if (byte <= 0 || isKeyByte(byte)) return std::nullopt;
  return std::string(1, static_cast<char>(byte));
}

// clang-format off
constexpr KeySequence ExtraSequences[] = {
    // Linux console function keys.
    {"\x1b[[A", KEY_F(1)}, {"\x1b[[B", KEY_F(2)}, {"\x1b[[C", KEY_F(3)},
    {"\x1b[[D", KEY_F(4)}, {"\x1b[[E", KEY_F(5)},
    // rxvt and vt220 function keys.
    {"\x1b[11~", KEY_F(1)}, {"\x1b[12~", KEY_F(2)}, {"\x1b[13~", KEY_F(3)},
    {"\x1b[14~", KEY_F(4)}, {"\x1b[15~", KEY_F(5)},
    // SS3 forms of F1-F4.
    {"\x1bOP", KEY_F(1)}, {"\x1bOQ", KEY_F(2)}, {"\x1bOR", KEY_F(3)}, {"\x1bOS", KEY_F(4)},
    // Home and End in their many spellings.
    {"\x1b[1~", KEY_HOME}, {"\x1b[4~", KEY_END}, {"\x1b[7~", KEY_HOME}, {"\x1b[8~", KEY_END},
    {"\x1b[H", KEY_HOME}, {"\x1b[F", KEY_END}, {"\x1bOH", KEY_HOME}, {"\x1bOF", KEY_END},
    // Editing keys and paging.
    {"\x1b[2~", KEY_IC}, {"\x1b[3~", KEY_DC}, {"\x1b[5~", KEY_PPAGE}, {"\x1b[6~", KEY_NPAGE},
    // Cursor keys whether or not the terminal honours keypad-transmit mode.
    {"\x1b[A", KEY_UP}, {"\x1b[B", KEY_DOWN}, {"\x1b[C", KEY_RIGHT}, {"\x1b[D", KEY_LEFT},
    {"\x1bOA", KEY_UP}, {"\x1bOB", KEY_DOWN}, {"\x1bOC", KEY_RIGHT}, {"\x1bOD", KEY_LEFT},
    // Enter on the keypad in application mode.
    {"\x1bOM", KEY_ENTER},
};
// clang-format on

}  // namespace

std::optional<std::string> keyStringOf(unsigned value, bool isKeyCode) {
  if (isKeyCode) return keyCodeString(static_cast<int>(value));
  return characterString(static_cast<char32_t>(value));
}

std::span<const KeySequence> extraKeySequences() { return ExtraSequences; }

namespace {

bool isParameterByte(char32_t c) { return c >= 0x30 && c <= 0x3F; }
bool isIntermediateByte(char32_t c) { return c >= 0x20 && c <= 0x2F; }
bool isFinalByte(char32_t c) { return c >= 0x40 && c <= 0x7E; }

std::string functionKey(int n) { return key::special(static_cast<int>(C::f1) + n - 1); }

// The key of "CSI n ~": the VT220 editing block and the function row of
// xterm, VT220, rxvt and the Linux console.
std::optional<std::string> tildeKey(int n, bool modified) {
  switch (n) {
    case 1:
    case 7: return key::Home;
    case 2: return key::Ins;
    case 3: return key::Del;
    case 4:
    case 8: return key::End;
    case 5: return key::special(C::pageUp);
    case 6: return key::special(C::pageDown);
    default: break;
  }
  // Shift or Ctrl with a function key was a key of its own on the PC,
  // one the program has no use for.
  if (modified) return std::nullopt;
  if (n >= 11 && n <= 15) return functionKey(n - 10);
  if (n >= 17 && n <= 21) return functionKey(n - 11);
  if (n == 23) return key::special(C::f11);
  if (n == 24) return key::special(C::f12);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> csiKey(std::string_view params, char final) {
  // Numbers separated by ';'; intermediates and private markers belong to
  // no key.
  int fields[2] = {-1, -1};
  size_t count = 0;
  int current = -1;
  for (char c : params) {
    if (c == ';') {
      if (count < 2) fields[count] = current;
      ++count;
      current = -1;
    } else if (c >= '0' && c <= '9') {
      current = std::min((current < 0 ? 0 : current * 10) + (c - '0'), 9999);
    } else {
      return std::nullopt;
    }
  }
  if (count < 2) fields[count] = current;
  ++count;
  if (count > 2) return std::nullopt;
  const int first = fields[0];
  // xterm's modifier parameter: 1 + Shift 1, Alt 2, Ctrl 4.
  const bool modified = fields[1] > 1;
  const bool plain = first == -1 || (first == 1 && count == 2);
  switch (final) {
    case 'A': return plain ? std::optional(key::Up) : std::nullopt;
    case 'B': return plain ? std::optional(key::Down) : std::nullopt;
    case 'C': return plain ? std::optional(key::Right) : std::nullopt;
    case 'D': return plain ? std::optional(key::Left) : std::nullopt;
    case 'H': return plain ? std::optional(key::Home) : std::nullopt;
    case 'F': return plain ? std::optional(key::End) : std::nullopt;
    case 'E':  // xterm: the keypad's 5
    case 'G':  // Linux console: the keypad's 5
      return plain ? std::optional(key::special(C::centre)) : std::nullopt;
    case 'Z': return first == -1 ? std::optional(key::special(C::backTab)) : std::nullopt;
    // rxvt: Shift with a cursor key.
    case 'a': return first == -1 ? std::optional(key::Up) : std::nullopt;
    case 'b': return first == -1 ? std::optional(key::Down) : std::nullopt;
    case 'c': return first == -1 ? std::optional(key::Right) : std::nullopt;
    case 'd': return first == -1 ? std::optional(key::Left) : std::nullopt;
    case '~': return first < 0 ? std::nullopt : tildeKey(first, modified);
    // rxvt: '$' Shift, '^' Ctrl, '@' both.
    case '$':
    case '^':
    case '@': return first < 0 || count > 1 ? std::nullopt : tildeKey(first, true);
    default: return std::nullopt;
  }
}

std::optional<std::string> ss3Key(char final) {
  switch (final) {
    case 'P': return key::F1;
    case 'Q': return key::F2;
    case 'R': return key::F3;
    case 'S': return key::F4;
    case 'A':
    case 'a': return key::Up;  // lower case: rxvt's Ctrl with the cursor keys
    case 'B':
    case 'b': return key::Down;
    case 'C':
    case 'c': return key::Right;
    case 'D':
    case 'd': return key::Left;
    case 'H': return key::Home;
    case 'F': return key::End;
    case 'E': return key::special(C::centre);
    case 'M': return key::Enter;
    // The keypad in application mode types what it shows; its decimal key
    // gives the comma, the program's decimal sign.
    case 'j': return "*";
    case 'k': return "+";
    case 'm': return "-";
    case 'n': return ",";
    case 'o': return "/";
    default: break;
  }
  if (final >= 'p' && final <= 'y') return std::string(1, static_cast<char>('0' + (final - 'p')));
  return std::nullopt;
}

std::vector<std::string> modifiedKeySequences() {
  std::vector<std::string> out;
  for (int m = 2; m <= 8; ++m) {
    const std::string mod = ";" + std::to_string(m);
    for (char final : std::string_view("ABCDHF")) out.push_back("\x1b[1" + mod + final);
    for (int n = 1; n <= 8; ++n) out.push_back("\x1b[" + std::to_string(n) + mod + "~");
  }
  return out;
}

void KeyDecoder::feed(unsigned value, bool isKeyCode) {
  if (!isKeyCode) return character(static_cast<char32_t>(value));
  // ncurses recognised a sequence of the terminfo entry: whatever had begun
  // before it has ended. One the program has no key for is answered as an
  // unknown sequence is.
  endUnfinished();
  auto k = keyStringOf(value, true);
  events_.push_back(k ? Event{*k, false} : Event{"", true});
}

void KeyDecoder::timeOut() { endUnfinished(); }

std::optional<KeyDecoder::Event> KeyDecoder::take() {
  if (events_.empty()) return std::nullopt;
  Event e = std::move(events_.front());
  events_.pop_front();
  return e;
}

void KeyDecoder::finish(std::optional<std::string> key) {
  const bool unknown = noKey_ || !key;
  if (state_ != State::ground && unknown)
    events_.push_back({"", true});
  else if (key)
    events_.push_back({*key, false});
  state_ = State::ground;
  noKey_ = false;
  params_.clear();
}

void KeyDecoder::endUnfinished() {
  switch (state_) {
    case State::ground: return;
    case State::escapeEscape: events_.push_back({key::Esc, false}); [[fallthrough]];
    case State::escape:
      state_ = State::ground;
      events_.push_back({key::Esc, false});
      return;
    default: finish(std::nullopt);
  }
}

void KeyDecoder::character(char32_t c) {
  switch (state_) {
    case State::ground:
      if (c == 27) {
        state_ = State::escape;
        return;
      }
      if (auto k = keyStringOf(c, false)) events_.push_back({*k, false});
      return;
    case State::escape:
      if (c == 27)
        state_ = State::escapeEscape;
      else if (c == '[')
        state_ = State::csi;
      else if (c == 'O')
        state_ = State::ss3;
      else
        finish(std::nullopt);  // Alt with a key: one sequence the program does not know
      return;
    case State::escapeEscape:
      // ESC ESC [ or ESC ESC O: rxvt's Alt with a cursor or function key.
      if (c == '[' || c == 'O') {
        noKey_ = true;
        state_ = c == '[' ? State::csi : State::ss3;
        return;
      }
      // Two ESCs typed ahead: the first is the key, the second starts anew.
      events_.push_back({key::Esc, false});
      state_ = State::escape;
      return character(c);
    case State::csi:
      if (c == '[' && params_.empty()) {
        state_ = State::csiBracket;
        return;
      }
      // rxvt ends Shift with an editing key in '$', an intermediate byte by
      // the rules; no key has a sequence that goes on after it.
      if (c == '$' && !params_.empty() && std::isdigit(static_cast<unsigned char>(params_.back())))
        return finish(csiKey(params_, '$'));
      if (isParameterByte(c) || isIntermediateByte(c)) {
        if (params_.size() < 32)
          params_ += static_cast<char>(c);
        else
          noKey_ = true;  // longer than any key's: no key
        return;
      }
      if (isFinalByte(c)) return finish(csiKey(params_, static_cast<char>(c)));
      break;
    case State::csiBracket:
      // The Linux console's F1-F5: ESC [ [ A to ESC [ [ E.
      if (c >= 'A' && c <= 'E') return finish(functionKey(static_cast<int>(c - 'A') + 1));
      if (isIntermediateByte(c) || isFinalByte(c) || isParameterByte(c)) return finish(std::nullopt);
      break;
    case State::ss3:
      if (isIntermediateByte(c) || isParameterByte(c) || isFinalByte(c)) return finish(ss3Key(static_cast<char>(c)));
      break;
  }
  // A byte no sequence has (a control character, a letter beyond ASCII)
  // cuts the sequence short; it is not part of it.
  finish(std::nullopt);
  character(c);
}

}  // namespace platform
