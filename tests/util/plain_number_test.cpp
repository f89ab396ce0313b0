#include "util/plain_number.h"

#include <gtest/gtest.h>

#include "util/textnum.h"

// The master data list prints stored texts as numbers this way; the texts
// are read by the usual rule first, so letters and empty texts print as 0.
TEST(PlainNumber, SignPositionDigitsAndTrailingBlank) {
  struct Case {
    const char* stored;
    const char* printed;
  } cases[] = {
      {"0", " 0 "},         {"12", " 12 "},   {"12.5", " 12.5 "},  {"-3", "-3 "},      {"0.25", " 0.25 "},
      {"40000", " 40000 "}, {"0.1", " 0.1 "}, {"12.50", " 12.5 "}, {"007", " 7 "},     {"-0", " 0 "},
      {"", " 0 "},          {"abc", " 0 "},   {"41x7", " 41 "},    {"-.75", "-0.75 "}, {"999999", " 999999 "},
  };
  for (const auto& c : cases) EXPECT_EQ(plainNumber(textToFloat(c.stored)), c.printed) << '"' << c.stored << '"';
}
