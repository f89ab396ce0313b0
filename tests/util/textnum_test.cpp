/*
 * Checks reading numbers from text and writing floats as text against fixed tables, then feeds the
 * written text back through textToFloat.
 */
#include "util/textnum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// A numeric start is enough: "12.05.89" ends at its second point and gives 12.05, while "- 4" has
// no digit directly after the sign and gives 0.
TEST(TextToNumber, StopsAtTheFirstCharacterThatCannotContinue) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},          {"abc", 0},  {"  42", 42}, {"-3.5", -3.5}, {"+7", 7},          {"12.05.89", 12.05},
      {"0.30 DM", 0.3}, {".5", 0.5}, {"1,5", 1},   {"- 4", 0},     {"  -.25x", -0.25}, {"007", 7},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(textToNumber(c.text), c.value) << c.text;
}

TEST(NumberText, ShortestSinglePrecisionText) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {{0, "0"}, {512, "512"}, {87.5f, "87.5"}, {-3.25f, "-3.25"}, {0.1f, "0.1"}, {12345678, "12345678"}};
  for (const auto& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.value;
}

// What numberText writes, textToFloat reads back bit for bit, also where a
// detour through double precision would round twice.
TEST(TextToFloat, ReadsBackWhatNumberTextWrote) {
  for (float value : {0.1f, 87.5f, -3.25f, 12345678.0f, 3.4028235e38f, 1.0e-45f, 7.038531e-26f, -7.038531e-26f}) {
    EXPECT_EQ(textToFloat(numberText(value)), value) << numberText(value);
  }
  EXPECT_EQ(textToFloat("  -.25x"), -0.25f);
  EXPECT_EQ(textToFloat("abc"), 0.0f);
  // A 1 with sixty zeros is 1e60, beyond the float maximum of about 3.4e38, so overflow must give
  // infinity.
  EXPECT_TRUE(std::isinf(textToFloat("1" + std::string(60, '0'))));
}
