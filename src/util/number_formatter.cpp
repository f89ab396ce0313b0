#include "util/number_formatter.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

constexpr size_t MaxMaskLength = 24;

bool has(std::string_view mask, char c) { return mask.find(c) != std::string_view::npos; }

int decimalsOf(std::string_view mask) {
  size_t point = mask.find('.');
  return point == std::string_view::npos ? 0 : static_cast<int>(mask.size() - point - 1);
}

// Rounding half away from zero on the exact binary value: the scaling and the
// half are added in extended precision, so 0.015 (stored a little below)
// rounds down and 12.345 (stored a little above) rounds up.
// This relies on long double having a 64-bit mantissa, as on x86-64.
long double scaledMagnitude(double value, int decimals) {
  long double scale = 1.0L;
  for (int i = 0; i < decimals; ++i) scale *= 10.0L;
  long double product = scale * std::fabs(static_cast<long double>(value));
  return std::floor(product + 0.5L);
}

std::string digitsOf(long double magnitude) {
  // A whole number below 2^63, which every amount and km reading is, goes
  // through the integers exactly and fast; only larger ones need printf.
  if (magnitude < 9.2e18L) return std::to_string(static_cast<unsigned long long>(magnitude));
  char buf[5000];  // the largest long double has fewer than 5000 digits
  std::snprintf(buf, sizeof buf, "%.0Lf", magnitude);
  return buf;
}

std::string withDecimalPoint(std::string digits, int decimals) {
  const auto d = static_cast<size_t>(decimals);
  if (digits.size() < d) digits.insert(0, d - digits.size(), '0');
  if (d > 0) digits.insert(digits.size() - d, 1, '.');
  if (digits.front() == '.') digits.insert(0, 1, '0');
  return digits;
}

// Commas go after the digit that stands 3, 6, 9, … places before the point;
// working from the right keeps the earlier positions valid.
void groupThousands(std::string& text) {
  size_t point = text.find('.');
  long p = static_cast<long>(point == std::string::npos ? text.size() : point) + 1;
  for (long k = p - 4; k >= 1; k -= 3) {
    char c = text[static_cast<size_t>(k - 1)];
    if (c >= '0' && c <= '9') text.insert(static_cast<size_t>(k), 1, ',');
  }
}

}  // namespace

std::string NumberFormatter(std::string_view mask, double value) {
  if (mask.size() > MaxMaskLength) throw std::length_error("PROGRAMMIER-FEHLER !!!");
  const size_t width = mask.size();
  const int decimals = decimalsOf(mask);

  std::string text = withDecimalPoint(digitsOf(scaledMagnitude(value, decimals)), decimals);
  if (has(mask, '$')) text.insert(0, 1, '$');
  // The sign comes from the value, not the rounded result: -0.001 shows as -0.00.
  if (value < 0) text.insert(0, 1, '-');
  if (has(mask, '+') && text.front() != '-') text.insert(0, 1, '+');
  if (has(mask, ',')) groupThousands(text);

  if (text.size() > width) return "%" + text;
  text.insert(0, width - text.size(), ' ');
  if (has(mask, '*'))
    for (char& c : text)
      if (c == ' ') c = '*';
  return text;
}
