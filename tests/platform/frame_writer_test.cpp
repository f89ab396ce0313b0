#include "platform/frame_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::FrameWriter;
using platform::Palette;
using platform::TerminalStrings;
using platform::Video;

// ANSI strings, readable in the expectations: moves as {row,col}.
TerminalStrings ansi() {
  TerminalStrings s;
  s.moveTo = [](int row, int col) { return "{" + std::to_string(row) + "," + std::to_string(col) + "}"; };
  s.normal = "\x1b[m";
  s.bold = "\x1b[1m";
  s.blink = "\x1b[5m";
  s.reverse = "\x1b[7m";
  for (int c = 0; c < 16; ++c) s.foreground[static_cast<size_t>(c)] = "\x1b[" + std::to_string(c < 8 ? 30 + c : 82 + c) + "m";
  for (int c = 0; c < 8; ++c) s.background[static_cast<size_t>(c)] = "\x1b[" + std::to_string(40 + c) + "m";
  return s;
}

Video blankScreen(std::uint8_t attr) {
  Video v;
  for (auto& row : v.cells)
    for (auto& cell : row) cell = {' ', attr};
  v.cursor = {5, 20, true, 7, 7};
  return v;
}

// The first frame draws everything once; after it, typing into a field of
// its own colour sends the character alone, and an unchanged screen nothing.
TEST(FrameWriter, TypingSendsTheCharacterAlone) {
  FrameWriter writer(ansi(), Palette::Sixteen);
  Video v = blankScreen(0x17);
  const std::string first = writer.frame(v);
  EXPECT_EQ(first.substr(0, 18), "{0,0}\x1b[m\x1b[37;44m  ");
  EXPECT_EQ(first.substr(first.size() - 6), "{4,19}");
  EXPECT_EQ(writer.frame(v), "");
  v.cells[4][19] = {'a', 0x17};
  v.cursor.col = 21;
  EXPECT_EQ(writer.frame(v), "a");
  // Another colour: only what differs is sent, and it stays set.
  v.cells[4][20] = {'b', 0x1F};
  v.cursor.col = 22;
  EXPECT_EQ(writer.frame(v), "\x1b[97mb");
  v.cells[4][21] = {'c', 0x1F};
  v.cursor.col = 23;
  EXPECT_EQ(writer.frame(v), "c");
}

// PC colours to terminal colours, through each palette: the eight-colour
// terminal gets bright foregrounds from bold, and bold is switched off by
// going back to normal, the colours then sent again.
TEST(FrameWriter, ColoursOfEachPalette) {
  const struct {
    Palette palette;
    std::uint8_t attr;
    std::string sent;
  } cases[] = {
      {Palette::Sixteen, 0x1F, "\x1b[97;44m"}, {Palette::Sixteen, 0x4E, "\x1b[93;41m"},
      {Palette::Sixteen, 0x07, "\x1b[37;40m"}, {Palette::Sixteen, 0x9E, "\x1b[5;93;44m"},
      {Palette::Eight, 0x1F, "\x1b[1;37;44m"}, {Palette::Eight, 0x07, "\x1b[37;40m"},
      {Palette::Eight, 0x00, "\x1b[30;40m"}, {Palette::Eight, 0x70, "\x1b[30;47m"},
      {Palette::Mono, 0x70, "\x1b[7m"},         {Palette::Mono, 0x0F, "\x1b[1m"},
      {Palette::Mono, 0x07, ""},
  };
  for (const auto& c : cases) {
    FrameWriter writer(ansi(), c.palette);
    Video v = blankScreen(c.attr);
    v.cursor.visible = false;
    const std::string sent = writer.frame(v);
    EXPECT_EQ(sent.substr(0, 5 + 3 + c.sent.size()), "{0,0}\x1b[m" + c.sent) << int(c.attr);
  }
  FrameWriter writer(ansi(), Palette::Eight);
  Video v = blankScreen(0x1F);
  v.cursor.visible = false;
  writer.frame(v);
  v.cells[0][0] = {'x', 0x17};
  EXPECT_EQ(writer.frame(v), "{0,0}\x1b[0;37;44mx");
}

