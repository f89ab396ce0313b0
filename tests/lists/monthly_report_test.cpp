#include "lists/monthly_report.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "master/master_test_support.h"
#include "support/fixtures.h"
#include "trips/trip_record.h"
#include "ui/prompts.h"

namespace {

// The ten June trips of 1991, working year 1991.
struct Report {
  Rig rig;
  Report() {
    rig.app.master = completeMaster();
    rig.app.master[item::currentYear] = "1991";
    rig.app.master[item::warnTone] = "E";
    rig.writeFile("REIS1991.DAT", tripFixture("REIS1991.DAT"));
  }
  bool run(const std::vector<Step>& keys) {
    for (const Step& k : keys) rig.script({k});
    return rig.run(MonthlyReport);
  }
  std::string at(int row, int col, int length) const { return rig.text(row, col, length); }
  bool showsNotice(Notice n) const { return rig.row(23).find(std::string(noticeText(n))) != std::string::npos; }
};

// ---------------------------------------------------------------- dialogue

TEST(MonthlyReportDialogue, TheFrameWithTheWorkingYear) {
  Report r;
  EXPECT_FALSE(r.run({}));
  EXPECT_EQ(r.at(9, 18, 3), "╔══");
  EXPECT_EQ(r.at(15, 60, 3), "══╝");
  EXPECT_EQ(r.at(11, 20, 42), "Listen-Ausgabe für Monat     Jahr  1991   ");
  EXPECT_EQ(r.at(13, 20, 33), "( M ) Monitor  oder ( D ) Drucker");
  EXPECT_EQ(r.rig.attr(11, 20), r.rig.app.colours.middleField);
  EXPECT_EQ(r.rig.attr(11, 46), r.rig.app.colours.inputField);  // the month is edited first
}

TEST(MonthlyReportDialogue, AMonthOutsideOneToTwelveIsRefused) {
  struct Case {
    const char* month;
    bool refused;
  };
  for (const Case c : {Case{"0", true}, Case{"13", true}, Case{"", true}, Case{"6", false}, Case{"12", false}}) {
    Report r;
    EXPECT_FALSE(r.run({c.month, key::Enter}));
    EXPECT_EQ(r.showsNotice(Notice::noSuchMonth), c.refused) << c.month;
    // Refused, the month is edited again; accepted, the year is next.
    EXPECT_EQ(r.rig.attr(11, 55), c.refused ? r.rig.app.colours.middleField : r.rig.app.colours.inputField) << c.month;
  }
}

TEST(MonthlyReportDialogue, AnEmptyYearOrChoiceSoundsAndIsEditedAgain) {
  Report r;
  const size_t tones = r.rig.machine.sounds.size();
  EXPECT_FALSE(r.run({"6", key::Enter, key::Del, key::Enter}));
  EXPECT_GT(r.rig.machine.sounds.size(), tones);
  EXPECT_EQ(r.rig.attr(11, 55), r.rig.app.colours.inputField);

  Report choice;
  EXPECT_FALSE(choice.run({"6", key::Enter, key::Enter, key::Enter}));
  EXPECT_EQ(choice.rig.attr(13, 54), choice.rig.app.colours.inputField);
}

TEST(MonthlyReportDialogue, CursorUpGoesRoundTheThreeAnswers) {
  Report r;
  EXPECT_FALSE(r.run({"6", key::Up}));  // from the month to the choice
  EXPECT_EQ(r.rig.attr(13, 54), r.rig.app.colours.inputField);
  Report back;
  EXPECT_FALSE(back.run({"6", key::Up, "d", key::Up, key::Up}));  // the choice, the year, the month
  EXPECT_EQ(back.rig.attr(11, 46), back.rig.app.colours.inputField);
}

TEST(MonthlyReportDialogue, EscInAnyAnswerLeaves) {
  for (const std::vector<Step>& keys :
       {std::vector<Step>{key::Esc}, {"6", key::Enter, key::Esc}, {"6", key::Enter, key::Enter, key::Esc}}) {
    Report r;
    EXPECT_TRUE(r.run(keys));
  }
}

TEST(MonthlyReportDialogue, AMonthWithoutTripsIsToldAndAskedAgain) {
  struct Case {
    const char* month;
    const char* year;
    const char* told;
  };
  const Case cases[] = {
      {"7", "1991", "Für 07/1991 ist kein Eintrag vorhanden !"},
      {"6", "1990", "Für 06/1990 ist kein Eintrag vorhanden !"},  // no trip file for the year
      {"6", "91", "Für 06/91 ist kein Eintrag vorhanden !"},      // no four-digit year, no file
  };
  for (const Case& c : cases) {
    const std::vector<Step> keys = {c.month, key::Enter, key::Del, c.year, key::Enter, "m", key::Enter};
    Report r;
    EXPECT_FALSE(r.run(keys));
    const std::string told = c.told;
    EXPECT_EQ(r.rig.row(11).substr(r.rig.row(11).find("Für"), told.size()), told) << c.year;
    EXPECT_EQ(r.at(13, 20, 41), "Bitte eine Taste drücken ...             ");
    Report again;
    std::vector<Step> thenKey = keys;
    thenKey.push_back("x");
    EXPECT_FALSE(again.run(thenKey));
    EXPECT_EQ(again.at(11, 20, 42), "Listen-Ausgabe für Monat     Jahr  1991   ");
  }
}

}  // namespace

