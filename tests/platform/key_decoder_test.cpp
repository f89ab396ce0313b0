#include "platform/key_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/keys.h"

namespace {

using platform::keyStringOf;

std::string printable(const std::optional<std::string>& k) {
  if (!k) return "(none)";
  std::string out;
  for (unsigned char c : *k) out += "\\x" + std::to_string(c) + " ";
  return out;
}

struct KeyCase {
  unsigned value;
  bool isKeyCode;
  std::optional<std::string> expected;
};

TEST(KeyDecoder, TerminalKeysBecomeTheProgramsKeyStrings) {
  const KeyCase cases[] = {
      // Cursor block and editing keys.
      {KEY_UP, true, key::Up},
      {KEY_DOWN, true, key::Down},
      {KEY_LEFT, true, key::Left},
      {KEY_RIGHT, true, key::Right},
      {KEY_HOME, true, key::Home},
      {KEY_END, true, key::End},
      {KEY_IC, true, key::Ins},
      {KEY_DC, true, key::Del},
      {KEY_PPAGE, true, key::special(73)},
      {KEY_NPAGE, true, key::special(81)},
      {KEY_FIND, true, key::Home},
      {KEY_SELECT, true, key::End},
      {KEY_A1, true, key::Home},
      {KEY_C1, true, key::End},
      // Function keys the screens use.
      {static_cast<unsigned>(KEY_F(1)), true, key::F1},
      {static_cast<unsigned>(KEY_F(2)), true, key::F2},
      {static_cast<unsigned>(KEY_F(4)), true, key::F4},
      {static_cast<unsigned>(KEY_F(8)), true, key::F8},
      {static_cast<unsigned>(KEY_F(10)), true, key::special(68)},
      // Enter, Backspace, Esc, Tab in all the ways terminals send them.
      {KEY_ENTER, true, key::Enter},
      {'\r', false, key::Enter},
      {'\n', false, key::Enter},
      {KEY_BACKSPACE, true, key::Backspace},
      {127, false, key::Backspace},
      {8, false, key::Backspace},
      {27, false, key::Esc},
      {'\t', false, "\t"},
      // Ctrl-C reaches the program as the byte it is, not as an interrupt.
      {3, false, "\x03"},
      // Plain characters.
      {'a', false, "a"},
      {'Z', false, "Z"},
      {'7', false, "7"},
      {' ', false, " "},
      {',', false, ","},
      // German letters become their code page 437 bytes.
      {U'ä', false, "\x84"},
      {U'ö', false, "\x94"},
      {U'ü', false, "\x81"},
      {U'Ä', false, "\x8e"},
      {U'Ö', false, "\x99"},
      {U'Ü', false, "\x9a"},
      {U'ß', false, "\xe1"},
      {U'é', false, "\x82"},
      {U'§', false, "\x15"},
      {U'¶', false, "\x14"},
      {U'☺', false, "\x01"},
      // Glyphs whose bytes are keys of the program stay characters that are
      // not there: "←" (AltGr+Z, or pasted) must not act as ESC and throw
      // a screen's edits away, nor "♪" as ENTER or "◘" as BACKSPACE.
      {U'←', false, std::nullopt},
      {U'♪', false, std::nullopt},
      {U'◘', false, std::nullopt},
      {U'○', false, std::nullopt},
      {U'◙', false, std::nullopt},
      // Nothing for what the code page or the program lacks.
      {U'€', false, std::nullopt},
      {U'ł', false, std::nullopt},
      {0x1F600, false, std::nullopt},
      {0, false, std::nullopt},
      {KEY_MOUSE, true, std::nullopt},
      {KEY_RESIZE, true, std::nullopt},
  };
  for (const auto& c : cases) {
    auto got = keyStringOf(c.value, c.isKeyCode);
    EXPECT_EQ(got, c.expected) << "value " << c.value << (c.isKeyCode ? " (key code)" : " (character)") << ": got "
                               << printable(got) << " expected " << printable(c.expected);
  }
}

TEST(KeyDecoder, FunctionKeysCountUpFromScanCode59) {
  for (int n = 1; n <= 10; ++n)
    EXPECT_EQ(keyStringOf(static_cast<unsigned>(KEY_F(n)), true), key::special(58 + n)) << "F" << n;
}

// The sequences ncurses is taught: each one's meaning as the program sees it.
TEST(KeyDecoder, ExtraSequencesMeanTheKeysTheTerminalsSendThemFor) {
  const struct {
    std::string_view bytes;
    std::string expected;
  } cases[] = {
      {"\x1b[[A", key::F1},   {"\x1b[[B", key::F2},  {"\x1b[[D", key::F4},   {"\x1b[[E", key::F5},
      {"\x1b[11~", key::F1},  {"\x1b[12~", key::F2}, {"\x1b[14~", key::F4},  {"\x1bOP", key::F1},
      {"\x1bOQ", key::F2},    {"\x1bOS", key::F4},   {"\x1b[1~", key::Home}, {"\x1b[4~", key::End},
      {"\x1b[7~", key::Home}, {"\x1b[8~", key::End}, {"\x1b[H", key::Home},  {"\x1b[F", key::End},
      {"\x1b[2~", key::Ins},  {"\x1b[3~", key::Del}, {"\x1bOA", key::Up},    {"\x1b[D", key::Left},
  };
  for (const auto& c : cases) {
    bool found = false;
    for (const auto& s : platform::extraKeySequences()) {
      if (s.bytes != c.bytes) continue;
      found = true;
      EXPECT_EQ(keyStringOf(static_cast<unsigned>(s.keyCode), true), c.expected) << c.bytes.substr(1);
    }
    EXPECT_TRUE(found) << "sequence ESC" << c.bytes.substr(1) << " is not taught";
  }
}

TEST(KeyDecoder, EveryExtraSequenceIsAnEscapeSequenceWithOneMeaning) {
  std::set<std::string_view> seen;
  for (const auto& s : platform::extraKeySequences()) {
    EXPECT_GE(s.bytes.size(), 3u);
    EXPECT_EQ(s.bytes.front(), '\x1b');
    EXPECT_TRUE(seen.insert(s.bytes).second) << "ESC" << s.bytes.substr(1) << " twice";
    EXPECT_TRUE(keyStringOf(static_cast<unsigned>(s.keyCode), true).has_value())
        << "ESC" << s.bytes.substr(1) << " gives a key the program cannot see";
  }
}

}  // namespace

