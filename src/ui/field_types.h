#pragma once
// The character sets of the field types and the digit rules of date and time
// fields. Type 3 is a date dd.mm.yy, type 4 a time hh.mm; positions are 1-based.
#include <string_view>

namespace field {

constexpr int DateType = 3;
constexpr int TimeType = 4;

// True when the CP437 character c may be typed into a field of the type (1-13).
bool typeAccepts(int type, char c);

// Whether digit c may be typed at position p of the date / time value v.
bool dateDigitAllowed(std::string_view v, int p, char c);
bool timeDigitAllowed(std::string_view v, int p, char c);

// Whether an accepted digit at position p brings its point into the next position.
bool digitAddsPoint(int type, int p);

// Positions the cursor skips and BACKSPACE removes together with the digit
// before them: the points of a date (3, 6) and of a time (3).
bool isPointPosition(int type, int p);

}  // namespace field
