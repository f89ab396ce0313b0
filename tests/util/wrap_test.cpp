/*
 * Runs wrapped over a table of texts, widths and row limits and compares whole row lists, so an
 * extra or missing row also fails.
 */
#include "util/wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The last allowed row is cut at the width, not at a blank, so it may end in one: "eins zwei drei"
// in one row of 10 gives "eins zwei ".
TEST(Wrapped, BreaksAtBlanksWithinTheRowsAndCutsTheRest) {
  const struct {
    const char* what;
    std::string text;
    size_t width, rows;
    std::vector<std::string> want;
  } cases[] = {
      {"fits one row", "kurz", 10, 2, {"kurz"}},
      {"exactly the width", "0123456789", 10, 2, {"0123456789"}},
      {"broken at the last blank that fits", "eins zwei drei", 10, 2, {"eins zwei", "drei"}},
      {"a blank right after the width", "0123456789 x", 10, 2, {"0123456789", "x"}},
      {"a word longer than a row is broken inside", "abcdefghijklmn", 10, 2, {"abcdefghij", "klmn"}},
      {"the last row is cut", "eins zwei drei vier fuenf", 10, 2, {"eins zwei", "drei vier "}},
      {"blanks between rows are dropped", "eins      zwei", 6, 3, {"eins", "zwei"}},
      {"nothing", "", 10, 2, {}},
      {"one row", "eins zwei drei", 10, 1, {"eins zwei "}},
  };
  for (const auto& c : cases) EXPECT_EQ(wrapped(c.text, c.width, c.rows), c.want) << c.what;
}
