#include "util/linefile.h"

#include <gtest/gtest.h>

using linefile::Unquoted;

TEST(LineFile, SplitsAtEveryKindOfLineEndAndStopsAtTheEndOfFileMark) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"\"a\"\r\n\"b\"\r\n", {"\"a\"", "\"b\""}},
      {"a\nb\n", {"a", "b"}},               // edited on a system without CR
      {"a\rb", {"a", "b"}},                 // a lone CR, last line without end
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},   // an empty line is a line
      {"a\r\n\x1a", {"a"}},                 // the DOS end-of-file mark
      {"a\r\nb\x1a\r\nc\r\n", {"a", "b"}},  // nothing behind the mark counts
      {"a\n\r\nb", {"a", "", "b"}},         // LF then CR LF: two line ends
  };
  for (const Case& c : cases) EXPECT_EQ(linefile::splitLines(c.bytes), c.lines) << c.bytes;
}

TEST(LineFile, TakesTheQuotedTextOrTheUnquotedTextByItsRule) {
  struct Case {
    std::string line;
    Unquoted rule;
    std::string item;
  };
  const Case cases[] = {
      {"\"Kunde Müller, Hamburg\"", Unquoted::UpToComma, "Kunde Müller, Hamburg"},
      {"\"\"", Unquoted::UpToComma, ""},
      {"", Unquoted::UpToComma, ""},
      {"   \"  Text  \"", Unquoted::UpToComma, "  Text  "},  // blanks inside the quotes stay
      {"\"27,64\" rest", Unquoted::UpToComma, "27,64"},      // behind the closing quote: ignored
      {"\"ohne Ende", Unquoted::UpToComma, "ohne Ende"},     // missing closing quote
      {"\"ab\"cd\"", Unquoted::WholeLine, "ab"},             // a stray quote after the text
      {"512.5", Unquoted::UpToComma, "512.5"},
      {"  27,64,27  ", Unquoted::UpToComma, "27"},
      {"  27,64,27  ", Unquoted::WholeLine, "27,64,27"},
      {"ab\"c", Unquoted::WholeLine, "abc"},     // an item never holds a quote
      {"a\tb\x01", Unquoted::WholeLine, "a b"},  // control bytes become blanks
      {"\"a\x1b"
       "E\"",
       Unquoted::UpToComma, "a E"},  // also inside quotes
  };
  for (const Case& c : cases) EXPECT_EQ(linefile::lineItem(c.line, c.rule), c.item) << c.line;
}

TEST(LineFile, ReadsOneItemPerLineAndWritesItBackTheSameWay) {
  const std::string file = linefile::quotedLine("27,64,27,82,2") + linefile::quotedLine("") + linefile::quotedLine("V");
  EXPECT_EQ(file, "\"27,64,27,82,2\"\r\n\"\"\r\n\"V\"\r\n");
  EXPECT_EQ(linefile::readItems(file), (std::vector<std::string>{"27,64,27,82,2", "", "V"}));
}
