#pragma once
// What a field of the editor looks like, for the tests of screens with fields.
#include <string>

#include "util/cp437.h"

// The text blank-filled (or cut) to the length.
inline std::string pad(std::string s, size_t length) {
  s.resize(length, ' ');
  return s;
}

// What the screen shows of a field of the length holding the UTF-8 value.
inline std::string shown(const std::string& value, int length) {
  return utf8FromCp437(pad(cp437(value), static_cast<size_t>(length)));
}