// A short gap in a row is bridged by writing its cells again, a long one
// or one in another colour by a move; after the last column the cursor's
// place is not known and the next cell is reached by a move.
TEST(FrameWriter, CursorMoves) {
  FrameWriter writer(ansi(), Palette::Sixteen);
  Video v = blankScreen(0x17);
  v.cursor.visible = false;
  writer.frame(v);
  v.cells[2][10] = {'a', 0x17};
  v.cells[2][13] = {'b', 0x17};
  v.cells[2][30] = {'c', 0x17};
  v.cells[2][32] = {'d', 0x1F};
  v.cells[2][34] = {'e', 0x1F};
  v.cells[2][79] = {'f', 0x1F};
  v.cells[3][0] = {'g', 0x1F};
  EXPECT_EQ(writer.frame(v), "{2,10}a  b{2,30}c \x1b[97md{2,34}e{2,79}f{3,0}g");
}

// ANSI strings with the shorter moves, repeats and erases a terminal may
// have, readable: <hpa c> <cuf n> and so on.
TerminalStrings richer(bool backgroundErase) {
  TerminalStrings s = ansi();
  s.moveTo = [](int row, int col) { return "[cup " + std::to_string(row) + "," + std::to_string(col) + "]"; };
  auto named = [](const char* name) { return [name](int n) { return std::string("<") + name + std::to_string(n) + ">"; }; };
  s.toColumn = named("hpa");
  s.right = named("cuf");
  s.left = named("cub");
  s.up = named("cuu");
  s.down = named("cud");
  s.carriageReturn = "\r";
  s.lineDown = "\n";
  s.repeat = named("rep");
  if (backgroundErase) {
    s.eraseToEnd = "<el>";
    s.eraseCells = named("ech");
  }
  return s;
}

// Each change reached the shortest way the terminal offers: a column of its
// own row, the next row's start, a column above, a run of equal cells by a
// repeat, the blank rest of a row by an erase where erasing keeps the
// background; a cell in a new colour may be reached through the old one's
// cells or the new one's.
TEST(FrameWriter, ShortestMovesRepeatsAndErases) {
  struct Change {
    int row, col;
    char ch;
    std::uint8_t attr;
  };
  const struct {
    const char* what;
    bool backgroundErase;
    std::vector<Change> changes;
    std::string sent;
  } cases[] = {
      {"a column further on", false, {{2, 10, 'a', 0x17}, {2, 40, 'b', 0x17}}, "[cup 2,10]a<cuf29>b"},
      {"a few cells further on", false, {{2, 10, 'a', 0x17}, {2, 14, 'b', 0x17}}, "[cup 2,10]a   b"},
      {"the next row's start", false, {{2, 78, 'a', 0x17}, {3, 0, 'b', 0x17}}, "[cup 2,78]a\r\nb"},
      {"the next row, a cell in", false, {{2, 78, 'a', 0x17}, {3, 1, 'b', 0x17}}, "[cup 2,78]a\r\n b"},
      {"straight down", false, {{2, 30, 'a', 0x17}, {9, 31, 'b', 0x17}}, "[cup 2,30]a<cud7>b"},
      {"a run of equal cells", false, {{4, 10, '-', 0x17}, {4, 11, '-', 0x17}, {4, 12, '-', 0x17},
                                       {4, 13, '-', 0x17}, {4, 14, '-', 0x17}, {4, 15, '-', 0x17},
                                       {4, 16, '-', 0x17}, {4, 17, '-', 0x17}, {4, 18, 'x', 0x17}},
       "[cup 4,10]-<rep7>x"},
      {"a short run written out", false, {{4, 10, '-', 0x17}, {4, 11, '-', 0x17}, {4, 12, '-', 0x17}}, "[cup 4,10]---"},
      {"a new colour, bridged in it", false, {{6, 10, 'a', 0x17}, {6, 11, ' ', 0x1F}, {6, 12, 'b', 0x1F}},
       "[cup 6,10]a\x1b[97m b"},
  };
  for (const auto& c : cases) {
    FrameWriter writer(richer(c.backgroundErase), Palette::Sixteen);
    Video v = blankScreen(0x17);
    v.cursor.visible = false;
    writer.frame(v);
    for (const Change& ch : c.changes) v.cells[ch.row][ch.col] = {static_cast<std::uint8_t>(ch.ch), ch.attr};
    EXPECT_EQ(writer.frame(v), c.sent) << c.what;
  }
}

