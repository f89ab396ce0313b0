#pragma once
// Key strings: an ordinary key is one code page 437 byte, a special key is
// byte 0 followed by its scan code.
#include <string>

namespace key {

inline std::string special(int scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }

inline const std::string Enter = "\r";
inline const std::string Esc = "\x1b";
inline const std::string Backspace = "\b";
inline const std::string Up = special(72);
inline const std::string Down = special(80);
inline const std::string Left = special(75);
inline const std::string Right = special(77);
inline const std::string Home = special(71);
inline const std::string End = special(79);
inline const std::string Ins = special(82);
inline const std::string Del = special(83);
inline const std::string F1 = special(59);
inline const std::string F2 = special(60);
inline const std::string F3 = special(61);
inline const std::string F4 = special(62);
inline const std::string F5 = special(63);
inline const std::string F7 = special(65);
inline const std::string F8 = special(66);

// The code a caller compares: the last byte of the key string.
inline int code(const std::string& k) { return k.empty() ? -1 : static_cast<unsigned char>(k.back()); }
inline bool isControl(const std::string& k) { return !k.empty() && static_cast<unsigned char>(k[0]) < 32; }

}  // namespace key