namespace {

// ---------------------------------------------------------------- on the screen

const std::vector<Step> JuneOnScreen = {"6", key::Enter, key::Enter, "m", key::Enter};

std::vector<Step> juneOnScreenThen(std::vector<Step> keys) {
  std::vector<Step> all = JuneOnScreen;
  all.insert(all.end(), keys.begin(), keys.end());
  return all;
}

TEST(MonthlyReportScreen, TheFirstTripOfTheMonthWithItsAmounts) {
  Report r;
  EXPECT_FALSE(r.run(JuneOnScreen));
  EXPECT_EQ(r.at(3, 60, 20), " 1. Datensatz       ");
  EXPECT_EQ(r.rig.attr(3, 61), r.rig.app.colours.inputField);
  EXPECT_EQ(r.at(5, 14, 8), "03.06.91");
  EXPECT_EQ(r.at(6, 39, 5), "19.30");
  EXPECT_EQ(r.at(7, 20, 6), "48940 ");
  EXPECT_EQ(r.at(8, 18, 31), "Freiburg - Stuttgart - Freiburg");
  EXPECT_EQ(r.at(10, 4, 14), "Übernachtung ░");
  EXPECT_EQ(r.at(11, 18, 8), "Parkhaus");
  EXPECT_EQ(r.at(11, 61, 7), "   6.00");
  EXPECT_EQ(r.at(11, 71, 7), "14.00 %");
  EXPECT_EQ(r.at(19, 2, 67), "REISEKOSTEN dieser Fahrt:    netto DM      Vorsteuer DM   Brutto DM");
  // Allowance 42.00 with 9.2 % on top (3.86), Parkhaus 6.00 with 14 % inside
  // (0.74) and Fachbuch 29.80 with 7 % inside (1.95).
  EXPECT_EQ(r.at(20, 2, 17), "SPESEN=DM   42.00");
  EXPECT_EQ(r.at(20, 31, 8), "   71.25");
  EXPECT_EQ(r.at(20, 49, 8), "    6.55");
  EXPECT_EQ(r.at(20, 61, 8), "   77.80");
  EXPECT_EQ(r.at(22, 2, 4), " F1 ");
  EXPECT_EQ(r.at(22, 7, 20), "1 Reise VOR blättern");
  EXPECT_EQ(r.at(22, 57, 13), " ESC  Abbruch");
}

// With EUR the labels of the amounts read EUR and every amount stands
// where it stood, but for the allowance behind the longer "SPESEN=EUR".
TEST(MonthlyReportScreen, TheTripInEuro) {
  const std::pair<std::string, std::string> costLine = {"░ DM ░", "░ EUR░"};
  const std::map<int, std::pair<std::string, std::string>> labelled = {
      // row: DM, EUR
      {10, costLine},
      {11, costLine},
      {12, costLine},
      {13, costLine},
      {14, costLine},
      {15, costLine},
      {19,
       {"REISEKOSTEN dieser Fahrt:    netto DM      Vorsteuer DM   Brutto DM",
        "REISEKOSTEN dieser Fahrt:   netto EUR     Vorsteuer EUR  Brutto EUR"}},
      {20, {"SPESEN=DM   42.00 ", "SPESEN=EUR   42.00"}},
  };
  Report dm, euro;
  euro.rig.app.settings.currency = Currency::EUR;
  EXPECT_FALSE(dm.run(JuneOnScreen));
  EXPECT_FALSE(euro.run(JuneOnScreen));
  for (int r = 1; r <= 25; ++r) {
    SCOPED_TRACE("row " + std::to_string(r));
    const std::string was = dm.rig.row(r);
    std::string is = euro.rig.row(r);
    if (const auto texts = labelled.find(r); texts != labelled.end()) {
      const auto& [dmText, euroText] = texts->second;
      ASSERT_NE(was.find(dmText), std::string::npos) << was;
      ASSERT_NE(is.find(euroText), std::string::npos) << is;
      is.replace(is.find(euroText), euroText.size(), dmText);
    }
    EXPECT_EQ(is, was);
  }
}

TEST(MonthlyReportScreen, F1GoesThroughTheMonthsTripsAndRoundAgain) {
  struct Case {
    int presses;
    const char* shown;
    const char* record;
  };
  // The ten trips of the file are all of June.
  const Case cases[] = {
      {0, "03.06.91", " 1."}, {1, "04.06.91", " 2."}, {9, "28.06.91", " 10"}, {10, "03.06.91", " 1."}};
  for (const Case& c : cases) {
    Report r;
    std::vector<Step> keys;
    for (int i = 0; i < c.presses; ++i) keys.push_back(key::F1);
    keys.push_back("x");  // other keys change nothing
    EXPECT_FALSE(r.run(juneOnScreenThen(keys)));
    EXPECT_EQ(r.at(5, 14, 8), c.shown) << c.presses;
    EXPECT_EQ(r.at(3, 60, 3), c.record) << c.presses;
  }
  Report leaves;
  EXPECT_TRUE(leaves.run(juneOnScreenThen({key::F1, key::Esc})));
}

TEST(MonthlyReportScreen, TripsOfOtherMonthsAreSkipped) {
  Report r;
  std::string trips = tripFixture("REIS1991.DAT");
  trips.replace(TripRecord::Size * 1 + 3, 2, "07");  // trip 2 now departs in July
  r.rig.writeFile("REIS1991.DAT", trips);
  EXPECT_FALSE(r.run(juneOnScreenThen({key::F1})));
  EXPECT_EQ(r.at(3, 60, 3), " 3.");
  EXPECT_EQ(r.at(5, 14, 8), "05.06.91");
}

}  // namespace

