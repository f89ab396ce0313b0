#include "ui/field_types.h"

#include <array>
#include <string>

#include "util/cp437.h"
#include "util/textnum.h"

namespace field {

namespace {

constexpr std::string_view Numbers = "01234567890.-";
constexpr std::string_view Digits = "0123456789";

// Free text: everything a German letter or address may hold, but no double
// quote, which would break the quoted lines of the data files.
const std::string& freeText() {
  static const std::string set = cp437(
      " -.!$%&/()=?`"
      "ß'+*#'_:,;qwertzuiopüasdfghjklöäyxcvbnm<QWERTZUIOPÜASDFGHJKLÖÄ>YXCVBNM"
      "01234567890.-");
  return set;
}

constexpr std::array<std::string_view, 14> FixedSets = {
    "",                  // no type 0
    Numbers,             // 1 signed decimal numbers
    "",                  // 2 free text, see freeText()
    Digits,              // 3 date
    Digits,              // 4 time
    "1234567890,.",      // 5 printer code lists
    "jJnN",              // 6 yes/no
    "123",               // 7 one of three
    Digits,              // 8 whole numbers
    "abcdefghABCDEFGH",  // 9 one of eight letters
    "012",               // 10 input-tax codes
    "eEvV",              // 11 paper choice
    "mMdD",              // 12 output choice
    "EeAa",              // 13 on/off
};

std::string_view setOf(FieldType type) {
  if (type == FieldType::text) return freeText();
  const int n = static_cast<int>(type);
  if (n < 1 || n >= static_cast<int>(FixedSets.size())) return {};
  return FixedSets[static_cast<size_t>(n)];
}

int digitValue(char c) { return c - '0'; }

char at(std::string_view v, int p) {
  return p >= 1 && p <= static_cast<int>(v.size()) ? v[static_cast<size_t>(p - 1)] : ' ';
}

// Numbers in the field are read the way the user sees them: blanks between
// the characters do not count.
double readIgnoringSpaces(std::string_view text) {
  std::string packed;
  for (char c : text)
    if (c != ' ') packed += c;
  return textToNumber(packed);
}

double twoDigitNumber(char tens, char units) { return readIgnoringSpaces(std::string{tens, units}); }

// The value as it would read with c at position p.
std::string withDigit(std::string_view v, int p, char c) {
  std::string s(v);
  if (s.size() < static_cast<size_t>(p)) s.resize(static_cast<size_t>(p), ' ');
  s[static_cast<size_t>(p - 1)] = c;
  return s;
}

bool withinDay(double hours) { return hours >= 0 && hours <= 24; }

}  // namespace

bool typeAccepts(FieldType type, char c) { return setOf(type).find(c) != std::string_view::npos; }

char typedCharacter(FieldType type, char c) { return type == FieldType::number && c == ',' ? '.' : c; }

bool pointAllowed(std::string_view v, int p, char c) {
  if (c != '.') return true;
  for (int q = 1; q <= static_cast<int>(v.size()); ++q)
    if (q != p && v[static_cast<size_t>(q - 1)] == '.') return false;
  return true;
}

bool dateDigitAllowed(std::string_view v, int p, char c) {
  switch (p) {
    case 1: return digitValue(c) <= 3;
    case 2: {
      double day = twoDigitNumber(at(v, 1), c);
      return day >= 1 && day <= 31;
    }
    case 4: return digitValue(c) <= 1;
    case 5: {
      double month = twoDigitNumber(at(v, 4), c);
      return month >= 1 && month <= 12;
    }
    default: return true;
  }
}

bool timeDigitAllowed(std::string_view v, int p, char c) {
  switch (p) {
    case 1: return digitValue(c) <= 2;
    case 2: return withinDay(readIgnoringSpaces(withDigit(v.substr(0, 5), p, c)));
    case 4: return digitValue(c) <= 5;
    case 5: return withinDay(readIgnoringSpaces(withDigit(v.substr(0, 5), p, c))) && twoDigitNumber(at(v, 4), c) <= 59;
    default: return true;
  }
}

bool digitAddsPoint(FieldType type, int p) {
  if (type == FieldType::date) return p == 2 || p == 5;
  if (type == FieldType::time) return p == 2;
  return false;
}

bool isPointPosition(FieldType type, int p) {
  if (type == FieldType::date) return p == 3 || p == 6;
  if (type == FieldType::time) return p == 3;
  return false;
}

bool couldHold(FieldType type, std::string_view value) {
  const bool dated = type == FieldType::date || type == FieldType::time;
  for (int p = 1; p <= static_cast<int>(value.size()); ++p) {
    const char c = value[static_cast<size_t>(p - 1)];
    if (c == ' ') continue;
    if (dated && isPointPosition(type, p)) {
      if (c != '.') return false;
      continue;
    }
    if (!typeAccepts(type, c)) return false;
    if (type == FieldType::date && !dateDigitAllowed(value, p, c)) return false;
    if (type == FieldType::time && !timeDigitAllowed(value, p, c)) return false;
  }
  return true;
}

}  // namespace field
