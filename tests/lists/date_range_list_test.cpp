#include "lists/date_range_list.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "master/master_test_support.h"
#include "support/fixtures.h"
#include "trips/trip_record.h"
#include "ui/prompts.h"

namespace {

// A trip record with only its dates.
std::string tripOn(const char* departure, const char* returned) {
  TripRecord r;
  r.departureDate = departure;
  r.returnDate = returned;
  return tripRecordBytes(r);
}

struct Range {
  Rig rig;
  Range() {
    rig.app.master = completeMaster();
    rig.app.master[item::currentYear] = "1991";
    rig.app.master[item::warnTone] = "E";
    rig.writeFile("REIS1991.DAT", tripFixture("REIS1991.DAT"));
  }
  bool run(const std::vector<Step>& keys) {
    for (const Step& k : keys) rig.script({k});
    return rig.run(DateRangeList);
  }
  std::string at(int row, int col, int length) const { return rig.text(row, col, length); }
};

// The dialogue up to the choice and the screen view.
std::vector<Step> onScreen(const char* from, const char* to) {
  return {from, key::Enter, to, key::Enter, "m", key::Enter};
}

// ---------------------------------------------------------------- the rules

TEST(DateRange, TheTripFileOfTheToDate) {
  struct Case {
    const char* date;
    const char* file;
  };
  const Case cases[] = {
      {"31.03.91", "REIS1991.DAT"},
      {"01.01.80", "REIS1980.DAT"},
      {"31.12.99", "REIS1999.DAT"},
      {"15.06.26", "REIS2026.DAT"},
      {"01.01.00", "REIS2000.DAT"},
      {"31.12.79", "REIS2079.DAT"},
      {"31.12.", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(tripFileOfDate(c.date), c.file) << c.date;
}

TEST(DateRange, ATripIsListedWhenItBeginsAndEndsInTheRange) {
  struct Case {
    const char *departure, *returned, *from, *to;
    bool listed;
  };
  const Case cases[] = {
      {"30.03.91", "02.04.91", "01.03.91", "31.03.91", false},  // ends after the range
      {"30.03.91", "02.04.91", "01.04.91", "30.04.91", false},  // begins before it
      {"15.03.91", "15.03.91", "15.03.91", "15.03.91", true},   // a range of one day
      {"14.03.91", "15.03.91", "15.03.91", "15.03.91", false},
      {"01.03.91", "31.03.91", "01.03.91", "31.03.91", true},  // both ends belong to it
      {"28.02.91", "01.03.91", "01.03.91", "31.03.91", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tripInRange(tripOn(c.departure, c.returned), c.from, c.to), c.listed) << c.departure << "-" << c.returned;
}

// ---------------------------------------------------------------- dialogue

TEST(DateRangeDialogue, TheFrameAndTheEmptyAnswers) {
  Range r;
  EXPECT_FALSE(r.run({}));
  EXPECT_EQ(r.at(9, 18, 3), "╔══");
  EXPECT_EQ(r.at(15, 64, 3), "══╝");
  EXPECT_EQ(r.at(11, 20, 45), "Listen-Ausgabe vom          bis zum          ");
  EXPECT_EQ(r.at(13, 20, 33), "( M ) Monitor  oder ( D ) Drucker");
  EXPECT_EQ(r.rig.attr(11, 39), r.rig.app.colours.inputField);

  // An empty date sounds and is edited again.
  for (const std::vector<Step>& keys : {std::vector<Step>{key::Enter}, {"010391", key::Enter, key::Enter}}) {
    Range empty;
    EXPECT_FALSE(empty.run(keys));
    EXPECT_EQ(empty.rig.machine.sounds.size(), 1u);
    EXPECT_EQ(empty.rig.attr(11, keys.size() == 1 ? 39 : 56), empty.rig.app.colours.inputField);
  }
}

TEST(DateRangeDialogue, DatesOfTwoYearsAreRefused) {
  Range r;
  EXPECT_FALSE(r.run({"151290", key::Enter, "100191", key::Enter}));
  EXPECT_NE(r.rig.row(23).find(std::string(noticeText(Notice::differentYears))), std::string::npos);
  Range again;
  EXPECT_FALSE(again.run({"151290", key::Enter, "100191", key::Enter, "x"}));
  EXPECT_EQ(again.rig.attr(11, 56), again.rig.app.colours.inputField);  // the to-date once more
}

TEST(DateRangeDialogue, ARangeWithoutTripsIsToldAndAskedAgain) {
  struct Case {
    const char *from, *to, *told;
  };
  const Case cases[] = {
      {"010791", "310791", "Für 01.07.91/31.07.91 kein Eintrag vorhanden!"},
      {"310791", "010791", "Für 01.07.91/31.07.91 kein Eintrag vorhanden!"},  // taken the right way round
      {"010690", "300690", "Für 01.06.90/30.06.90 kein Eintrag vorhanden!"},  // no REIS1990.DAT
      {"240691", "270691", "Für 24.06.91/27.06.91 kein Eintrag vorhanden!"},  // trip 9 returns on the 28th
  };
  for (const Case& c : cases) {
    Range r;
    EXPECT_FALSE(r.run(onScreen(c.from, c.to)));
    EXPECT_EQ(r.at(11, 20, static_cast<int>(std::string(c.told).size()) - 1), c.told) << c.from;
    Range again;
    std::vector<Step> keys = onScreen(c.from, c.to);
    keys.push_back("x");
    EXPECT_FALSE(again.run(keys));
    // The dialogue again, with the dates as they were typed.
    EXPECT_EQ(again.at(11, 20, 19), "Listen-Ausgabe vom ") << c.from;
    EXPECT_EQ(again.at(11, 39, 8), std::string(c.from).substr(0, 2) + "." + std::string(c.from).substr(2, 2) + "." +
                                       std::string(c.from).substr(4))
        << c.from;
    EXPECT_EQ(again.at(11, 56, 8),
              std::string(c.to).substr(0, 2) + "." + std::string(c.to).substr(2, 2) + "." + std::string(c.to).substr(4))
        << c.from;
  }
  // One date corrected, the other kept: the list of the range.
  Range corrected;
  std::vector<Step> keys = onScreen("010791", "310791");
  for (Step k :
       {Step("x"), Step(key::Del), Step("010691"), Step(key::Enter), Step(key::Enter), Step("m"), Step(key::Enter)})
    keys.push_back(k);
  EXPECT_FALSE(corrected.run(keys));
  EXPECT_EQ(corrected.at(5, 14, 8), "03.06.91");  // the first trip of June on the trip form
}

// The field editor judges each digit as it is typed; the whole date is
// judged when the field is left, in either date field.
TEST(DateRangeDialogue, ADateThatCannotBeIsRefused) {
  enum Verdict { taken, tone, monthNotice };
  struct Case {
    std::vector<Step> typed;
    const char* shown;
    Verdict verdict;
    const char* year = "91";  // of the from-date when the to-date is typed
  };
  const Case cases[] = {
      {{"310691"}, "31.06.91", tone},
      {{"290291"}, "29.02.91", tone},
      {{"290292"}, "29.02.92", taken, "92"},
      // The month's first digit typed last: each digit passed on its own.
      {{"010991", key::Home, key::Right, key::Right, key::Right, "1"}, "01.19.91", monthNotice},
      {{"150"}, "15.0    ", tone},
  };
  struct Field {
    const char* name;
    int col;
    int nextRow, nextCol;  // where editing goes on when the date is taken
  };
  const Field fields[] = {{"from", 39, 11, 56}, {"to", 56, 13, 54}};
  for (const Case& c : cases)
    for (const Field& f : fields) {
      SCOPED_TRACE(std::string(f.name) + " " + c.shown);
      std::vector<Step> keys;
      if (f.col == 56) keys = {std::string("0101") + c.year, key::Enter};
      keys.insert(keys.end(), c.typed.begin(), c.typed.end());
      keys.push_back(key::Enter);
      Range r;
      EXPECT_FALSE(r.run(keys));
      EXPECT_EQ(r.rig.machine.sounds.size(), c.verdict == taken ? 0u : 1u);
      EXPECT_EQ(r.rig.row(23).find(std::string(noticeText(Notice::noSuchMonth))) != std::string::npos,
                c.verdict == monthNotice);
      EXPECT_EQ(r.rig.row(24).find("berichtigen den Fehler") != std::string::npos, c.verdict == monthNotice);

      keys.push_back("x");  // past the notice; a date field ignores it
      Range again;
      EXPECT_FALSE(again.run(keys));
      EXPECT_EQ(again.at(11, f.col, 8), c.shown);
      const bool refused = c.verdict != taken;
      EXPECT_EQ(again.rig.attr(11, f.col) == again.rig.app.colours.inputField, refused);
      EXPECT_EQ(again.rig.attr(f.nextRow, f.nextCol) == again.rig.app.colours.inputField, !refused);
    }
}

// Cursor up leaves a date unchecked, so ENTER on the output choice checks
// both dates once more and reopens the first that fails.
TEST(DateRangeDialogue, ADateLeftUpwardsIsCheckedBeforeTheListStarts) {
  struct Case {
    const char* what;
    std::vector<Step> keys;  // up to ENTER on the output choice
    int reopened;            // column of the date edited again
    Notice notice;           // none: the tone alone
  };
  const Case cases[] = {
      {"from-date", {"310691", key::Up, "m", key::Enter}, 39, Notice::none},
      {"from-month",
       {"010991", key::Home, key::Right, key::Right, key::Right, "1", key::Up, "m", key::Enter},
       39,
       Notice::noSuchMonth},
      {"to-date", {"010691", key::Enter, "310691", key::Up, key::Up, "m", key::Enter}, 56, Notice::none},
      {"no to-date at all", {"010691", key::Up, "m", key::Enter}, 56, Notice::none},
      {"to-date of another year",
       {"010691", key::Enter, "300692", key::Up, key::Up, "m", key::Enter},
       56,
       Notice::differentYears},
      {"both: the from-date first",
       {"310691", key::Up, key::Up, "310691", key::Up, key::Up, "m", key::Enter},
       39,
       Notice::none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Range r;
    EXPECT_FALSE(r.run(c.keys));
    EXPECT_EQ(r.rig.machine.sounds.size(), 1u);
    if (c.notice != Notice::none) {
      EXPECT_NE(r.rig.row(23).find(std::string(noticeText(c.notice))), std::string::npos);
    }
    Range again;
    std::vector<Step> keys = c.keys;
    keys.push_back("x");
    EXPECT_FALSE(again.run(keys));
    const int other = c.reopened == 39 ? 56 : 39;
    EXPECT_EQ(again.rig.attr(11, c.reopened), again.rig.app.colours.inputField);
    EXPECT_NE(again.rig.attr(11, other), again.rig.app.colours.inputField);
    EXPECT_NE(again.rig.attr(13, 54), again.rig.app.colours.inputField);
  }

  // Whole dates of one year left upwards start the list.
  Range r;
  EXPECT_FALSE(r.run({"100691", key::Enter, "140691", key::Up, key::Up, "m", key::Enter}));
  EXPECT_EQ(r.rig.machine.sounds.size(), 0u);
  EXPECT_EQ(r.at(5, 14, 8), "10.06.91");
}

TEST(DateRangeDialogue, EscInAnyAnswerLeaves) {
  for (const std::vector<Step>& keys : {std::vector<Step>{key::Esc},
                                        {"010691", key::Enter, key::Esc},
                                        {"010691", key::Enter, "300691", key::Enter, key::Esc}}) {
    Range r;
    EXPECT_TRUE(r.run(keys));
  }
}

// ---------------------------------------------------------------- on the screen

TEST(DateRangeScreen, TheTripsOfTheRangeInTurn) {
  struct Case {
    const char *from, *to;
    int presses;
    const char* shown;
  };
  const Case cases[] = {
      {"100691", "140691", 0, "10.06.91"},  // trips 4, 5 and 6
      {"100691", "140691", 2, "14.06.91"},
      {"100691", "140691", 3, "10.06.91"},
      {"140691", "100691", 1, "13.06.91"},  // given the wrong way round
  };
  for (const Case& c : cases) {
    Range r;
    std::vector<Step> keys = onScreen(c.from, c.to);
    for (int i = 0; i < c.presses; ++i) keys.push_back(key::F1);
    EXPECT_FALSE(r.run(keys));
    EXPECT_EQ(r.at(5, 14, 8), c.shown) << c.from << " " << c.presses;
  }
}

// A trip file of 2026 is found from dates in 26.
TEST(DateRangeScreen, DatesIn26FindTheirYearsFile) {
  Range r;
  r.rig.writeFile("REIS2026.DAT", tripOn("03.02.26", "04.02.26"));
  EXPECT_FALSE(r.run(onScreen("010226", "280226")));
  EXPECT_EQ(r.at(5, 14, 8), "03.02.26");
  EXPECT_EQ(r.at(3, 60, 13), " 1. Datensatz");
}

}  // namespace
