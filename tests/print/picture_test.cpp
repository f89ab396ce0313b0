/*
 * Checks picture(), which sets a list of values into a template where runs of # take numbers and
 * pairs of backslashes take text. One table goes through number, text and mixed templates and
 * compares each finished line byte for byte. A second test hands over values that do not match the
 * fields and expects an exception.
 */
#include "print/picture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "util/cp437.h"

namespace {

TEST(Picture, FillsFieldsByTheRulesOfTheLists) {
  struct Case {
    const char* what;
    std::string templ;
    std::vector<PictureValue> values;
    std::string expected;
  };
  const std::string umlautText = cp437("Übernachtung");  // 12 bytes, not 13
  // The width of a field counts the point and a sign too. In DM#####.## DM the field has 8
  // positions and 123456.70 needs 9, so a % goes before all 9 and the line grows by 2. 0.125 is
  // exact in binary and rounds up to 0.13. The code page row has a field of 13 bytes for 12 bytes
  // of text, which leaves one blank before the bar.
  const Case cases[] = {
      {"right-aligned, decimals filled", "DM ####.##", {46.5}, "DM   46.50"},
      {"whole number field", "######", {120}, "   120"},
      {"zero keeps its 0 before the point", "##.##", {0}, " 0.00"},
      {"below 1 with room for the 0", "##.##", {0.05}, " 0.05"},
      {"below 1 without room for the 0", "#.##", {0.5}, "0.50"},
      {"negative below 1, the 0 gives way to the sign", "#.##", {-0.5}, "-.50"},
      {"negative takes a position before its first digit", "DM ####.##", {-1.23}, "DM   -1.23"},
      {"negative that fills the field", "###", {-12}, "-12"},
      {"negative one position too wide", "###", {-123}, "%-123"},
      {"too wide: in full behind %, the line grows", "DM#####.## DM", {123456.7}, "DM%123456.70 DM"},
      {"rounding carries into one position more", "##.##", {99.995}, "%100.00"},
      {"rounded to the field's decimals", "##.##", {0.125}, " 0.13"},
      {"the binary value decides: 2.675 lies below", "##.##", {2.675}, " 2.67"},
      {"a float's digits", "##.##", {static_cast<double>(3.8304f)}, " 3.83"},
      {"no decimals: rounded to whole", "###", {7.5}, "  8"},
      {"a point without # behind it is text", "Blatt###.", {7}, "Blatt  7."},
      {"two fields around a slash", " für Monat ##/####            ", {3, 1991}, " für Monat  3/1991            "},
      {"text padded", "[\\  \\]", {"ab"}, "[ab  ]"},
      {"text cut", "[\\  \\]", {"abcdef"}, "[abcd]"},
      {"two backslashes: a field of 2", "[\\\\]", {"xyz"}, "[xy]"},
      {"a lone backslash is text", "a\\b ##", {1}, "a\\b  1"},
      {"code page 437 counts bytes", "\\" + std::string(11, ' ') + "\\|", {umlautText}, umlautText + " |"},
      {"dates of the date-range heading",
       " vom \\      \\ bis zum \\      \\",
       {"01.03.91", "31.03.91"},
       " vom 01.03.91 bis zum 31.03.91"},
      {"a summary line of three amounts",
       "    KM-Geld ###### km a ##.## DM     ######.## DM ######.## DM ######.## DM",
       {120, 0.42, 50.4, 3.83, 46.57},
       "    KM-Geld    120 km a  0.42 DM         50.40 DM      3.83 DM     46.57 DM"},
      {"no fields", "-----", {}, "-----"},
  };
  for (const Case& c : cases) EXPECT_EQ(picture(c.templ, c.values), c.expected) << c.what;
}

// Kind and number both have to agree: text for a # field, a number for a backslash field, one
// value short and one value over each throw.
TEST(Picture, ValuesThatDoNotMatchTheFieldsAreAProgrammingError) {
  EXPECT_THROW(picture("##", {"text"}), std::invalid_argument);
  EXPECT_THROW(picture("\\ \\", {1.0}), std::invalid_argument);
  EXPECT_THROW(picture("## ##", {1.0}), std::invalid_argument);
  EXPECT_THROW(picture("##", {1.0, 2.0}), std::invalid_argument);
}

}  // namespace
