#include "trips/trip_change.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "master/master_test_support.h"
#include "trips/trip_file.h"
#include "util/cp437.h"

namespace {

std::string fixture(const char* name) {
  std::ifstream in(std::string(ZELVAN_TEST_FIXTURES) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The ten June trips of the month fixture, browsed with the master data of
// working year 1991.
struct Change {
  Rig rig;
  explicit Change(const std::string& trips = fixture("REIS1991.DAT")) {
    rig.app.master = completeMaster();
    rig.app.master[item::currentYear] = "1991";
    if (!trips.empty()) rig.writeFile("REIS1991.DAT", trips);
  }
  bool run(const std::vector<Step>& keys) {
    for (const Step& k : keys) rig.script({k});
    return rig.run(TripChangeScreen);
  }
  std::string at(int row, int col, int length) const { return rig.text(row, col, length); }
};

// ---------------------------------------------------------------- browsing

TEST(TripChangeBrowse, StartsAtTheLastTripAndWrapsAtBothEnds) {
  struct Case {
    std::vector<Step> keys;
    const char* shown;  // the departure date on the form
  };
  const Case cases[] = {
      {{}, "28.06.91"},                           // the last trip
      {{key::F1}, "03.06.91"},                    // after the last comes the first
      {{key::F1, key::F1}, "04.06.91"},           //
      {{key::F2, key::F3}, "28.06.91"},           // before the first comes the last
      {{key::F2}, "03.06.91"},                    //
      {{key::F2, key::F1, key::F4}, "28.06.91"},  //
      {{";"}, "03.06.91"},                        // the ordinary twins of F1 .. F4
      {{"<", "="}, "28.06.91"},                   //
      {{"<", ";", ";"}, "05.06.91"},              //
      {{"<", ">"}, "28.06.91"},                   //
      {{"x", key::Up, key::F8}, "28.06.91"},      // other keys are ignored
  };
  for (const Case& c : cases) {
    Change t;
    EXPECT_FALSE(t.run(c.keys));
    EXPECT_EQ(t.at(5, 14, 8), c.shown);
  }
}

TEST(TripChangeBrowse, WithOneTripEveryKeyShowsIt) {
  const std::string one = fixture("REIS1991.DAT").substr(TripRecord::Size * 2, TripRecord::Size);
  for (const std::string& k : {key::F1, key::F3, key::F2, key::F4}) {
    Change t(one);
    EXPECT_FALSE(t.run({k}));
    EXPECT_EQ(t.at(5, 14, 8), "05.06.91");
  }
}

TEST(TripChangeBrowse, EscReturnsToTheMenuAndLeavesTheFile) {
  Change t;
  EXPECT_TRUE(t.run({key::F1, key::F5, key::Esc, key::Esc}));
  EXPECT_EQ(t.rig.readFile("REIS1991.DAT"), fixture("REIS1991.DAT"));
}

TEST(TripChangeBrowse, WithoutTripsTheUserIsToldSoAndGoesBack) {
  for (const bool fileThere : {false, true}) {
    Change t("");
    if (fileThere) t.rig.writeFile("REIS1991.DAT", "");
    EXPECT_FALSE(t.run({}));
    EXPECT_EQ(t.at(22, 3, 60), "Achtung ! Vom Bearbeitungs-Jahr sind keine Daten vorhanden !");
    EXPECT_EQ(t.at(23, 3, 46), "          Also können Sie keine Daten ändern !");
    EXPECT_EQ(t.at(24, 3, 42), "          Bitte drücken Sie eine Taste ...");
    EXPECT_EQ(t.rig.attr(22, 3), t.rig.app.colours.keyHelp);
    Change after("");
    if (fileThere) after.rig.writeFile("REIS1991.DAT", "");
    EXPECT_TRUE(after.run({"x"}));
    EXPECT_EQ(after.at(22, 3, 60), std::string(60, ' '));
  }
}

TEST(TripChangeBrowse, TheKeyHelpNamesTheBrowsingKeys) {
  Change t;
  EXPECT_FALSE(t.run({}));
  struct Cell {
    int row, col;
    const char* text;
    bool key;
  };
  const Cell cells[] = {
      {22, 5, " F1 ", true},   {22, 10, "1 Reise vorblättern", false},
      {23, 5, " F3 ", true},   {23, 10, "1 Reise zurückblättern", false},
      {24, 5, " F5 ", true},   {24, 10, "Angezeigte Reise ändern", false},
      {22, 55, " F2 ", true},  {22, 60, "Datei-Anfang", false},
      {23, 55, " F4 ", true},  {23, 60, "Datei-Ende", false},
      {24, 54, " ESC ", true}, {24, 60, "Abbruch", false},
  };
  const ColourScheme& c = t.rig.app.colours;
  for (const Cell& cell : cells) {
    const int length = static_cast<int>(cp437(cell.text).size());
    EXPECT_EQ(t.at(cell.row, cell.col, length), cell.text);
    EXPECT_TRUE(t.rig.spanHasAttr(cell.row, cell.col, length, cell.key ? c.inputField : c.keyHelp)) << cell.text;
  }
  EXPECT_EQ(t.at(22, 30, 24), std::string(24, ' '));  // nothing of the editing key help is left
}

// ---------------------------------------------------------------- the trip shown

TEST(TripChangeDisplay, ATripOfSeveralDaysWithItsOvernightLine) {
  Change t;
  EXPECT_FALSE(t.run({key::F2, key::F1, key::F1, key::F1}));  // trip 4
  struct Cell {
    int row, col;
    const char* text;
  };
  const Cell cells[] = {
      {5, 14, "10.06.91"},       {5, 23, "Montag    "},
      {5, 39, "06.30"},          {6, 14, "12.06.91"},
      {6, 23, "Mittwoch  "},     {6, 39, "18.00"},
      {7, 20, "49412 "},         {7, 39, "50124 "},
      {7, 64, "712   "},         {8, 18, "Freiburg - Hannover - Freiburg"},
      {10, 4, "Übernachtung ░"}, {10, 18, "Übernachtungs-Pauschale"},
      {10, 61, "  78.00"},       {10, 73, " 9.20 %"},
      {11, 18, "Messekatalog "}, {11, 61, "  25.00"},
      {11, 73, " 7.00 %"},       {19, 18, "SPESEN-BETRAG für diese Reise = DM "},
      {19, 53, "  138.00"},
  };
  for (const Cell& c : cells) {
    EXPECT_EQ(t.at(c.row, c.col, static_cast<int>(cp437(c.text).size())), c.text) << c.row << "," << c.col;
    EXPECT_EQ(t.rig.attr(c.row, c.col), t.rig.app.colours.middleField) << c.row << "," << c.col;
  }
}

TEST(TripChangeDisplay, AOneDayTripBlanksTheOvernightRowAndEmptyCostLines) {
  Change t;
  EXPECT_FALSE(t.run({key::F2, key::F1, key::F1, key::F1, key::F1}));  // trip 5, after trip 4
  EXPECT_EQ(t.at(5, 14, 8), "13.06.91");
  EXPECT_EQ(t.at(10, 2, 78), std::string(78, ' '));
  EXPECT_EQ(t.at(11, 18, 16), "Vignette Schweiz");
  EXPECT_EQ(t.at(11, 73, 7), " 0.00 %");
  for (int row = 12; row <= 15; ++row) {
    EXPECT_EQ(t.at(row, 18, 37), std::string(37, ' ')) << row;
    EXPECT_EQ(t.at(row, 61, 7), std::string(7, ' ')) << row;
    EXPECT_EQ(t.at(row, 73, 7), std::string(7, ' ')) << row;
  }
  EXPECT_EQ(t.at(19, 53, 8), "   25.00");
}

TEST(TripChangeDisplay, WithoutKmAccountingTheKmRowIsBlank) {
  Change t;
  t.rig.app.kmAccountingOff = 1;
  EXPECT_FALSE(t.run({}));
  EXPECT_EQ(t.at(7, 2, 78), std::string(78, ' '));
}

TEST(TripChangeDisplay, AFileCutShortShowsWhatItHas) {
  // Ten records and a half: read as eleven, the last one blank from where the bytes end.
  Change t(fixture("REIS1991.DAT") + fixture("REIS1991.DAT").substr(0, 300));
  EXPECT_FALSE(t.run({}));
  EXPECT_EQ(t.at(5, 14, 8), "03.06.91");
  EXPECT_EQ(t.at(16, 18, 50), std::string(50, ' '));
  Change cut(fixture("REIS1991.DAT").substr(0, 5700 - 200));  // nine and two thirds: ten
  EXPECT_FALSE(cut.run({key::F1, key::F3}));
  EXPECT_EQ(cut.at(5, 14, 8), "28.06.91");
}

}  // namespace
