/*
 * Checks how DOS screen cells turn into curses output, using only the constants and conversions,
 * so no test starts a curses screen. Character bytes go through glyphOf and are tested over all
 * 256 values. Attribute bytes go through styleOf, which gives a colour pair and attribute bits,
 * and the pair goes back through pairColours, so the tables below compare visible colours and not
 * pair numbers. The last test covers paletteFor, which picks the palette the other conversions
 * take as an argument.
 */
#include "platform/cell_style.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

using platform::Palette;

// Keeps a UTF-8 character type for the width checks and puts the old one back.
class Utf8Ctype {
 public:
  // setlocale with a null pointer only asks for the current name. Its result may be overwritten by
  // the next setlocale call, so it is copied into old_ before the type is changed.
  Utf8Ctype() : old_(std::setlocale(LC_CTYPE, nullptr)) { ok_ = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr; }
  ~Utf8Ctype() { std::setlocale(LC_CTYPE, old_.c_str()); }
  bool ok() const { return ok_; }

 private:
  std::string old_;
  bool ok_ = false;
};

TEST(CellGlyph, NoByteReachesTheTerminalAsAControlCharacter) {
  for (int b = 0; b < 256; ++b) {
    const wchar_t g = platform::glyphOf(static_cast<std::uint8_t>(b));
    EXPECT_GE(g, 0x20) << "byte " << b;
    EXPECT_FALSE(g >= 0x7F && g <= 0x9F) << "byte " << b << " gives C1/DEL " << static_cast<long>(g);
    // Surrogate code points are not characters, so no terminal encoding can carry them.
    EXPECT_FALSE(g >= 0xD800 && g <= 0xDFFF) << "byte " << b;
  }
}

TEST(CellGlyph, EveryGlyphTakesExactlyOneColumn) {
  // wcwidth depends on LC_CTYPE and gives -1 for characters the locale cannot print, so this
  // object has to live until the loop is done.
  Utf8Ctype utf8;
  if (!utf8.ok()) GTEST_SKIP() << "no C.UTF-8 locale";
  for (int b = 0; b < 256; ++b) EXPECT_EQ(wcwidth(platform::glyphOf(static_cast<std::uint8_t>(b))), 1) << "byte " << b;
}

TEST(CellGlyph, EveryByteButZeroHasAGlyphOfItsOwn) {
  std::map<wchar_t, int> owner;
  // Starts at 1 because byte 0 is drawn as a blank, which is checked on its own after the loop.
  for (int b = 1; b < 256; ++b) {
    // emplace leaves the first owner in place when a glyph comes up again, so the message can name
    // both bytes.
    auto [it, fresh] = owner.emplace(platform::glyphOf(static_cast<std::uint8_t>(b)), b);
    EXPECT_TRUE(fresh) << "bytes " << it->second << " and " << b << " look alike";
  }
  EXPECT_EQ(platform::glyphOf(0), L' ');
  EXPECT_EQ(platform::glyphOf(0x84), L'ä');
  EXPECT_EQ(platform::glyphOf(0xC9), L'╔');
}

// An attribute as it appears on screen. The defaulted comparison takes in every field, so a stray
// blink or reverse fails a case just as a wrong colour does.
struct Look {
  short fg, bg;
  bool bold, blink, reverse;
  bool operator==(const Look&) const = default;
};

Look lookOf(std::uint8_t attr, Palette palette) {
  auto style = platform::styleOf(attr, palette);
  auto colours = platform::pairColours(style.pair, palette);
  return {colours.foreground, colours.background, (style.attrs & A_BOLD) != 0, (style.attrs & A_BLINK) != 0,
          (style.attrs & A_REVERSE) != 0};
}

std::string describe(const Look& l) {
  return "fg " + std::to_string(l.fg) + " bg " + std::to_string(l.bg) + (l.bold ? " bold" : "") +
         (l.blink ? " blink" : "") + (l.reverse ? " reverse" : "");
}

