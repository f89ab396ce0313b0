#pragma once
// Key strings: an ordinary key is one code page 437 byte, a special key is
// byte 0 followed by its scan code.
#include <string>

namespace key {

// The code a caller compares, the last byte of a key string: the scan code of
// a special key, or the byte of ENTER, ESC and BACKSPACE.
enum class Code : int {
  none = -1,
  backspace = 8,
  enter = 13,
  esc = 27,
  backTab = 15,
  f1 = 59,
  f2 = 60,
  f3 = 61,
  f4 = 62,
  f5 = 63,
  f6 = 64,
  f7 = 65,
  f8 = 66,
  f9 = 67,
  f10 = 68,
  home = 71,
  up = 72,
  pageUp = 73,
  left = 75,
  centre = 76,
  right = 77,
  end = 79,
  down = 80,
  pageDown = 81,
  ins = 82,
  del = 83,
  f11 = 133,
  f12 = 134,
};

inline std::string special(int scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }
inline std::string special(Code scanCode) { return special(static_cast<int>(scanCode)); }

inline const std::string Enter = "\r";
inline const std::string Esc = "\x1b";
inline const std::string Backspace = "\b";
inline const std::string Up = special(Code::up);
inline const std::string Down = special(Code::down);
inline const std::string Left = special(Code::left);
inline const std::string Right = special(Code::right);
inline const std::string Home = special(Code::home);
inline const std::string End = special(Code::end);
inline const std::string Ins = special(Code::ins);
inline const std::string Del = special(Code::del);
inline const std::string F1 = special(Code::f1);
inline const std::string F2 = special(Code::f2);
inline const std::string F3 = special(Code::f3);
inline const std::string F4 = special(Code::f4);
inline const std::string F5 = special(Code::f5);
inline const std::string F7 = special(Code::f7);
inline const std::string F8 = special(Code::f8);

inline Code code(const std::string& k) {
  return k.empty() ? Code::none : static_cast<Code>(static_cast<unsigned char>(k.back()));
}
inline bool isControl(const std::string& k) { return !k.empty() && static_cast<unsigned char>(k[0]) < 32; }

}  // namespace key
