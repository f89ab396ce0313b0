#include "platform/frame_writer.h"

#include <gtest/gtest.h>

#include <string>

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
  EXPECT_EQ(writer.frame(v), "{0,0}\x1b[m\x1b[37;44mx");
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
