/*
 * Draws the allowance display, the question about a short trip and the offer of a higher allowance
 * on a rig's screen, then compares texts and colours cell by cell. The screen is first filled with
 * a letter for each row, so that cells which must stay untouched can be checked too. Keys come
 * from the script: a question left unanswered runs it out and leaves its window up to be looked
 * at, an answered one returns. The amounts shown are worked out by computeAllowance from the test
 * master data, not set by hand.
 */
#include "trips/allowance_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/rig.h"
#include "trips/allowance_test_support.h"
#include "ui/prompts.h"
#include "util/cp437.h"

namespace {

// Six different values, none of them equal to Background, so that a text drawn in the wrong colour
// is noticed.
constexpr ColourScheme Colours{11, 22, 33, 44, 55, 66};
constexpr int Background = 7;

// Every cell shows a letter of its row, so that what a screen leaves
// untouched can be told from what it blanked.
void fillScreen(Rig& rig) {
  // Rows 1 to 25 become a to y. filler builds the same letters for the comparisons, so the two
  // must change together: row 5 with length 3 gives eee.
  for (int row = 1; row <= 25; ++row)
    rig.app.screen.PrintAt(row, 1, std::string(80, static_cast<char>('a' + row - 1)), Background);
}

std::string filler(int row, int length) { return std::string(static_cast<size_t>(length), 'a' + row - 1); }

long tunes(const Rig& rig) {
  return std::count_if(rig.machine.sounds.begin(), rig.machine.sounds.end(),
                       [](const std::string& s) { return s.starts_with("tune"); });
}

struct Shown {
  int row, col;
  std::string text;  // UTF-8
};

void expectShown(const Rig& rig, std::initializer_list<Shown> texts, int colour) {
  for (const Shown& s : texts) {
    // Columns count cells, not UTF-8 bytes: in code page 437 an ü is one byte, so Dafür is 5 cells
    // long and not 6.
    const int length = static_cast<int>(cp437(s.text).size());
    EXPECT_EQ(rig.text(s.row, s.col, length), s.text) << "row " << s.row << ", column " << s.col;
    EXPECT_TRUE(rig.spanHasAttr(s.row, s.col, length, colour)) << "row " << s.row << ", column " << s.col;
  }
}

// The day count is taken from the trip's own dates, so the two cannot disagree.
AllowanceResult resultOf(const TripTimes& trip, bool multiDayFlag = false) {
  return computeAllowance(trip, allowanceMaster(), tripDayCount(trip.departureDate, trip.returnDate), multiDayFlag);
}

// 10.30 hours, which earn 10 DM, or 20 DM with the multi-day flag.
const TripTimes OneDay{"01.03.91", "07.30", "01.03.91", "18.00", "Augsburg", "Kundenbesuch"};

TEST(AllowanceDisplay, ClearsBothAreasAndNothingElse) {
  Rig rig;
  fillScreen(rig);
  rig.run([](App& app) { clearAllowanceDisplay(app.ui, 55); });
  // Blanked are columns 47 to 79 here and columns 3 to 19 in rows 19 and 20. The letters to the
  // left of both areas, to the right of the lower one and in the rows above and below must
  // survive.
  for (int row : {5, 6}) {
    EXPECT_EQ(rig.text(row, 1, 46), filler(row, 46));
    expectShown(rig, {{row, 47, std::string(33, ' ')}}, 55);
  }
  for (int row : {19, 20}) {
    EXPECT_EQ(rig.text(row, 1, 2), filler(row, 2));
    expectShown(rig, {{row, 3, std::string(17, ' ')}}, 55);
    EXPECT_EQ(rig.text(row, 20, 61), filler(row, 61));
  }
  for (int row : {4, 7, 18, 21}) EXPECT_EQ(rig.text(row, 1, 80), filler(row, 80));
}

TEST(AllowanceDisplay, DurationAndAmount) {
  struct Case {
    const char* what;
    TripTimes trip;
    bool multiDayFlag;
    std::initializer_list<Shown> shown;
    // When false, the duration area is checked only through the texts in shown.
    bool durationAreaUntouched;
  };
  // One day is written from column 55, several days from column 47. The four days earn 42 + 84 +
  // 42 = 168 DM: 16.00 hours on the first day, two whole days between, 18.30 hours on the last.
  // The errand lasts 6 hours and earns 12 DM.
  const Case cases[] = {
      {"one day",
       OneDay,
       false,
       {{5, 55, " REISEDAUER         "},
        {6, 55, " 1 Tag = 10.30 Std. "},
        {19, 3, "  SPESEN-BETRAG  "},
        {20, 3, "  DM      10.00  "}},
       false},
      {"one day of a longer journey",
       OneDay,
       true,
       {{5, 55, " MEHRTÄGIGE REISE   "}, {6, 55, " 1 Tag = 10.30 Std. "}, {20, 3, "  DM      20.00  "}},
       false},
      {"four days",
       {"01.03.91", "08.00", "04.03.91", "18.30", "Berlin", "Messe"},
       false,
       {{5, 47, "REISEDAUER  1.Tag = 16.00 Std.  "},
        {6, 47, " 4 Tage     4.Tag = 18.30 Std.  "},
        {19, 3, "  SPESEN-BETRAG  "},
        {20, 3, "  DM     168.00  "}},
       false},
      {"three days returning at 18.30",
       {"01.03.91", "08.00", "03.03.91", "18.30", "Berlin", "Messe"},
       false,
       {{6, 47, " 3 Tage     3.Tag = 18.30 Std."}},
       false},
      {"an errand shows only the amount",
       {"01.03.91", "08.00", "01.03.91", "14.00", "Rathaus DIENSTGANG", "Antrag"},
       false,
       {{19, 3, "  SPESEN-BETRAG  "}, {20, 3, "  DM      12.00  "}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    fillScreen(rig);
    const AllowanceResult r = resultOf(c.trip, c.multiDayFlag);
    rig.run([&](App& app) { showAllowance(app.ui, 55, r); });
    expectShown(rig, c.shown, 55);
    if (c.durationAreaUntouched) {
      for (int row : {5, 6}) EXPECT_EQ(rig.text(row, 47, 33), filler(row, 33));
    }
  }
}

TEST(AllowanceDisplay, NothingForACommuteOrAnOfficeDay) {
  // The first purpose has further words after the commute's own, the second is just the office
  // day's. The times are those of OneDay, which earn 10 DM with its own purpose, so it is the
  // purpose alone that keeps the screen as it was.
  for (const char* purpose : {"Fahrt zwischen Wohnung und Arbeit mit Umweg", "Büro-Tätigkeit"}) {
    Rig rig;
    fillScreen(rig);
    TripTimes trip = OneDay;
    trip.purpose = cp437(purpose);
    const AllowanceResult r = resultOf(trip);
    rig.run([&](App& app) { showAllowance(app.ui, 55, r); });
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(rig.text(row, 1, 80), filler(row, 80)) << purpose;
  }
}

TEST(ShortTripQuestion, WindowTextsAndColours) {
  Rig rig;
  fillScreen(rig);
  rig.app.colours = Colours;
  // x is no answer, so the script runs out inside the question and the window stays up for the
  // checks below.
  EXPECT_FALSE(rig.run([](App& app) { static_cast<void>(shortTripQuestion(app.ui, app.colours, "05.00")); }, {"x"}));

  expectShown(rig,
              {{15, 17, "A C H T U N G !"},
               {17, 17, "Ihre Reisezeit liegt UNTER 05.00 Stunden !"},
               {18, 17, std::string(38, '-')},
               {19, 17, "Dafür kann kein Spesenbetrag anerkannt werden !"},
               {21, 17, "Soll die Reisezeit so bleiben ( J/N ) ?"},
               {23, 3, " J "},
               {24, 3, " N "}},
              Colours.inputField);
  expectShown(rig,
              {{23, 7, "Ja, die Reisezeit soll so bleiben."},
               {24, 7, "Nein, ich bin doch länger unterwegs gewesen und möchte die Zeit ändern!"},
               {22, 66, std::string(14, ' ')},
               {24, 78, "  "}},
              Colours.keyHelp);
  // The inside of the window is blank in inputField, the key-help rows from column 2.
  expectShown(rig, {{16, 16, std::string(49, ' ')}, {20, 16, std::string(49, ' ')}}, Colours.inputField);
  // Both cells lie just outside what is drawn: the key help begins in column 2, the frame in
  // column 15.
  EXPECT_EQ(rig.text(23, 1, 1), filler(23, 1));
  EXPECT_EQ(rig.text(16, 14, 1), filler(16, 1));
  // The double frame from (14, 15) to (22, 65).
  expectShown(rig,
              {{14, 15,
                "╔" +
                    [] {
                      // The line character takes three bytes in UTF-8, so it is appended as a
                      // string. 49 of them fill columns 16 to 64 between the corners.
                      std::string line;
                      for (int i = 0; i < 49; ++i) line += "═";
                      return line;
                    }() +
                    "╗"},
               {18, 15, "║"},
               {18, 65, "║"},
               {22, 15, "╚"},
               {22, 65, "╝"}},
              Colours.inputField);
}

TEST(ShortTripQuestion, AnswersToneAndWhatIsLeft) {
  struct Case {
    std::initializer_list<Step> keys;
    bool keep;
  };
  // Capital and small letters both answer; x, Enter and Esc are passed over until the n comes.
  const Case cases[] = {{{"J"}, true}, {{"j"}, true}, {{"N"}, false}, {{"x", key::Enter, key::Esc, "n"}, false}};
  // What the screen shows after the question: the rows above the key help
  // as they were, the key help of the editor drawn again.
  Rig expected;
  fillScreen(expected);
  expected.run([](App& app) { KeyHelpPanel(app.ui, Colours.keyHelp, Colours.highlight); });

  for (const Case& c : cases) {
    Rig rig;
    fillScreen(rig);
    rig.app.colours = Colours;
    rig.app.master[item::warnTone] = "E";
    // Starts as the wrong answer, so that only the value handed back can satisfy the check.
    bool keep = !c.keep;
    ASSERT_TRUE(rig.run([&](App& app) { keep = shortTripQuestion(app.ui, app.colours, "05.00"); }, c.keys));
    EXPECT_EQ(keep, c.keep);
    EXPECT_EQ(tunes(rig), 1);
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(rig.row(row), expected.row(row)) << "row " << row;
      for (int col = 1; col <= 80; ++col)
        if (rig.attr(row, col) != expected.attr(row, col)) {
          ADD_FAILURE() << "colour of row " << row << ", column " << col;
          // One failure for a row is enough; without this a wrong panel could report 80 of them.
          break;
        }
    }
  }
}

struct Offered {
  bool returned = false;
  bool taken = false;
  std::string returnTime;
  float allowance = 0;
};

// The amounts come from a master data of their own; the app's gets only the warning tone.
// returnTime and allowance go in with the trip's present values and come back in the same
// variables, so after a refusal OneDay still reads 18.00 and 10 DM.
Offered offer(Rig& rig, const TripTimes& trip, std::initializer_list<Step> keys, bool multiDayFlag = false) {
  rig.app.colours = Colours;
  rig.app.master[item::warnTone] = "E";
  const MasterData master = allowanceMaster();
  const AllowanceResult result = resultOf(trip, multiDayFlag);
  Offered o;
  o.returnTime = trip.returnTime;
  o.allowance = result.total;
  o.returned = rig.run(
      [&](App& app) {
        o.taken = offerHigherAllowance(app.ui, app.colours, trip, master, result, o.returnTime, o.allowance);
      },
      keys);
  return o;
}

TEST(HigherAllowanceOffer, TextsAndColours) {
  Rig rig;
  fillScreen(rig);
  // With no key at all the offer is drawn and the script runs out at its question.
  EXPECT_FALSE(offer(rig, OneDay, {}).returned);
  // The blanks at the end bring both texts to 50 cells, columns 30 to 79.
  expectShown(rig,
              {{19, 30, " Der erhöhte Spesenbetrag beträgt    20.00 DM" + std::string(5, ' ')},
               {20, 30, " Rückkehr hierbei am 01.03.91 um 20.00 Uhr" + std::string(8, ' ')}},
              Colours.inputField);
  EXPECT_EQ(rig.text(19, 29, 1), filler(19, 1));
  // 15 blanks, 44 cells of text and 19 blanks make up the 78 cells of the middle row.
  expectShown(rig,
              {{22, 2, std::string(78, ' ')},
               {23, 2, std::string(15, ' ') + "Sollen HÖHERE SPESEN übernommen werden (J/N)" + std::string(19, ' ')},
               {24, 2, std::string(78, ' ')}},
              Colours.keyHelp);
  EXPECT_EQ(tunes(rig), 1);
}

TEST(HigherAllowanceOffer, TakenOrRefused) {
  struct Case {
    const char* what;
    TripTimes trip;
    std::initializer_list<Step> keys;
    bool taken;
    const char* returnTime;
    float allowance;
  };
  // 5.30 hours. Three more hours pass the 8 at which the next row begins, so 06.30 becomes 9.30,
  // with a blank in place of the leading zero.
  const TripTimes early{"01.03.91", "01.00", "01.03.91", "06.30", "Ulm", "Kundenbesuch"};
  // 10 hours on each day at 20 DM. The offer keeps the first day and raises the return day to 30,
  // hence 50.
  const TripTimes twoDays{"01.03.91", "14.00", "02.03.91", "10.00", "Berlin", "Messe"};
  const Case cases[] = {
      {"J", OneDay, {"J"}, true, "20.00", 20},
      {"j after other keys", OneDay, {"x", key::Enter, "j"}, true, "20.00", 20},
      {"N", OneDay, {"N"}, false, "18.00", 10},
      {"n", OneDay, {"n"}, false, "18.00", 10},
      {"a return time below 10", early, {"J"}, true, " 9.30", 10},
      {"two days", twoDays, {"J"}, true, "13.00", 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    fillScreen(rig);
    const Offered o = offer(rig, c.trip, c.keys);
    EXPECT_TRUE(o.returned);
    EXPECT_EQ(o.taken, c.taken);
    EXPECT_EQ(o.returnTime, c.returnTime);
    EXPECT_EQ(o.allowance, c.allowance);
    // Taking the offer writes the return date and time into row 6 at once; a refusal must leave
    // those cells alone.
    if (c.taken) {
      expectShown(rig, {{6, 14, c.trip.returnDate}, {6, 39, c.returnTime}}, Colours.middleField);
    } else {
      EXPECT_EQ(rig.text(6, 14, 8), filler(6, 8));
      EXPECT_EQ(rig.text(6, 39, 5), filler(6, 5));
    }
  }
}

TEST(HigherAllowanceOffer, NothingOfferedNothingAsked) {
  // The third is an errand and the fourth a commute. Neither gets an offer, though the fourth has
  // the times of OneDay, which does.
  const TripTimes cases[] = {
      {"01.03.91", "06.00", "01.03.91", "21.00", "Hamburg", "Messe"},  // row 5
      {"01.03.91", "10.00", "01.03.91", "23.30", "Hamburg", "Messe"},  // would return at 24.30
      {"01.03.91", "08.00", "01.03.91", "14.00", "Rathaus DIENSTGANG", "Antrag"},
      {"01.03.91", "07.30", "01.03.91", "18.00", "Augsburg", "Fahrt zwischen Wohnung und Arbeit, Lager"},
  };
  for (const TripTimes& trip : cases) {
    Rig rig;
    fillScreen(rig);
    // The script is empty, so a run that returns by itself proves that no key was asked for.
    const Offered o = offer(rig, trip, {});
    EXPECT_TRUE(o.returned) << trip.route;
    EXPECT_FALSE(o.taken);
    EXPECT_EQ(o.returnTime, trip.returnTime);
    EXPECT_EQ(tunes(rig), 0);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(rig.text(row, 1, 80), filler(row, 80)) << trip.route;
  }
}

}  // namespace
