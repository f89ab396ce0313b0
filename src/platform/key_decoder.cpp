#include "platform/key_decoder.h"

#include <curses.h>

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

}  // namespace platform
