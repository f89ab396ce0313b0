/*
 * Reads and writes numbers as plain decimal text. Both readers let numberPart cut out the
 * characters that count, so strtod and strtof never see an exponent, hex digits or words such as
 * inf: "1e5" reads as 1.
 */
#include "util/textnum.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// The part of the text that reads as a number by the rule of textToNumber,
// or nothing.
std::string numberPart(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string number;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
  bool point = false, digit = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      number += c;
      digit = true;
    } else if (c == '.' && !point) {
      number += c;
      point = true;
    } else {
      break;
    }
  }
  // A sign or point without a digit is no number: "-." gives an empty text, hence 0.
  return digit ? number : std::string();
}

}  // namespace

double textToNumber(std::string_view text) {
  const std::string number = numberPart(text);
  return number.empty() ? 0.0 : std::strtod(number.c_str(), nullptr);
}

float textToFloat(std::string_view text) {
  const std::string number = numberPart(text);
  return number.empty() ? 0.0f : std::strtof(number.c_str(), nullptr);
}

std::string numberText(float value) {
  if (value == 0.0f || std::isnan(value)) return "0";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  // to_chars writes no terminating zero; res.ptr marks the end of the digits.
  return std::string(buf, res.ptr);
}
