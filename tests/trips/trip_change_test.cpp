#include "trips/trip_change.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "master/master_test_support.h"
#include "platform/files.h"
#include "support/fixtures.h"
#include "trips/allowance.h"
#include "trips/trip_file.h"
#include "util/cp437.h"
#include "util/textnum.h"

namespace {

// The ten June trips of the month fixture, browsed with the master data of
// working year 1991.
struct Change {
  Rig rig;
  explicit Change(const std::string& trips = tripFixture("REIS1991.DAT")) {
    rig.app.master = completeMaster();
    rig.app.master[item::currentYear] = "1991";
    if (!trips.empty()) rig.writeFile("REIS1991.DAT", trips);
  }
  bool run(const std::vector<Step>& keys) {
    for (const Step& k : keys) rig.script({k});
    return rig.run(TripChange);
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
  const std::string one = tripFixture("REIS1991.DAT").substr(TripRecord::Size * 2, TripRecord::Size);
  for (const std::string& k : {key::F1, key::F3, key::F2, key::F4}) {
    Change t(one);
    EXPECT_FALSE(t.run({k}));
    EXPECT_EQ(t.at(5, 14, 8), "05.06.91");
  }
}

TEST(TripChangeBrowse, EscReturnsToTheMenuAndLeavesTheFile) {
  Change t;
  EXPECT_TRUE(t.run({key::F1, key::F5, key::Esc, key::Esc}));
  EXPECT_EQ(t.rig.readFile("REIS1991.DAT"), tripFixture("REIS1991.DAT"));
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

// F5 with a gap in the allowance table tells so over the editing key help
// and goes back to the menu.
TEST(TripChangeBrowse, AGapInTheAllowanceTableIsToldOverTheEditingKeys) {
  Change t;
  t.rig.app.master[item::fromHours(3)] = "  ";
  EXPECT_FALSE(t.run({key::F5}));
  EXPECT_EQ(t.at(12, 21, 36), "Die Datei mit den STAMMDATEN ist auf");
  EXPECT_EQ(t.at(22, 2, 78), "  INS  Einfügen EIN/AUS" + std::string(55, ' '));
  EXPECT_EQ(t.at(23, 2, 78), "  ↑  Feld hoch  ↓  Feld tiefer  → ←  Cursor rechts/links  DEL  Feld löschen   ");
  EXPECT_EQ(t.at(24, 2, 78), " HOME 1.Zeichen END letztes Zeichen <-DEL Zeichen links löschen ESC Abbruch   ");
  EXPECT_TRUE(t.rig.spanHasAttr(22, 30, 40, t.rig.app.colours.keyHelp));
  // Its key goes back to the menu, the file as it was.
  Change back;
  back.rig.app.master[item::fromHours(3)] = "  ";
  EXPECT_TRUE(back.run({key::F5, "x"}));
  EXPECT_EQ(back.rig.readFile("REIS1991.DAT"), tripFixture("REIS1991.DAT"));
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
  Change t(tripFixture("REIS1991.DAT") + tripFixture("REIS1991.DAT").substr(0, 300));
  EXPECT_FALSE(t.run({}));
  EXPECT_EQ(t.at(5, 14, 8), "03.06.91");
  EXPECT_EQ(t.at(16, 18, 50), std::string(50, ' '));
  Change cut(tripFixture("REIS1991.DAT").substr(0, 5700 - 200));  // nine and two thirds: ten
  EXPECT_FALSE(cut.run({key::F1, key::F3}));
  EXPECT_EQ(cut.at(5, 14, 8), "28.06.91");
}

// A stored amount or rate too wide for its picture shows whole, over the
// separators and up to the frame; the next trip shown has its form whole.
TEST(TripChangeDisplay, AValueTooWideShowsWholeAndTheNextTripClearsIt) {
  const std::string june = tripFixture("REIS1991.DAT");
  TripRecord wide = tripRecordOf(june.substr(0, TripRecord::Size));
  wide.costLines[1].costAmount = "7810000";
  wide.costLines[1].costVatRate = "99999";
  wide.allowance = "-999999";
  Change t(june.substr(2 * TripRecord::Size, TripRecord::Size) + tripRecordBytes(wide));  // trip 3, then the wide one
  EXPECT_FALSE(t.run({}));
  EXPECT_EQ(t.at(11, 61, 11), "%7810000.00");
  EXPECT_EQ(t.at(11, 73, 8), "%99999.0");  // cut only by the screen's edge
  EXPECT_EQ(t.at(19, 53, 11), "%-999999.00");
  Change next(june.substr(2 * TripRecord::Size, TripRecord::Size) + tripRecordBytes(wide));
  EXPECT_FALSE(next.run({key::F1}));
  EXPECT_EQ(next.at(5, 14, 8), "05.06.91");
  EXPECT_EQ(next.at(11, 55, 18), "░ DM ░   4.50░ ░ ░");
  EXPECT_EQ(next.at(11, 73, 7), " 0.00 %");
  EXPECT_EQ(next.at(11, 80, 1), "│");
  EXPECT_EQ(next.at(19, 53, 11), "    8.50   ");
}

// ---------------------------------------------------------------- changing

std::string recordBytes(const std::string& file, int n) {
  return file.substr(TripRecord::Size * static_cast<size_t>(n - 1), TripRecord::Size);
}

// Every record but n as it was.
void expectOthersUntouched(const std::string& before, const std::string& after, int n) {
  ASSERT_EQ(after.size(), before.size());
  for (int r = 1; r <= static_cast<int>(before.size() / TripRecord::Size); ++r) {
    if (r != n) {
      EXPECT_EQ(recordBytes(after, r), recordBytes(before, r)) << "record " << r;
    }
  }
}

// Trip 4 (10.-12.06.91, overnight flat amount and one cost line) from F5 to
// the warning: the km end and the overnight text as given, the rest left.
std::vector<Step> changeTrip4(const std::string& kmEnd, std::vector<Step> overnightText, std::vector<Step> allowance,
                              std::vector<Step> end) {
  std::vector<Step> keys = {key::F2,    key::F1,    key::F1,  key::F1, key::F5,    key::Enter, key::Enter, key::Enter,
                            key::Enter, key::Enter, key::Del, kmEnd,   key::Enter, key::Enter, key::Enter, key::Enter};
  keys.reserve(keys.size() + overnightText.size() + end.size() + 20);
  for (const Step& k : overnightText) keys.push_back(k);
  keys.push_back(key::Enter);  // the overnight text
  const bool overnight = overnightText.empty();
  // Its amount and input tax; the three cost lines Messekatalog, Tanken and
  // Trinkgeld; cost line 5 and the first additional text empty.
  const int enters = (overnight ? 2 : 0) + 3 * 3 + 1 + 1;
  for (int i = 0; i < enters; ++i) keys.push_back(key::Enter);
  keys.push_back(key::Del);
  for (const Step& k : allowance) keys.push_back(k);
  keys.push_back(key::Enter);
  for (const Step& k : end) keys.push_back(k);
  return keys;
}

// The allowance input tax of the master data is no longer the stored 9.2.
void newAllowanceRate(Change& t) { t.rig.app.master[item::allowanceInputTaxRate] = "10"; }

TEST(TripChangeWrite, AMiddleTripIsRewrittenInPlaceAndNothingElse) {
  Change t;
  newAllowanceRate(t);
  const std::string before = tripFixture("REIS1991.DAT");
  EXPECT_FALSE(t.run(changeTrip4("50200", {}, {"150"}, {key::Enter, "x"})));
  const std::string after = t.rig.readFile("REIS1991.DAT");
  expectOthersUntouched(before, after, 4);
  TripRecord expected = tripRecordOf(recordBytes(before, 4));
  expected.kmEnd = "50200";
  expected.kmDriven = "788";
  expected.costLines[0].costAmount = numberText(overnightFlatAmount(t.rig.app.master, 3));
  // The stored overnight rate stays though the master rate is 10 now.
  expected.allowance = "150";
  expected.allowanceVatRate = "10";
  EXPECT_EQ(recordBytes(after, 4), tripRecordBytes(expected));
  EXPECT_EQ(tripRecordOf(recordBytes(after, 4)).costLines[0].costVatRate.substr(0, 3), "9.2");
  EXPECT_FALSE(t.rig.exists("STAMM4.DAT"));  // not the last trip
  EXPECT_EQ(t.at(5, 14, 8), "10.06.91");     // browsing goes on at the changed trip
  EXPECT_EQ(t.at(19, 53, 8), "  150.00");
}

// The allowance field is a character wider than the record's allowance: what
// is typed is stored as its number, and an amount the record cannot hold is
// refused.
TEST(TripChangeWrite, ATypedAllowanceIsStoredAsItsNumber) {
  struct Case {
    std::vector<Step> typed;
    const char* stored;  // nullptr: refused, the field is edited again
  };
  const Case cases[] = {
      {{key::Left, "2"}, "2      "},  // in the field's last column
      {{"12.5"}, "12.5   "},
      {{"12,5"}, "12.5   "},  // the decimal comma
      {{"99999.99"}, nullptr},
  };
  for (const Case& c : cases) {
    Change t;
    EXPECT_FALSE(t.run(changeTrip4("50124", {}, c.typed, {key::Enter, "x"})));
    const TripRecord r = tripRecordOf(recordBytes(t.rig.readFile("REIS1991.DAT"), 4));
    if (c.stored) {
      EXPECT_EQ(r.allowance, c.stored);
    } else {
      EXPECT_EQ(r.allowance, "138    ");  // nothing written
      EXPECT_EQ(t.rig.attr(19, 53), t.rig.app.colours.inputField);
    }
  }
}

TEST(TripChangeWrite, AnEmptiedOvernightTextClearsItsAmountAndRate) {
  Change t;
  newAllowanceRate(t);
  const std::string before = tripFixture("REIS1991.DAT");
  std::vector<Step> wipe(37, key::Del);
  EXPECT_FALSE(t.run(changeTrip4("50124", wipe, {"138"}, {key::Enter, "x"})));
  const TripRecord r = tripRecordOf(recordBytes(t.rig.readFile("REIS1991.DAT"), 4));
  EXPECT_EQ(r.costLines[0].costText, std::string(37, ' '));
  EXPECT_EQ(r.costLines[0].costAmount, std::string(7, ' '));
  EXPECT_EQ(r.costLines[0].costVatRate, "0    ");
  EXPECT_EQ(r.costLines[1].costText.substr(0, 12), "Messekatalog");
}

TEST(TripChangeWrite, EscOrAFailedWriteLeavesTheFile) {
  struct Case {
    const char* name;
    std::vector<Step> end;
    bool failWrite;
  };
  const Case cases[] = {
      {"ESC in a field", {key::Esc}, false},
      {"N, then ESC", {"n", key::Esc}, false},
      {"ESC at the warning", {key::Enter, key::Esc}, false},
      {"the write fails and the user gives up", {key::Enter, "x", key::Esc}, true},
  };
  for (const Case& c : cases) {
    Change t;
    newAllowanceRate(t);
    if (c.failWrite) platform::failNextDiskStep(platform::DiskStep::write, std::errc::no_space_on_device);
    t.run(changeTrip4("50200", {}, {"150"}, c.end));
    EXPECT_EQ(t.rig.readFile("REIS1991.DAT"), tripFixture("REIS1991.DAT")) << c.name;
    EXPECT_FALSE(t.rig.exists("STAMM4.DAT")) << c.name;
  }
}

TEST(TripChangeWrite, AChangedLastTripIsCountedOnceOnTheKmCounters) {
  // Nine trips: trip 9 (24.-28.06.91, 50878 to 51920 km) is the last.
  Change t(tripFixture("REIS1991.DAT").substr(0, TripRecord::Size * 9));
  MasterData& m = t.rig.app.master;
  m[item::takeoverKm] = "40000";
  m.km.businessKmCurrent = 5000;
  m.km.privateKmCurrent = 6920;  // 40000 + 5000 + 6920 = 51920
  EXPECT_FALSE(t.run({key::F5,    key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, key::Del,   "52000",
                      key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, key::Enter,
                      key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, "x"}));
  EXPECT_EQ(tripRecordOf(recordBytes(t.rig.readFile("REIS1991.DAT"), 9)).kmDriven.substr(0, 4), "1122");
  EXPECT_EQ(m.km.businessKmCurrent, 5000 - 1042 + 1122);
  EXPECT_EQ(40000 + m.km.businessKmCurrent + m.km.privateKmCurrent, 52000);
  EXPECT_EQ(m.lastReturnDate, "28.06.91");
  EXPECT_TRUE(t.rig.exists("STAMM4.DAT"));
}

// Keys enough to take a changed trip from the field after them through the
// remaining fields, the confirmation (ENTER counts as yes) and the warning;
// those left over fall on the browsing, which ignores ENTER.
std::vector<Step> thenStore(std::vector<Step> keys) {
  for (int i = 0; i < 30; ++i) keys.push_back(key::Enter);
  return keys;
}

// The last trip (28.06.91, 16.00 to 21.00, one day) with a new return time.
std::vector<Step> newReturnTime(const char* time, std::vector<Step> answers) {
  std::vector<Step> keys = {key::F5, key::Enter, key::Enter, key::Enter, key::Del, time, key::Enter};
  for (const Step& k : answers) keys.push_back(k);
  return keys;
}

TEST(TripChangeQuestions, AOneDayTripAsksTheQuestionsOfTripEntry) {
  struct Case {
    const char* to;
    bool questioned;     // the short-trip question
    std::string answer;  // to the one-day question
    bool multiDayFlag;
  };
  const Case cases[] = {{"1900", true, "m", true}, {"2200", false, key::Enter, false}};
  for (const Case& c : cases) {
    Change t;
    MasterData& m = t.rig.app.master;
    m[item::oneDayAmount(1)] = "0";
    m[item::multiDayAmount(1)] = "0";
    m[item::toHours(1)] = "5";  // up to 5 hours earn nothing
    EXPECT_FALSE(t.run(newReturnTime(c.to, {})));
    EXPECT_EQ(t.at(15, 17, 15) == "A C H T U N G !", c.questioned) << c.to;

    Change after;
    after.rig.app.master = m;
    std::vector<Step> answers;
    if (c.questioned) answers.push_back("j");
    answers.push_back(c.answer);
    EXPECT_FALSE(after.run(thenStore(newReturnTime(c.to, answers))));
    EXPECT_EQ(after.rig.app.multiDayFlag, c.multiDayFlag) << c.to;
    // No allowance is worked out again: the stored one is written back.
    const TripRecord r = tripRecordOf(recordBytes(after.rig.readFile("REIS1991.DAT"), 10));
    EXPECT_EQ(r.returnTime.substr(0, 2), std::string(c.to).substr(0, 2)) << c.to;
    EXPECT_EQ(r.allowance.substr(0, 2), "10") << c.to;
  }
}

TEST(TripChangeWrite, WithoutKmAccountingTheKmStayAsStored) {
  Change t;
  t.rig.app.kmAccountingOff = 1;
  MasterData& m = t.rig.app.master;
  m[item::kmAccounting] = "N";
  const KmCounters counters = m.km;
  EXPECT_FALSE(t.run(thenStore(newReturnTime("2200", {key::Enter}))));
  const std::string before = tripFixture("REIS1991.DAT");
  const std::string after = t.rig.readFile("REIS1991.DAT");
  expectOthersUntouched(before, after, 10);
  const TripRecord r = tripRecordOf(recordBytes(after, 10));
  EXPECT_EQ(r.kmStart + r.kmEnd + r.kmDriven, recordBytes(before, 10).substr(26, 18));
  EXPECT_EQ(m.km.businessKmCurrent, counters.businessKmCurrent);
  EXPECT_EQ(m.km.privateKmCurrent, counters.privateKmCurrent);
  EXPECT_EQ(m.lastReturnDate, "28.06.91");
  EXPECT_EQ(m.lastReturnTime, "22.00");
  EXPECT_TRUE(t.rig.exists("STAMM4.DAT"));
}

TEST(TripChangeWrite, EscOnTheLastTripLeavesFileAndMasterData) {
  std::vector<Step> toWarning = newReturnTime("2200", {key::Enter});
  for (int i = 0; i < 9; ++i) toWarning.push_back(key::Enter);  // the fields left, then yes
  Change warned;
  EXPECT_FALSE(warned.run(toWarning));
  EXPECT_EQ(warned.at(22, 3, 54), "Achtung ! Sie haben eine gespeicherte Reise geändert !");

  for (const std::vector<Step>& keys : {newReturnTime("2200", {key::Esc}), toWarning}) {
    Change t;
    const MasterData before = t.rig.app.master;
    std::vector<Step> thenEsc = keys;
    thenEsc.push_back(key::Esc);
    EXPECT_FALSE(t.run(thenEsc));
    EXPECT_EQ(t.rig.readFile("REIS1991.DAT"), tripFixture("REIS1991.DAT"));
    const MasterData& m = t.rig.app.master;
    EXPECT_EQ(m.km.businessKmCurrent, before.km.businessKmCurrent);
    EXPECT_EQ(m.km.privateKmCurrent, before.km.privateKmCurrent);
    EXPECT_EQ(m.lastReturnTime, before.lastReturnTime);
    EXPECT_FALSE(t.rig.exists("STAMM4.DAT"));
    EXPECT_EQ(t.at(5, 14, 8), "28.06.91");  // browsing again at the last trip
  }
}

// A record with letters in its departure date and km: shown as it is, but
// its damaged fields open empty, so that only checked values are written.
TEST(TripChangeWrite, DamagedFieldsAreNotWrittenBackUnchecked) {
  std::string trips = tripFixture("REIS1991.DAT").substr(0, TripRecord::Size * 3);
  trips.replace(TripRecord::Size + 0, 8, "3x.06.91");
  trips.replace(TripRecord::Size + 26, 6, "4x262 ");
  trips.replace(TripRecord::Size + 38, 6, "ab    ");
  Change t(trips);
  EXPECT_FALSE(t.run({key::F3}));
  EXPECT_EQ(t.at(5, 14, 8), "3x.06.91");
  EXPECT_EQ(t.at(5, 23, 10), std::string(10, ' '));  // no weekday for it
  EXPECT_EQ(t.at(7, 20, 6), "4x262 ");

  Change opened(trips);
  EXPECT_FALSE(opened.run({key::F3, key::F5}));
  EXPECT_EQ(opened.at(5, 14, 8), std::string(8, ' '));

  Change changed(trips);
  EXPECT_FALSE(changed.run(thenStore({key::F3, key::F5, "040691", key::Enter, key::Enter, key::Enter, key::Enter,
                                      key::Enter /* one day */, "49262", key::Enter})));
  const std::string after = changed.rig.readFile("REIS1991.DAT");
  expectOthersUntouched(trips, after, 2);
  TripRecord expected = tripRecordOf(recordBytes(tripFixture("REIS1991.DAT"), 2));
  expected.allowanceVatRate = changed.rig.app.master[item::allowanceInputTaxRate];
  EXPECT_EQ(recordBytes(after, 2), tripRecordBytes(expected));
}

// Cost lines 2..6 open with the code of their stored rate, as long as the
// master data still has that rate, and store the rate of the code.
TEST(TripChangeWrite, AStoredRateBecomesItsCodeAgain) {
  struct Case {
    const char* halfRate;  // master item 10 now; Messekatalog is stored with 7
    const char* code;      // in the field as it opens
    const char* stored;
  };
  const Case cases[] = {{"7", "2", "7    "}, {"7.5", "0", "0    "}};
  for (const Case& c : cases) {
    // Trip 4 up to the code of its cost line 2.
    const std::vector<Step> toCode = {key::F2,    key::F1,    key::F1,    key::F1,    key::F5,
                                      key::Enter, key::Enter, key::Enter, key::Enter, key::Enter,
                                      key::Enter, key::Enter, key::Enter, key::Enter, key::Enter,
                                      key::Enter, key::Enter, key::Enter, key::Enter};
    Change t;
    t.rig.app.master[item::vatRateHalf] = c.halfRate;
    EXPECT_FALSE(t.run(toCode));
    EXPECT_EQ(t.at(11, 71, 1), c.code) << c.halfRate;
    Change stored;
    stored.rig.app.master[item::vatRateHalf] = c.halfRate;
    EXPECT_FALSE(stored.run(thenStore(toCode)));
    const TripRecord r = tripRecordOf(recordBytes(stored.rig.readFile("REIS1991.DAT"), 4));
    EXPECT_EQ(r.costLines[1].costVatRate, c.stored) << c.halfRate;
    EXPECT_EQ(r.costLines[2].costVatRate, "14   ") << c.halfRate;  // Tanken, at the full rate still in force
  }
}

// Cursor up in the departure date goes round to the second additional
// text, as in trip entry; the allowance is reached from there only.
TEST(TripChangeQuestions, CursorUpFromTheDepartureDateGoesToTheSecondAdditionalText) {
  Change t;
  EXPECT_FALSE(t.run({key::F5, key::Up}));
  EXPECT_EQ(t.rig.attr(17, 18), t.rig.app.colours.inputField);
  EXPECT_EQ(t.rig.attr(19, 53), t.rig.app.colours.middleField);
}

}  // namespace