TEST(CellStyle, PcAttributesShowInTheirColours) {
  // Added to a curses colour for its light variant. Attribute 0x1E has foreground 14, light
  // yellow, which becomes COLOR_YELLOW + 8 = 11, and background 1, which becomes COLOR_BLUE.
  constexpr short Bright = 8;
  const struct {
    int attr;
    Palette palette;
    Look expected;
  } cases[] = {
      // The default scheme: light green on black, black on light grey.
      {10, Palette::Sixteen, {COLOR_GREEN + Bright, COLOR_BLACK, false, false, false}},
      {112, Palette::Sixteen, {COLOR_BLACK, COLOR_WHITE, false, false, false}},
      {7, Palette::Sixteen, {COLOR_WHITE, COLOR_BLACK, false, false, false}},
      // Blue is 1 and red is 4 on the PC, the other way round in curses.
      {0x1E, Palette::Sixteen, {COLOR_YELLOW + Bright, COLOR_BLUE, false, false, false}},
      {0x4F, Palette::Sixteen, {COLOR_WHITE + Bright, COLOR_RED, false, false, false}},
      {0x61, Palette::Sixteen, {COLOR_BLUE, COLOR_YELLOW, false, false, false}},
      {0x35, Palette::Sixteen, {COLOR_MAGENTA, COLOR_CYAN, false, false, false}},
      {0x08, Palette::Sixteen, {COLOR_BLACK + Bright, COLOR_BLACK, false, false, false}},
      // Bit 7 blinks.
      {0x8C, Palette::Sixteen, {COLOR_RED + Bright, COLOR_BLACK, false, true, false}},
      {0xF0, Palette::Sixteen, {COLOR_BLACK, COLOR_WHITE, false, true, false}},
      // Eight colours: bright foregrounds by bold.
      {10, Palette::Eight, {COLOR_GREEN, COLOR_BLACK, true, false, false}},
      {112, Palette::Eight, {COLOR_BLACK, COLOR_WHITE, false, false, false}},
      {7, Palette::Eight, {COLOR_WHITE, COLOR_BLACK, false, false, false}},
      {0, Palette::Eight, {COLOR_BLACK, COLOR_BLACK, false, false, false}},
      {0x1C, Palette::Eight, {COLOR_RED, COLOR_BLUE, true, false, false}},
      {0x8C, Palette::Eight, {COLOR_RED, COLOR_BLACK, true, true, false}},
      // No colours: a light background inverts, bright is bold.
      {112, Palette::Mono, {COLOR_WHITE, COLOR_BLACK, false, false, true}},
      {10, Palette::Mono, {COLOR_WHITE, COLOR_BLACK, true, false, false}},
      {7, Palette::Mono, {COLOR_WHITE, COLOR_BLACK, false, false, false}},
  };
  for (const auto& c : cases) {
    Look got = lookOf(static_cast<std::uint8_t>(c.attr), c.palette);
    EXPECT_EQ(got, c.expected) << "attribute " << c.attr << " palette " << static_cast<int>(c.palette) << ": got "
                               << describe(got) << ", expected " << describe(c.expected);
  }
}

// Two combinations in one pair would show one of them in the other's colours.
TEST(CellStyle, EachColourCombinationHasAPairOfItsOwnWithinTheTerminalsPairs) {
  // Mono is left out: there attributes 7, 10 and 112 all come out white on black and differ only
  // in bold and reverse.
  for (Palette palette : {Palette::Sixteen, Palette::Eight}) {
    const int fgColours = palette == Palette::Sixteen ? 16 : 8;
    const int lowest = palette == Palette::Sixteen ? 1 : 0;
    // Sixteen foregrounds on eight backgrounds make 128 pairs, numbered 1 to 128 so that curses'
    // default pair 0 stays free. Eight on eight make 64, numbered 0 to 63, so pair 0 is used too.
    const int highest = palette == Palette::Sixteen ? 128 : 63;
    std::map<short, std::pair<int, int>> owner;
    // Stops at 127 because bit 7 blinks and adds no colour combination.
    for (int attr = 0; attr < 128; ++attr) {
      // With eight colours the light foregrounds fold onto the dark ones: 0x1C gives 12 % 8 = 4 on
      // 1, the same as 0x14, and the two may share a pair.
      const int fg = (attr & 15) % fgColours, bg = attr >> 4;
      const short pair = platform::styleOf(static_cast<std::uint8_t>(attr), palette).pair;
      EXPECT_GE(pair, lowest) << "attribute " << attr;
      EXPECT_LE(pair, highest) << "attribute " << attr;
      auto [it, fresh] = owner.emplace(pair, std::pair{fg, bg});
      EXPECT_EQ(it->second, (std::pair{fg, bg})) << "pair " << pair << " shared by attribute " << attr;
    }
    // Together with the check above this rules out the opposite slip, one combination spread over
    // two pairs.
    EXPECT_EQ(static_cast<int>(owner.size()), fgColours * 8);
    // pairCount gives the highest pair number, so for eight colours it is 63 although pair 0 makes
    // 64.
    EXPECT_EQ(platform::pairCount(palette), highest);
  }
}

// The pairs decide as well as the colours. Pair number 128 needs a terminal with at least 129
// pairs, so 16 colours with 128 pairs fall back to Eight, and 8 colours with 32 pairs, too few for
// 64 combinations, to Mono.
TEST(CellStyle, PaletteFollowsWhatTheTerminalOffers) {
  const struct {
    bool hasColours;
    int colours, pairs;
    Palette expected;
  } cases[] = {
      {true, 256, 65536, Palette::Sixteen}, {true, 16, 256, Palette::Sixteen}, {true, 16, 128, Palette::Eight},
      {true, 8, 64, Palette::Eight},        {true, 8, 32, Palette::Mono},      {false, 256, 65536, Palette::Mono},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::paletteFor(c.hasColours, c.colours, c.pairs), c.expected)
        << c.colours << " colours, " << c.pairs << " pairs";
}

}  // namespace
