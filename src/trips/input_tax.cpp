#include "trips/input_tax.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "trips/trip_texts.h"

namespace {

constexpr float KmInputTaxRate = 7.6f;

// Above this no value has a third decimal worth looking at, and the whole
// pfennigs still fit into a long long.
constexpr double Largest = 1e15;

// The magnitude's decimal text "ddd.fff…" rounded to pfennigs by its third
// decimal; unchanged when it has at most two decimals.
std::string roundedDigits(const std::string& digits) {
  const size_t point = digits.find('.');
  if (point == std::string::npos || digits.size() - point - 1 <= 2) return digits;
  const std::string whole = digits.substr(0, point);
  long long cents = std::atoll(whole.c_str()) * 100 + (digits[point + 1] - '0') * 10LL + (digits[point + 2] - '0');
  if (digits[point + 3] >= '5') ++cents;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%lld.%02lld", cents / 100, cents % 100);
  return std::string(buf);
}

// The number nearest to the rounded digits: for a value that already has at
// most two decimals that is the value itself, or for a double the value
// without the error its arithmetic left (0.1 + 0.2 gives 0.3).
template <class Number>
Number roundedFrom(Number value, const std::string& magnitudeDigits) {
  const std::string rounded = roundedDigits(magnitudeDigits);
  Number result{};
  std::from_chars(rounded.data(), rounded.data() + rounded.size(), result);
  if (result == 0) return 0;  // never a "-0" on a list
  return value < 0 ? -result : result;
}

std::string fixedDigits(double magnitude) {
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed);
  return std::string(buf, res.ptr);
}

}  // namespace

float centRounding(float value) {
  if (!std::isfinite(value) || std::fabs(value) >= Largest) return value;
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::fixed);
  return roundedFrom(value, std::string(buf, res.ptr));
}

double centRounding(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= Largest) return value;
  // Fifteen significant digits drop the error of the binary value and of the
  // arithmetic before it: 1.005 computed as 1.00499999999999989 stays 1.005.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", std::fabs(value));
  return roundedFrom(value, fixedDigits(std::strtod(buf, nullptr)));
}

AmountKind costLineKind(int line, std::string_view text) {
  return line == 1 && isOvernightFlat(text) ? AmountKind::overnightFlat : AmountKind::receipt;
}

InputTaxSplit splitInputTax(float gross, float rate, AmountKind kind) {
  InputTaxSplit s;
  switch (kind) {
    case AmountKind::allowance:
    case AmountKind::overnightFlat:
      s.gross = centRounding(gross);
      s.tax = centRounding(s.gross * rate / 100.0f);
      break;
    case AmountKind::receipt:
      s.gross = centRounding(gross);
      s.tax = centRounding(s.gross * rate / (100.0f + rate));
      break;
    case AmountKind::kmAllowance:
      s.gross = gross;
      s.tax = centRounding(gross * KmInputTaxRate / 100.0f);
      break;
  }
  s.net = s.gross - s.tax;
  return s;
}
