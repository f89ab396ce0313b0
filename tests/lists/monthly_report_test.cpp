#include "lists/monthly_report.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "master/master_test_support.h"
#include "ui/prompts.h"

namespace {

std::string fixture(const char* name) {
  std::ifstream in(std::string(ZELVAN_TEST_FIXTURES) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The ten June trips of 1991, working year 1991.
struct Report {
  Rig rig;
  Report() {
    rig.app.master = completeMaster();
    rig.app.master[item::currentYear] = "1991";
    rig.app.master[item::warnTone] = "E";
    rig.writeFile("REIS1991.DAT", fixture("REIS1991.DAT"));
  }
  bool run(const std::vector<Step>& keys) {
    for (const Step& k : keys) rig.script({k});
    return rig.run(MonthlyReport);
  }
  std::string at(int row, int col, int length) const { return rig.text(row, col, length); }
  bool showsNotice(int n) const { return rig.row(23).find(std::string(noticeText(n))) != std::string::npos; }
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
    EXPECT_EQ(r.showsNotice(17), c.refused) << c.month;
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
