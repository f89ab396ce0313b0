/*
 * Checks the conversion between UTF-8 and code page 437 both ways; a character the code page lacks
 * becomes a question mark.
 */
#include "util/cp437.h"

#include <gtest/gtest.h>

TEST(Cp437, GermanLettersAndBoxCharactersRoundTrip) {
  EXPECT_EQ(cp437("äöüÄÖÜß"), "\x84\x94\x81\x8E\x99\x9A\xE1");
  EXPECT_EQ(cp437("┌─┐║▒█"), "\xDA\xC4\xBF\xBA\xB1\xDB");
  EXPECT_EQ(cp437("€"), "?");
  for (int c = 0; c < 256; ++c) {
    std::string byte(1, static_cast<char>(c));
    std::string shown = utf8FromCp437(byte);
    ASSERT_FALSE(shown.empty());
    unsigned char first = static_cast<unsigned char>(shown[0]);
    EXPECT_FALSE(first < 0x20 || first == 0x7F) << "byte " << c << " would reach the terminal as a control character";
    // Only bytes from 0x20 on are required to come back unchanged.
    if (c >= 0x20) {
      EXPECT_EQ(cp437(shown), byte) << c;
    }
  }
}
