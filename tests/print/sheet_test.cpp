#include "print/sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "support/rig.h"

namespace {

const std::string Reset = "\x1b@\x1bR\x02";  // the default codes
const std::string Condensed = "\x1b\x0f";
const std::string Margin = "\x1bl\x0a";
const std::string Empty = "\r\n";

std::string times(int n, const std::string& text) {
  std::string out;
  for (int k = 0; k < n; ++k) out += text;
  return out;
}

// A sheet of the length given, started on continuous paper without the
// margin, with nothing sent yet.
struct Started {
  explicit Started(const char* sheetLength, const char* paper = "V") {
    rig.app.printer[printerItem::sheetLength] = sheetLength;
    rig.app.printer[printerItem::paper] = paper;
    for (int n = printerItem::reset; n <= printerItem::condensedOff; ++n) rig.app.printer[n] = "";
    EXPECT_TRUE(rig.run([&](App&) { EXPECT_TRUE(sheet.start(LeftMargin::off)); }));
  }
  Rig rig;
  Sheet sheet{rig.app.printing()};
};

}  // namespace

// The foot ends the sheet at its length; a sheet already past where the
// foot would begin gets it at once and grows no longer than the list made
// it; a sheet shorter than what is on it is filled with nothing.
TEST(Sheet, APageEndsWithItsFootAtTheSheetLength) {
  const struct {
    const char* what;
    const char* sheetLength;
    int printed, footLines;
    int emptyLines;  // before the foot
  } cases[] = {
      {"filled to its length", "72", 10, 0, 62},
      {"the foot its last lines", "72", 10, 2, 60},
      {"the cost-centre foot of seven", "72", 0, 7, 65},
      {"the foot fits exactly", "72", 70, 2, 0},
      {"one line past: the foot all the same", "72", 71, 2, 0},
      {"a very short sheet", "5", 10, 2, 0},
      {"no sheet length", "", 3, 1, 0},
  };
  for (const auto& c : cases) {
    Started s(c.sheetLength);
    for (int n = 0; n < c.printed; ++n) s.sheet.line("x");
    const std::vector<std::string> foot(static_cast<size_t>(c.footLines), "F");
    s.sheet.close(foot);
    EXPECT_EQ(s.rig.app.printChannel.bytes(),
              times(c.printed, "x\r\n") + times(c.emptyLines, Empty) + times(c.footLines, "F\r\n"))
        << c.what;
    EXPECT_EQ(s.sheet.linesPrinted(), c.printed + c.emptyLines + c.footLines) << c.what;
  }
}

// The sheet counts the lines on it from 0: a fresh sheet, one begun by the
// print start or by a turn, has none, and fits(n) says whether n more end
// on its last line at the latest. After a turn the next sheet is filled to
// the same length: no line lost or gained at the page break.
TEST(Sheet, CountsTheLinesOnItFromNoneAndEveryPageHasTheSheetLength) {
  Started s("10");
  EXPECT_EQ(s.sheet.linesPrinted(), 0);
  for (int n = 0; n < 3; ++n) s.sheet.line("x");
  EXPECT_EQ(s.sheet.linesPrinted(), 3);
  EXPECT_TRUE(s.sheet.fits(7));
  EXPECT_FALSE(s.sheet.fits(8));
  ASSERT_TRUE(s.sheet.turn({}));
  EXPECT_EQ(s.sheet.linesPrinted(), 0);
  EXPECT_TRUE(s.sheet.fits(10));
  EXPECT_FALSE(s.sheet.fits(11));
  s.sheet.line("y");
  s.sheet.close();
  EXPECT_EQ(s.rig.app.printChannel.bytes(), times(3, "x\r\n") + times(7, Empty) + "y\r\n" + times(9, Empty));
  EXPECT_EQ(s.rig.machine.keysTaken, 0) << "continuous paper asks for no sheet";
}

// What a line is on the sheet: control codes and raw bytes are none, an
// unended line and the line that ends it are two, a line the channel
// breaks at its width is one, and a count of empty lines below one is none.
TEST(Sheet, LinesAreCountedAndControlCodesAreNot) {
  Started s("72");
  s.rig.app.printer[printerItem::condensedOff] = "18";
  s.sheet.line("Kopf");
  s.sheet.unendedLine("Betrag: ");
  s.sheet.controlCodes(printerItem::condensedOff);
  s.sheet.raw(
      "\x1b"
      "E");
  s.sheet.line("12,50 DM");
  s.sheet.emptyLines(3);
  s.sheet.emptyLines(0);
  s.sheet.emptyLines(-1);
  s.sheet.line();
  s.sheet.line(std::string(160, '-'));
  EXPECT_EQ(s.sheet.linesPrinted(), 1 + 2 + 3 + 1 + 1);
  EXPECT_EQ(s.rig.app.printChannel.bytes(),
            "Kopf\r\nBetrag: \x12\x1b"
            "E12,50 DM\r\n" +
                times(4, Empty) + std::string(156, '-') + "\r\n----\r\n");
}

// The left margin is set by the print start when the list asks for it, and
// again on every new single sheet, whose print start resets the printer; on
// continuous paper a turn sends no codes at all.
TEST(Sheet, TheLeftMarginOnEverySheetOnlyWhenAskedFor) {
  const struct {
    const char* paper;
    LeftMargin margin;
    std::string atStart, atTurn;
  } cases[] = {
      {"V", LeftMargin::off, Reset + Condensed, ""},
      {"V", LeftMargin::on, Reset + Condensed + Margin, ""},
      {"E", LeftMargin::off, Reset + Condensed, Reset + Condensed},
      {"E", LeftMargin::on, Reset + Condensed + Margin, Reset + Condensed + Margin},
  };
  for (const auto& c : cases) {
    Rig rig;
    rig.app.printer[printerItem::sheetLength] = "2";
    rig.app.printer[printerItem::paper] = c.paper;
    Sheet sheet(rig.app.printing());
    ASSERT_TRUE(rig.run([&](App&) { EXPECT_TRUE(sheet.start(c.margin)); }));
    EXPECT_EQ(rig.app.printChannel.bytes(), c.atStart) << c.paper;
    sheet.line("1");
    bool more = false;
    ASSERT_TRUE(rig.run([&](App&) { more = sheet.turn({}); }, {" "})) << c.paper;
    EXPECT_TRUE(more) << c.paper;
    sheet.line("2");
    EXPECT_EQ(rig.app.printChannel.bytes(), c.atStart + "1\r\n\r\n" + c.atTurn + "2\r\n") << c.paper;
  }
}

// ESC at the question for a new sheet stops the list: the sheet so far is
// filled and ends with its foot, and nothing of a next sheet is sent.
TEST(Sheet, EscAtTheNewSheetStopsWithTheFullSheetPrinted) {
  Started s("4", "E");
  s.sheet.line("1");
  bool more = true;
  EXPECT_TRUE(s.rig.run([&](App&) { more = s.sheet.turn(std::vector<std::string>{"Blatt"}); }, {key::Esc}));
  EXPECT_FALSE(more);
  EXPECT_EQ(s.rig.app.printChannel.bytes(), "1\r\n\r\n\r\nBlatt\r\n");
  EXPECT_EQ(s.rig.machine.printed, "1\r\n\r\n\r\nBlatt\r\n") << "the sheet is out before the question";
}