// Blanks are erased only where the terminal erases in the current
// background, the rest of a row in one and a run inside it by its count,
// and never in inverse video, whose blanks are not the background's.
TEST(FrameWriter, BlanksErasedOnlyInTheBackground) {
  const struct {
    const char* what;
    Palette palette;
    std::uint8_t attr;
    bool backgroundErase, repeat;
    int blankEnd;  // one past the last of the cells blanked from column 20
    std::string sent;
  } cases[] = {
      {"no erase in the background", Palette::Sixteen, 0x17, false, true, 80, "[cup 5,20] <rep58> "},
      {"the rest of the row", Palette::Sixteen, 0x17, true, true, 80, "[cup 5,20]<el>"},
      {"inverse video", Palette::Mono, 0x70, true, true, 80, "[cup 5,20] <rep58> "},
      {"a run inside the row, no repeat", Palette::Sixteen, 0x17, true, false, 50, "[cup 5,20]<ech30>"},
  };
  for (const auto& c : cases) {
    TerminalStrings strings = richer(c.backgroundErase);
    if (!c.repeat) strings.repeat = {};
    FrameWriter writer(strings, c.palette);
    Video v = blankScreen(c.attr);
    v.cursor.visible = false;
    for (int col = 0; col < 80; ++col) v.cells[5][col] = {'x', c.attr};
    writer.frame(v);
    for (int col = 20; col < c.blankEnd; ++col) v.cells[5][col] = {' ', c.attr};
    EXPECT_EQ(writer.frame(v), c.sent) << c.what;
  }
}

// Between its own frames the writer's reset joins the colours after it,
// the terminal's shift back to the first character set left out; from an
// unknown state the terminal's reset is sent whole.
TEST(FrameWriter, ResetJoinsTheColoursAfterIt) {
  TerminalStrings s = ansi();
  s.normal = "\x1b[m\x0f";
  FrameWriter writer(s, Palette::Eight);
  Video v = blankScreen(0x1F);
  v.cursor.visible = false;
  EXPECT_EQ(writer.frame(v).substr(0, 19), "{0,0}\x1b[m\x0f\x1b[1;37;44m");
  v.cells[0][0] = {'x', 0x70};
  EXPECT_EQ(writer.frame(v), "{0,0}\x1b[0;30;47mx");
}

// After someone else drew the terminal, every cell is sent again; the
// attributes can be put back to normal for them first.
TEST(FrameWriter, ForgetAndNormal) {
  FrameWriter writer(ansi(), Palette::Sixteen);
  Video v = blankScreen(0x17);
  writer.frame(v);
  EXPECT_EQ(writer.toNormal(), "\x1b[m");
  EXPECT_EQ(writer.toNormal(), "");
  writer.forget();
  std::string all = "{0,0}\x1b[m\x1b[37;44m";
  for (int row = 0; row < 25; ++row) all += (row ? "{" + std::to_string(row) + ",0}" : "") + std::string(80, ' ');
  EXPECT_EQ(writer.frame(v), all + "{4,19}");
}

// Where the terminal would scroll after the bottom-right cell, that cell
// is left alone.
TEST(FrameWriter, BottomRightCellLeftWhereItWouldScroll) {
  for (bool skip : {false, true}) {
    FrameWriter writer(ansi(), Palette::Sixteen);
    writer.skipBottomRight(skip);
    Video v = blankScreen(0x17);
    v.cursor.visible = false;
    writer.frame(v);
    v.cells[24][79] = {'z', 0x17};
    EXPECT_EQ(writer.frame(v), skip ? "" : "{24,79}z");
  }
}

}  // namespace
