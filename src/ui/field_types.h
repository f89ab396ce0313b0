#pragma once
// The character sets of the field types and the digit rules of date and time
// fields. Positions in a field are 1-based.
#include <string_view>

// The character set of a field, numbered as the program has always numbered them.
enum class FieldType {
  number = 1,    // "01234567890.-": signed decimal numbers
  text,          // free text, no double quote
  date,          // dd.mm.yy with automatic points
  time,          // hh.mm with automatic point
  printerCodes,  // comma lists of byte values such as 27,64
  yesNo,         // jJnN
  oneOfThree,    // 123
  digits,        // whole numbers
  letter,        // one of abcdefgh, either case
  inputTaxCode,  // 0 none, 1 full, 2 half rate
  paper,         // eEvV: single sheets or continuous forms
  output,        // mMdD: screen or printer
  onOff,         // EeAa
};

namespace field {

// True when the CP437 character c may be typed into a field of the type.
bool typeAccepts(FieldType type, char c);

// The character a typed key stands for in a field of the type. German users
// write the decimal point as a comma, so a number field takes "," as "."
// and never holds a comma; the printer code lists and free text keep theirs.
char typedCharacter(FieldType type, char c);

// Whether c may go into position p of the number value v without giving
// it a second point; p is 0 when c is inserted and overwrites nothing.
bool pointAllowed(std::string_view v, int p, char c);

// Whether digit c may be typed at position p of the date / time value v.
bool dateDigitAllowed(std::string_view v, int p, char c);
bool timeDigitAllowed(std::string_view v, int p, char c);

// Whether an accepted digit at position p brings its point into the next position.
bool digitAddsPoint(FieldType type, int p);

// Positions the cursor skips and BACKSPACE removes together with the digit
// before them: the points of a date (3, 6) and of a time (3).
bool isPointPosition(FieldType type, int p);

// Whether the editor could have left the value in a field of the type:
// blanks anywhere, otherwise only characters the type takes, the points of
// a date or time in their places and the digits it allows. A stored value
// that fails is damaged, not something a user typed.
bool couldHold(FieldType type, std::string_view value);

}  // namespace field