namespace {

using platform::KeyDecoder;

// One unit of input, a pause longer than the escape delay, or a key code
// ncurses recognised itself.
struct Unit {
  enum Kind { character, pause, keyCode } kind;
  unsigned value = 0;
};
constexpr Unit Pause{Unit::pause};
Unit kc(int code) { return {Unit::keyCode, static_cast<unsigned>(code)}; }

std::vector<Unit> chars(std::string_view bytes) {
  std::vector<Unit> out;
  for (unsigned char c : bytes) out.push_back({Unit::character, c});
  return out;
}

// What the decoder makes of the input: its keys, "?" for each unknown
// sequence (the beep), separated by blanks.
std::string decoded(const std::vector<std::vector<Unit>>& reads) {
  KeyDecoder d;
  std::string out;
  auto drain = [&] {
    while (auto e = d.take()) {
      if (!out.empty()) out += ' ';
      out += e->unknownSequence ? "?" : printable(e->key);
    }
  };
  for (const auto& read : reads) {
    for (const Unit& u : read) {
      if (u.kind == Unit::pause)
        d.timeOut();
      else
        d.feed(u.value, u.kind == Unit::keyCode);
    }
    drain();
  }
  // The terminal falls silent: an unfinished sequence ends.
  if (d.midSequence()) d.timeOut();
  drain();
  EXPECT_FALSE(d.midSequence());
  return out;
}

std::string keys(std::initializer_list<std::string> ks) {
  std::string out;
  for (const auto& k : ks) {
    if (!out.empty()) out += ' ';
    out += k == "?" ? "?" : printable(k);
  }
  return out;
}

TEST(KeyDecoder, EscAloneIsEscAndEveryOtherSequenceIsOneKeyOrOneBeep) {
  using namespace std::string_literals;
  const struct {
    const char* what;
    std::vector<std::vector<Unit>> reads;
    std::string expected;
  } cases[] = {
      {"lone ESC", {chars("\x1b")}, keys({key::Esc})},
      {"ESC, pause, letter", {chars("\x1b"), {Pause}, chars("a")}, keys({key::Esc, "a"})},
      {"Alt+a",
       {chars("\x1b"
              "a")},
       keys({"?"})},
      {"Alt+a then typing",
       {chars("\x1b"
              "ab")},
       keys({"?", "b"})},
      {"Alt+ENTER", {chars("\x1b\r")}, keys({"?"})},
      {"Alt+umlaut", {{{Unit::character, 0x1b}, {Unit::character, U'ä'}}}, keys({"?"})},
      {"unknown CSI", {chars("\x1b[99;7~x")}, keys({"?", "x"})},
      {"CSI with intermediate", {chars("\x1b[2 q")}, keys({"?"})},
      {"private CSI", {chars("\x1b[?25h")}, keys({"?"})},
      {"unknown SS3", {chars("\x1bOz")}, keys({"?"})},
      {"CSI cut short by a pause", {chars("\x1b[1"), {Pause}, chars("7~")}, keys({"?", "7", "~"})},
      {"CSI cut short by ENTER", {chars("\x1b[1\r")}, keys({"?", key::Enter})},
      {"CSI cut short by ESC", {chars("\x1b[1\x1b")}, keys({"?", key::Esc})},
      {"sequence split across two reads", {chars("\x1b[1"), chars("7~")}, keys({key::special(64)})},
      {"ESC alone split from its [", {chars("\x1b"), chars("[24~")}, keys({key::special(134)})},
      {"two ESCs typed ahead", {chars("\x1b\x1b")}, keys({key::Esc, key::Esc})},
      {"ESC typed ahead of Alt+x", {chars("\x1b\x1bx")}, keys({key::Esc, "?"})},
      {"rxvt Alt+Up", {chars("\x1b\x1b[A")}, keys({"?"})},
      {"rxvt Alt+F1", {chars("\x1b\x1bOP")}, keys({"?"})},
      {"keys around a sequence", {chars("a\x1b[Bb")}, keys({"a", key::Down, "b"})},
      {"ESC before a key ncurses knew", {chars("\x1b"), {kc(KEY_F(1))}}, keys({key::Esc, key::F1})},
      {"CSI cut short by a key ncurses knew", {chars("\x1b["), {kc(KEY_UP)}}, keys({"?", key::Up})},
      {"a terminfo key the program has none for", {{kc(KEY_F(13))}}, keys({"?"})},
      {"overlong CSI", {chars("\x1b[" + std::string(40, '1') + "~")}, keys({"?"})},
  };
  for (const auto& c : cases) EXPECT_EQ(decoded(c.reads), c.expected) << c.what;
}

// The function row and the cursor block as xterm, VT220, rxvt and the Linux
// console send them, whatever the terminfo entry says.
TEST(KeyDecoder, TheSequencesOfTheCommonTerminalsGiveTheirKeys) {
  const struct {
    const char* bytes;
    std::string expected;
  } cases[] = {
      // xterm
      {"\x1bOP", key::F1},
      {"\x1bOQ", key::F2},
      {"\x1bOR", key::F3},
      {"\x1bOS", key::F4},
      {"\x1b[15~", key::F5},
      {"\x1b[17~", key::special(64)},
      {"\x1b[18~", key::F7},
      {"\x1b[19~", key::F8},
      {"\x1b[20~", key::special(67)},
      {"\x1b[21~", key::special(68)},
      {"\x1b[23~", key::special(133)},
      {"\x1b[24~", key::special(134)},
      {"\x1b[A", key::Up},
      {"\x1b[B", key::Down},
      {"\x1b[C", key::Right},
      {"\x1b[D", key::Left},
      {"\x1bOA", key::Up},
      {"\x1bOD", key::Left},
      {"\x1b[H", key::Home},
      {"\x1b[F", key::End},
      {"\x1bOH", key::Home},
      {"\x1bOF", key::End},
      {"\x1b[E", key::special(76)},
      {"\x1b[Z", key::special(15)},
      {"\x1b[2~", key::Ins},
      {"\x1b[3~", key::Del},
      {"\x1b[5~", key::special(73)},
      {"\x1b[6~", key::special(81)},
      {"\x1bOM", key::Enter},
      {"\x1bOq", "1"},
      {"\x1bOn", ","},
      // xterm with Shift, Alt or Ctrl: the cursor and editing keys stay themselves
      {"\x1b[1;2H", key::Home},
      {"\x1b[1;5F", key::End},
      {"\x1b[1;5D", key::Left},
      {"\x1b[1;3A", key::Up},
      {"\x1b[2;2~", key::Ins},
      {"\x1b[3;5~", key::Del},
      // VT220 and rxvt
      {"\x1b[11~", key::F1},
      {"\x1b[12~", key::F2},
      {"\x1b[13~", key::F3},
      {"\x1b[14~", key::F4},
      {"\x1b[1~", key::Home},
      {"\x1b[4~", key::End},
      {"\x1b[7~", key::Home},
      {"\x1b[8~", key::End},
      // rxvt with Shift or Ctrl
      {"\x1b[a", key::Up},
      {"\x1b[d", key::Left},
      {"\x1bOc", key::Right},
      {"\x1b[7$", key::Home},
      {"\x1b[8^", key::End},
      {"\x1b[3@", key::Del},
      // Linux console
      {"\x1b[[A", key::F1},
      {"\x1b[[B", key::F2},
      {"\x1b[[C", key::F3},
      {"\x1b[[D", key::F4},
      {"\x1b[[E", key::F5},
      {"\x1b[G", key::special(76)},
  };
  for (const auto& c : cases) EXPECT_EQ(decoded({chars(c.bytes)}), printable(c.expected)) << "ESC" << c.bytes + 1;
}

// Shift or Ctrl with a function key, and the keys past F12, were keys of
// their own on the PC that the program does not use.
TEST(KeyDecoder, ModifiedFunctionKeysAreNoKeysOfTheProgram) {
  for (const char* bytes : {"\x1b[1;2P", "\x1b[15;5~", "\x1b[25~", "\x1b[11^", "\x1b[23$", "\x1b[1;5Z", "\x1b[[F"})
    EXPECT_EQ(decoded({chars(bytes)}), "?") << "ESC" << bytes + 1;
}

// Every CSI 1;n form ncurses may be told to forget is one the decoder reads,
// as the key without Shift, Alt or Ctrl: ESC [ 1;m X as ESC [ X, and
// ESC [ n;m ~ as ESC [ n ~.
TEST(KeyDecoder, TheModifiedSequencesHandedToTheDecoderAreItsKeys) {
  const auto sequences = platform::modifiedKeySequences();
  EXPECT_GE(sequences.size(), 7u * 14u);
  for (const std::string& s : sequences) {
    const std::string got = decoded({chars(s)});
    EXPECT_NE(got, "?") << "ESC" << s.substr(1);
    const size_t semicolon = s.find(';');
    ASSERT_NE(semicolon, std::string::npos) << "ESC" << s.substr(1);
    const std::string plain = s.back() == '~' ? s.substr(0, semicolon) + "~" : "\x1b[" + std::string(1, s.back());
    const std::string expected = decoded({chars(plain)});
    // The plain forms' keys are pinned in the table of the common terminals.
    ASSERT_NE(expected, "?") << "ESC" << plain.substr(1);
    ASSERT_NE(expected, "") << "ESC" << plain.substr(1);
    EXPECT_EQ(got, expected) << "ESC" << s.substr(1);
  }
}

}  // namespace
