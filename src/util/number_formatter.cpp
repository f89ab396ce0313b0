#include "util/number_formatter.h"

#include <cmath>
#include <cstdio>

// Provisional: plain rounding to the mask's decimals, right-aligned.
std::string NumberFormatter(std::string_view mask, double value) {
  size_t point = mask.find('.');
  int decimals = point == std::string_view::npos ? 0 : static_cast<int>(mask.size() - point - 1);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%*.*f", static_cast<int>(mask.size()), decimals, value);
  return buf;
}
