#pragma once
// What the terminal delivers for a key press (an ncurses key code or a wide
// character) turned into the program's key string.
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// Turns what the terminal delivers, one unit after another, into the
// program's keys. ESC is the ESC key only when nothing follows it within the
// escape delay: it also starts the sequences of function and cursor keys, and
// of Alt with a key. A sequence the program knows gives its key whatever the
// terminfo entry says; one it does not know is swallowed whole, so that no
// part of it acts as ESC or is typed as characters.
class KeyDecoder {
 public:
  struct Event {
    std::string key;               // when a key
    bool unknownSequence = false;  // an escape sequence of no key: the caller beeps
  };

  // One unit: a KEY_* code or a character, as from wget_wch.
  void feed(unsigned value, bool isKeyCode);
  // Nothing more arrived within the escape delay: what has begun ends here.
  void timeOut();
  // An escape sequence has begun and waits for more.
  bool midSequence() const { return state_ != State::ground; }
  // The next finished key or unknown sequence, in the order they came.
  std::optional<Event> take();

 private:
  enum class State { ground, escape, escapeEscape, csi, csiBracket, ss3 };
  void character(char32_t c);
  void finish(std::optional<std::string> key);
  void endUnfinished();

  State state_ = State::ground;
  // ESC ESC (rxvt's Alt with a key that has a sequence of its own) or a
  // sequence longer than any key's: no key, however it ends.
  bool noKey_ = false;
  std::string params_;  // of a CSI sequence: parameter and intermediate bytes
  std::deque<Event> events_;
};

// The key of a complete CSI sequence (ESC [ params final), nothing when the
// program has no key for it. Exposed for the table of the tests.
std::optional<std::string> csiKey(std::string_view params, char final);
std::optional<std::string> ss3Key(char final);

// The cursor and editing keys with Shift, Alt or Ctrl in xterm's CSI 1;n
// forms. A terminfo entry may give them key codes of their own, which the
// program has no key for; without those the decoder reads them as the plain
// keys.
std::vector<std::string> modifiedKeySequences();

}  // namespace platform