namespace {

// A trip file written elsewhere may hold an amount on a cost line whose text
// is blank. The screen shows every one of the six lines, and its trip totals
// add up what it shows; the printed list leaves such a line out.
TEST(MonthlyReportScreen, TheTripTotalsAddCostLinesWithABlankTextToo) {
  // Cost line k of a record: text (37), amount (7) and rate (5) from here.
  auto costLineAt = [](int k) { return static_cast<size_t>(164 + 49 * (k - 1)); };
  struct Case {
    const char* what;
    int line;
    const char* text;    // 37 characters
    const char* amount;  // 7
    const char* rate;    // 5
    const char *amountShown, *net, *tax, *gross;
  };
  const Case cases[] = {
      // Parkhaus 6.00 at 14 % without its text: the totals of the first June
      // trip stay as they are (without the line they would read 65.99, 5.81, 71.80).
      {"the text of a line blanked", 2, "                                     ", "6      ", "14   ", "   6.00",
       "   71.25", "    6.55", "   77.80"},
      // 10.00 at 7 % on an empty line: 0.65 tax inside.
      {"an amount on an empty line", 6, "                                     ", "10     ", "7    ", "  10.00",
       "   80.60", "    7.20", "   87.80"},
  };
  for (const Case& c : cases) {
    Report r;
    std::string trips = tripFixture("REIS1991.DAT");
    trips.replace(costLineAt(c.line), 49, std::string(c.text) + c.amount + c.rate);
    r.rig.writeFile("REIS1991.DAT", trips);
    EXPECT_FALSE(r.run(JuneOnScreen)) << c.what;
    EXPECT_EQ(r.at(9 + c.line, 18, 37), std::string(37, ' ')) << c.what;
    EXPECT_EQ(r.at(9 + c.line, 61, 7), c.amountShown) << c.what;
    EXPECT_EQ(r.at(20, 31, 8), c.net) << c.what;
    EXPECT_EQ(r.at(20, 49, 8), c.tax) << c.what;
    EXPECT_EQ(r.at(20, 61, 8), c.gross) << c.what;
  }
}

}  // namespace
