/*
 * Checks cent rounding in double and in float, the sorting of a cost line into a kind of amount,
 * and the split of a gross amount into input tax and net. The kind decides how the split takes the
 * tax, and the results are whole cents except for a km allowance. Expected values are worked out
 * by hand in tables, so a changed rule shows up as a named row.
 */
#include "trips/input_tax.h"

#include <gtest/gtest.h>

#include "util/cp437.h"

namespace {

TEST(InputTax, CentRounding) {
  struct Case {
    double value, expected;
  };
  const Case cases[] = {
      {12.345, 12.35},                                      // stored a hair above
      {2.675, 2.68},                                        // stored a hair below
      {0.005, 0.01},     {0.004, 0.0},   {12.3449, 12.34},  // only the third decimal decides
      {12.3451, 12.35},  {1.999, 2.0},   {99.995, 100.0},  {-1.228, -1.23}, {-2.675, -2.68},
      {-0.004, 0.0},  // no minus zero
      {3.8, 3.8},        {12.34, 12.34}, {0.0, 0.0},       {-7.0, -7.0},    {1234567.891, 1234567.89},
      {1.005, 1.01},      // stored a hair below
      {0.7 * 1.5, 1.05},  // computed a hair below 1.05: no third decimal
  };
  for (const Case& c : cases) {
    EXPECT_EQ(centRounding(c.value), c.expected) << c.value;
    const float f = static_cast<float>(c.value);
    // The expected value is narrowed too, because a float may not hold the cents: near 1234567 its
    // steps are 0.125, so 1234567.89 becomes 1234567.875.
    EXPECT_EQ(centRounding(f), static_cast<float>(c.expected)) << c.value << " as float";
  }
}

TEST(InputTax, CentRoundingKeepsTwoDecimalsAsTheyAre) {
  // Values with at most two decimals come back as they are, to the bit.
  for (const double v : {3.8, 12.34, 0.1, 0.29, 46.0, -5.05}) {
    EXPECT_EQ(centRounding(v), v);
    EXPECT_EQ(centRounding(static_cast<float>(v)), static_cast<float>(v));
  }
}

TEST(InputTax, CentRoundingDropsTheErrorOfDoubleArithmetic) {
  // Shows that the error is really there; without it the next check would prove nothing.
  EXPECT_NE(0.1 + 0.2, 0.3);
  EXPECT_EQ(centRounding(0.1 + 0.2), 0.3);
  EXPECT_EQ(centRounding(1.15 * 3), 3.45);
  EXPECT_EQ(centRounding(0.1 * 3 - 0.6), -0.3);
}

TEST(InputTax, CostLineKind) {
  const std::string overnight = cp437("Übernachtungs-Pauschale");
  EXPECT_EQ(costLineKind(1, overnight), AmountKind::overnightFlat);
  // Trailing blanks must not matter: 23 characters and 14 blanks fill a field of 37.
  EXPECT_EQ(costLineKind(1, overnight + std::string(14, ' ')), AmountKind::overnightFlat);  // as stored
  EXPECT_EQ(costLineKind(2, overnight), AmountKind::receipt);
  EXPECT_EQ(costLineKind(1, cp437("Übernachtung Hotel Post")), AmountKind::receipt);
  EXPECT_EQ(costLineKind(3, "Parken"), AmountKind::receipt);
}

// The rate is a percentage. On an allowance 46 at 9.2 gives 46 * 9.2 / 100 = 4.23; a receipt
// contains its tax, so 114 at 14 gives 114 * 14 / 114 = 14.
TEST(InputTax, Split) {
  struct Case {
    const char* what;
    float gross, rate;
    AmountKind kind;
    float expectedGross, tax, net;
  };
  const Case cases[] = {
      {"allowance: tax on top", 46, 9.2f, AmountKind::allowance, 46, 4.23f, 41.77f},         // 4.232
      {"allowance rounded up", 12.5f, 9.2f, AmountKind::allowance, 12.5f, 1.15f, 11.35f},    // 1.15
      {"overnight flat amount", 117, 5.7f, AmountKind::overnightFlat, 117, 6.67f, 110.33f},  // 6.669
      {"receipt: tax contained", 114, 14, AmountKind::receipt, 114, 14, 100},
      {"receipt at half VAT", 10.7f, 7, AmountKind::receipt, 10.7f, 0.7f, 10},
      {"receipt rounded", 25, 14, AmountKind::receipt, 25, 3.07f, 21.93f},  // 3.0702
      {"gross with a third decimal", 19.995f, 14, AmountKind::receipt, 20, 2.46f, 17.54f},
      {"negative receipt", -11.4f, 14, AmountKind::receipt, -11.4f, -1.4f, -10},
      {"no input tax", 30, 0, AmountKind::receipt, 30, 0, 30},
      {"km allowance: 7.6 percent, rate not read", 100, 14, AmountKind::kmAllowance, 100, 7.6f, 92.4f},
      {"km allowance keeps its gross", 172.365f, 0, AmountKind::kmAllowance, 172.365f, 13.1f, 159.265f},  // 13.09974
  };
  for (const Case& c : cases) {
    const InputTaxSplit s = splitInputTax(c.gross, c.rate, c.kind);
    EXPECT_FLOAT_EQ(s.gross, c.expectedGross) << c.what;
    EXPECT_FLOAT_EQ(s.tax, c.tax) << c.what;
    EXPECT_FLOAT_EQ(s.net, c.net) << c.what;
    // Compared exactly, unlike the values above, so that tax and net leave no stray remainder of
    // the gross.
    EXPECT_EQ(s.net, s.gross - s.tax) << c.what;
  }
}

}  // namespace
