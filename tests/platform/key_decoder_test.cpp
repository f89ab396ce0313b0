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
