#pragma once
// What the terminal delivers for a key press (an ncurses key code or a wide
// character) turned into the program's key string.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// isKeyCode: the value is an ncurses KEY_* code rather than a character.
// Characters the program has no key for give nothing, so callers drop them.
std::optional<std::string> keyStringOf(unsigned value, bool isKeyCode);

// Escape sequences that terminals send for function, cursor and editing keys
// but that their terminfo entry may not list; each is taught to ncurses as
// the KEY_* code it stands for, unless terminfo already knows the sequence.
struct KeySequence {
  std::string_view bytes;
  int keyCode;
};
std::span<const KeySequence> extraKeySequences();

}  // namespace platform
