#include "util/number_formatter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

struct Case {
  const char* mask;
  double value;
  const char* expected;
};

constexpr Case Cases[] = {
    {"##.##", 0, " 0.00"},
    {"##.##", 0.05, " 0.05"},
    {"##.##", 7, " 7.00"},
    {"##.##", 0.125, " 0.13"},     // exactly half: away from zero
    {"##.##", 0.015, " 0.01"},     // stored just below 0.015
    {"##.##", 12.345, "12.35"},    // stored just above 12.345
    {"##.##", 2.675, " 2.67"},     // stored just below 2.675
    {"##.##", 99.995, "%100.00"},  // rounds up out of the mask
    {"##.##", -3.5, "-3.50"},
    {"##.##", -0.001, "-0.00"},  // keeps the sign of the value
    {"##.##", -0.125, "-0.13"},  // half away from zero on the negative side too
    {"###", 7, "  7"},
    {"###", 2.5, "  3"},
    {"###", 1000, "%1000"},
    {"#######.##", 1234.5, "   1234.50"},
    {"*,######.##", 1234.5, "***1,234.50"},
    {"*,######.##", 1234567.891, "%1,234,567.89"},
    {"*,######.##", -1234.5, "**-1,234.50"},  // no comma between sign and digits
    {",####", 1234, "1,234"},
    {"+$##.##", 5, " +$5.00"},
    {"+$##.##", -5, " -$5.00"},
    {"#.", 3.7, " 4"},      // a point at the end means no decimals
    {".##", 0.5, "%0.50"},  // the leading zero no longer fits
    {"##.##", 0.5, " 0.50"},
};

TEST(NumberFormatter, MasksAndValues) {
  for (const Case& c : Cases) EXPECT_EQ(NumberFormatter(c.mask, c.value), c.expected) << c.mask << " " << c.value;
}

TEST(NumberFormatter, MaskOver24CharactersIsAProgrammingError) {
  EXPECT_EQ(NumberFormatter(std::string(24, '#'), 1), std::string(23, ' ') + "1");
  try {
    NumberFormatter(std::string(25, '#'), 1);
    FAIL() << "no failure for a 25-character mask";
  } catch (const std::length_error& failure) {
    EXPECT_STREQ(failure.what(), "PROGRAMMIER-FEHLER !!!");
  }
}

}  // namespace
