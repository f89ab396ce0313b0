#include "trips/trip_entry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "master/master_test_support.h"
#include "platform/files.h"
#include "trips/trip_file.h"
#include "ui/prompts.h"
#include "util/cp437.h"

namespace {

// The master data of a user whose last trip came back on `lastReturn` at
// 17.00, working year `year`; completeMaster's car: odometer at 790.
MasterData masterOf(const char* lastReturn, const char* year) {
  MasterData m = completeMaster();
  m.lastReturnDate = lastReturn;
  m.lastReturnTime = "17.00";
  m[item::currentYear] = year;
  return m;
}

struct Entry {
  Rig rig;
  explicit Entry(MasterData m = masterOf("14.03.91", "1991")) { rig.app.master = std::move(m); }
  // Each run starts the screen afresh: a test gives all its keys at once.
  bool run(const std::vector<Step>& keys) {
    for (const Step& k : keys) rig.script({k});
    return rig.run(tripEntry);
  }
  std::string at(int row, int col, int length) const { return rig.text(row, col, length); }
  // 0: no notice window at all.
  bool showsNotice(int n) const {
    if (n == 0) return rig.row(24).find("berichtigen den Fehler") == std::string::npos;
    return rig.row(23).find(std::string(noticeText(n))) != std::string::npos;
  }
  TripRecord record(int n) const {
    const std::string bytes = rig.readFile("REIS1991.DAT");
    return tripRecordOf(
        std::string_view(bytes).substr(TripRecord::Size * static_cast<size_t>(n - 1), TripRecord::Size));
  }
};

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Keys of a one-day trip on the preset departure date, 08.00 to 18.00,
// 120 km, up to the confirmation.
const std::vector<Step> OneDayTrip = {
    key::Enter, "0800",     key::Enter, key::Enter, "1800", key::Enter, key::Enter,  // one-day question
    key::Enter, key::Enter, "120",      key::Enter, "Ulm",  key::Enter, "Kunde",    key::Enter,
    key::Enter,  // cost line 2 empty
    key::Enter,  // additional text 1 empty: the question
};

// ---------------------------------------------------------------- dates and presets

TEST(TripEntryDates, PresetsFollowTheLastTripAndTheWorkingYear) {
  struct Case {
    const char* lastReturn;
    const char* year;
    const char* departure;
    const char* weekday;
  };
  const Case cases[] = {
      {"14.03.91", "1991", "15.03.91", "Freitag   "},
      {"31.12.91", "1991", "31.12.91", "Dienstag  "},  // not into the next year
      {"14.03.", "1991", "15.03.91", "Freitag   "},    // an old date without its year
      {"14.03.26", "2026", "15.03.26", "Sonntag   "},
      {"31.12.26", "2026", "31.12.26", "Donnerstag"},
  };
  for (const Case& c : cases) {
    Entry e(masterOf(c.lastReturn, c.year));
    EXPECT_FALSE(e.run({}));
    EXPECT_EQ(e.at(5, 14, 8), c.departure) << c.lastReturn;
    EXPECT_EQ(e.at(5, 23, 10), c.weekday) << c.lastReturn;
    EXPECT_EQ(e.at(7, 20, 6), "790   ") << c.lastReturn;  // 500 + 234 + 56
  }
}

TEST(TripEntryDates, TheDepartureDateIsCompletedAndCheckedAgainstTheLastTrip) {
  struct Case {
    const char* lastReturn;
    const char* year;
    const char* typed;  // after DEL
    int notice;
    const char* after;  // the date on the form after the field was left
  };
  const Case cases[] = {
      {"14.03.91", "1991", "15", 0, "15.03.91"},  {"14.03.91", "1991", "2004", 0, "20.04.91"},
      {"14.03.91", "1991", "13", 25, "15.03.91"}, {"14.03.91", "1991", "150392", 14, "14.03.91"},
      {"14.03.26", "2026", "13", 25, "15.03.26"}, {"14.03.26", "2026", "150327", 14, "14.03.26"},
      {"14.03.26", "2026", "16", 0, "16.03.26"},
  };
  for (const Case& c : cases) {
    Entry e(masterOf(c.lastReturn, c.year));
    EXPECT_FALSE(e.run({key::Del, c.typed, key::Enter}));
    EXPECT_TRUE(e.showsNotice(c.notice)) << c.typed;
    EXPECT_EQ(e.at(5, 14, 8), c.after) << c.typed;
  }
}

TEST(TripEntryDates, OnTheDayOfTheLastReturnTheTimeMustBeLater) {
  {
    Entry e;
    EXPECT_FALSE(e.run({key::Del, "14", key::Enter, "1700", key::Enter}));
    EXPECT_TRUE(e.showsNotice(15));
  }
  {
    Entry e;  // empty: notice 7, and the time of the last return is offered
    EXPECT_FALSE(e.run({key::Del, "14", key::Enter, key::Enter, key::Enter}));
    EXPECT_FALSE(e.showsNotice(7));
    EXPECT_EQ(e.at(5, 39, 5), "17.00");
  }
  {
    Entry e;  // on a later day an empty time stays empty
    EXPECT_FALSE(e.run({key::Enter, key::Enter}));
    EXPECT_TRUE(e.showsNotice(7));
    Entry after;
    EXPECT_FALSE(after.run({key::Enter, key::Enter, key::Enter}));
    EXPECT_EQ(after.at(5, 39, 5), "     ");
  }
  {
    Entry e;
    EXPECT_FALSE(e.run({key::Del, "14", key::Enter, "1701", key::Enter}));
    EXPECT_FALSE(e.showsNotice(15));
    EXPECT_EQ(e.at(6, 14, 8), "14.03.91");  // the return date starts from the departure
  }
}

TEST(TripEntryDates, AReturnBeforeTheDepartureBecomesTheDepartureDate) {
  const std::vector<Step> keys = {key::Enter, "0800", key::Enter, key::Del, "14", key::Enter};
  Entry e;
  EXPECT_FALSE(e.run(keys));
  EXPECT_TRUE(e.showsNotice(1));
  Entry after;
  EXPECT_FALSE(after.run(keys + std::vector<Step>{key::Enter}));
  EXPECT_EQ(after.at(6, 14, 8), "15.03.91");
  EXPECT_EQ(after.at(6, 23, 10), "Freitag   ");
}

// ---------------------------------------------------------------- times

TEST(TripEntryTimes, OneDayTripsMustEndAfterTheyBegan) {
  struct Case {
    const char *from, *to;
    int notice;
  };
  const Case cases[] = {{"0800", "0800", 6}, {"0900", "0800", 5}, {"0800", "", 7}};
  for (const Case& c : cases) {
    const std::vector<Step> keys = {key::Enter, c.from, key::Enter, key::Enter, c.to, key::Enter};
    Entry e;
    EXPECT_FALSE(e.run(keys));
    EXPECT_TRUE(e.showsNotice(c.notice)) << c.from << "-" << c.to;
    Entry after;
    EXPECT_FALSE(after.run(keys + std::vector<Step>{key::Enter}));
    EXPECT_EQ(after.at(6, 39, 5), "     ") << c.from << "-" << c.to;  // emptied for the next try
  }
}

TEST(TripEntryTimes, AShortTripIsQuestionedAndTheOneDayQuestionFollows) {
  MasterData m = masterOf("14.03.91", "1991");
  m[item::oneDayAmount(1)] = "0";
  m[item::multiDayAmount(1)] = "0";
  m[item::toHours(1)] = "5";  // up to 5 hours earn nothing
  struct Case {
    const char* to;
    bool questioned;
  };
  for (const Case c : {Case{"1300", true}, Case{"1301", false}}) {
    const std::vector<Step> keys = {key::Enter, "0800", key::Enter, key::Enter, c.to, key::Enter};
    Entry e(m);
    EXPECT_FALSE(e.run(keys));
    EXPECT_EQ(e.at(15, 17, 15) == "A C H T U N G !", c.questioned) << c.to;
    Entry after(m);
    EXPECT_FALSE(after.run(c.questioned ? keys + std::vector<Step>{"j"} : keys));
    EXPECT_EQ(after.at(22, 5, 41), "Sie haben eine EINTÄGIGE Reise eingegeben") << c.to;
    EXPECT_EQ(after.at(24, 60, 16), "Bitte wählen ...");
  }
}

TEST(TripEntryTimes, TheOneDayQuestionSetsTheProgramWideFlag) {
  Entry e;
  EXPECT_FALSE(e.run({key::Enter, "0800", key::Enter, key::Enter, "1800", key::Enter, "x", "m"}));
  EXPECT_TRUE(e.rig.app.multiDayFlag);
  EXPECT_EQ(e.at(22, 3, 5), " INS ");  // the key help is back
}

// ---------------------------------------------------------------- km

const std::vector<Step> ToKmStart = {key::Enter, "0800", key::Enter, key::Enter, "1800", key::Enter, key::Enter};

TEST(TripEntryKm, AKmStartBelowTheOdometerIsRefusedAndReplaced) {
  const std::vector<Step> keys = ToKmStart + std::vector<Step>{key::Del, "780", key::Enter};
  Entry e;
  EXPECT_FALSE(e.run(keys));
  EXPECT_TRUE(e.showsNotice(12));
  Entry after;
  EXPECT_FALSE(after.run(keys + std::vector<Step>{key::Enter}));  // and back through the one-day question
  EXPECT_EQ(after.at(22, 5, 14), "Sie haben eine");
  EXPECT_EQ(after.at(7, 20, 6), "790   ");
}

TEST(TripEntryKm, KmEndAndKmDrivenFollowEachOther) {
  struct Case {
    const char* end;
    const char* driven;  // none: left as the km end made it
    const char *shownEnd, *shownDriven;
    int notice;
  };
  const Case cases[] = {
      {"", "120", "910   ", "120   ", 0},   {"900", nullptr, "900   ", "110   ", 0},
      {"900", "", "790   ", "0     ", 0},    // an emptied km driven wins as well
      {"900", "50", "840   ", "50    ", 0},  // km driven wins
      {"700", nullptr, "", "", 2},
  };
  for (const Case& c : cases) {
    Entry e;
    const std::vector<Step> driven =
        c.driven ? std::vector<Step>{key::Del, c.driven, key::Enter} : std::vector<Step>{key::Enter};
    EXPECT_FALSE(e.run(ToKmStart + std::vector<Step>{key::Enter, c.end, key::Enter} +
                       (c.notice ? std::vector<Step>{} : driven)));
    EXPECT_TRUE(e.showsNotice(c.notice)) << c.end;
    if (c.notice) continue;
    EXPECT_EQ(e.at(7, 39, 6), c.shownEnd) << c.end;
    EXPECT_EQ(e.at(7, 64, 6), c.shownDriven) << c.end;
  }
}

// The record keeps six digits of km: a km end past 999999 cannot be stored
// and the km driven are typed again, with a beep.
TEST(TripEntryKm, AKmEndPastSixDigitsIsRefused) {
  Entry e;
  EXPECT_FALSE(e.run(ToKmStart + std::vector<Step>{key::Del, "999000", key::Enter, key::Enter, "1500", key::Enter}));
  EXPECT_EQ(std::count(e.rig.machine.sounds.begin(), e.rig.machine.sounds.end(), "beep"), 1);
  EXPECT_EQ(e.rig.attr(7, 64), e.rig.app.colours.inputField);  // km driven edited again
  Entry fits;
  EXPECT_FALSE(fits.run(ToKmStart + std::vector<Step>{key::Del, "999000", key::Enter, key::Enter, "999", key::Enter}));
  EXPECT_EQ(fits.at(7, 39, 6), "999999");
  EXPECT_EQ(std::count(fits.rig.machine.sounds.begin(), fits.rig.machine.sounds.end(), "beep"), 0);
}

TEST(TripEntryKm, ThePrivateShareOfTheYear) {
  MasterData m = masterOf("14.03.91", "1991");
  m.km = {0, 0, 200, 100};  // takeover 500: the odometer stands at 800
  Entry e(m);
  EXPECT_FALSE(e.run(ToKmStart + std::vector<Step>{key::Del, "850", key::Enter, key::Enter, "120", key::Enter}));
  EXPECT_EQ(e.at(19, 30, 41), "     GESAMT-KM    davon PRIVAT-KM-Anteil ");
  EXPECT_EQ(e.at(20, 35, 6), "   470");
  EXPECT_EQ(e.at(20, 52, 6), "   150");
  EXPECT_EQ(e.at(20, 63, 5), " 31.9");
  EXPECT_EQ(e.rig.attr(20, 63), e.rig.app.colours.hintWindow);
}

TEST(TripEntryKm, WithoutKmAccountingTheRowIsMissingAndSkipped) {
  MasterData m = masterOf("14.03.91", "1991");
  m[item::kmAccounting] = "N";
  Entry e(m);
  e.rig.app.kmAccountingOff = 1;
  EXPECT_FALSE(e.run({key::Enter, "0800", key::Enter, key::Enter, "1800", key::Enter, key::Enter, "Ulm"}));
  EXPECT_EQ(e.at(7, 2, 78), std::string(78, ' '));
  EXPECT_EQ(e.at(8, 18, 3), "Ulm");
}

// ---------------------------------------------------------------- cost lines

const std::vector<Step> ToCostLine2 = {key::Enter, "0800",     key::Enter, key::Enter, "1800",
                                       key::Enter, key::Enter, key::Enter, key::Enter, "120",
                                       key::Enter, "Ulm",      key::Enter, "Kunde",    key::Enter};

TEST(TripEntryCosts, AnEmptyTextSkipsTheRemainingLines) {
  Entry e;
  EXPECT_FALSE(e.run(ToCostLine2 +
                     std::vector<Step>{"Parken", key::Enter, "4", key::Enter, "1", key::Enter, key::Enter, "Notiz"}));
  EXPECT_EQ(e.at(11, 61, 7), "   4.00");
  EXPECT_EQ(e.at(11, 73, 7), "14.00 %");
  EXPECT_EQ(e.at(12, 18, 6), "      ");
  EXPECT_EQ(e.at(16, 18, 5), "Notiz");
}

TEST(TripEntryCosts, TenThousandIsRefusedOnTheLinesAfterTheFirst) {
  Entry e;
  // Refused without a notice: the DEL and the 99 go into the amount again.
  EXPECT_FALSE(e.run(ToCostLine2 + std::vector<Step>{"Hotel", key::Enter, "10000", key::Enter, key::Del, "99",
                                                     key::Enter, "2", key::Enter}));
  EXPECT_EQ(e.at(11, 61, 7), "  99.00");
  EXPECT_EQ(e.at(11, 73, 7), " 7.00 %");
}

TEST(TripEntryCosts, AThreeDayTripGetsItsOvernightLine) {
  const std::vector<Step> keys = {key::Enter, "0800",     key::Enter, key::Del,   "17",  key::Enter,
                                  "1800",     key::Enter, key::Enter, key::Enter, "120", key::Enter,
                                  "Ulm",      key::Enter, "Messe",    key::Enter};
  Entry e;
  EXPECT_FALSE(e.run(keys));
  EXPECT_EQ(e.at(10, 4, 14), "Übernachtung ░");
  EXPECT_EQ(e.at(10, 18, 23), "Übernachtungs-Pauschale");
  // ENTER takes the flat amount and goes on with cost line 2.
  Entry after;
  EXPECT_FALSE(after.run(keys + std::vector<Step>{key::Enter, "Maut"}));
  EXPECT_EQ(after.at(10, 61, 7), "  78.00");  // 2 x 39
  EXPECT_EQ(after.at(10, 71, 1), "3");
  EXPECT_EQ(after.at(11, 18, 4), "Maut");
  // On a one-day trip the row stays empty.
  Entry one;
  EXPECT_FALSE(one.run(ToCostLine2));
  EXPECT_EQ(one.at(10, 4, 75), std::string(75, ' '));
}

TEST(TripEntryCosts, ATenThousandOvernightAmountIsAccepted) {
  Entry e;
  EXPECT_FALSE(e.run({key::Enter, "0800",     key::Enter, key::Del,   "16",       key::Enter, "1800",     key::Enter,
                      key::Enter, key::Enter, "120",      key::Enter, "Ulm",      key::Enter, "Messe",    key::Enter,
                      key::Del,   "Hotel",    key::Enter, "10000",    key::Enter, "1",        key::Enter, "Maut"}));
  EXPECT_EQ(e.at(10, 61, 7), "%10000.");  // too wide for its picture: marked, and cut to the field
  EXPECT_EQ(e.at(10, 68, 1), "░");
  EXPECT_EQ(e.at(11, 18, 4), "Maut");
}

// ---------------------------------------------------------------- storing

TEST(TripEntryStore, AConfirmedTripIsStoredAndTheNextBeginsOnAFreshForm) {
  Entry e;
  EXPECT_FALSE(e.run(OneDayTrip + std::vector<Step>{"j", "n"}));  // the higher allowance is declined
  ASSERT_TRUE(e.rig.exists("REIS1991.DAT"));
  const TripRecord r = e.record(1);
  EXPECT_EQ(r.departureDate, "15.03.91");
  EXPECT_EQ(r.returnTime, "18.00");
  EXPECT_EQ(r.kmEnd, "910   ");
  EXPECT_EQ(r.allowance, "10     ");
  EXPECT_EQ(e.rig.app.master.lastReturnDate, "15.03.91");
  EXPECT_NE(e.rig.readFile("STAMM4.DAT").find("\"15.03.91\""), std::string::npos);
  // The next trip: the day after, from the new odometer reading.
  EXPECT_EQ(e.at(5, 14, 8), "16.03.91");
  EXPECT_EQ(e.at(7, 20, 6), "910   ");
  EXPECT_EQ(e.at(8, 18, 3), "   ");
  EXPECT_EQ(e.at(19, 1, 80), std::string(80, ' '));
}

TEST(TripEntryStore, NAtTheQuestionKeepsEverythingAndEscLeavesWithoutStoring) {
  Entry e;
  EXPECT_TRUE(e.run(OneDayTrip + std::vector<Step>{"n", key::Esc}));
  EXPECT_FALSE(e.rig.exists("REIS1991.DAT"));
  EXPECT_EQ(e.at(8, 18, 3), "Ulm");
}

TEST(TripEntryStore, ATripFileThatCannotBeWrittenKeepsTheTripOnTheForm) {
  Entry e;
  e.rig.writeFile("STAMM4.DAT", "old");
  platform::failNextDiskStep(platform::DiskStep::write, std::errc::no_space_on_device);
  // The prompt, ESC gives up: the form is back with the trip on it.
  EXPECT_FALSE(e.run(OneDayTrip + std::vector<Step>{"j", "n", key::Esc}));
  platform::clearDiskFaults();
  EXPECT_EQ(e.at(22, 3, 5), " INS ");
  EXPECT_EQ(e.at(8, 18, 3), "Ulm");
  EXPECT_EQ(e.at(7, 39, 6), "910   ");
  EXPECT_EQ(e.rig.readFile("STAMM4.DAT"), "old");
  EXPECT_EQ(e.rig.app.master.lastReturnDate, "14.03.91");
  EXPECT_TRUE(!e.rig.exists("REIS1991.DAT") || e.rig.readFile("REIS1991.DAT").empty());
  Entry prompt;
  platform::failNextDiskStep(platform::DiskStep::write, std::errc::no_space_on_device);
  EXPECT_FALSE(prompt.run(OneDayTrip + std::vector<Step>{"j", "n"}));
  platform::clearDiskFaults();
  EXPECT_NE(prompt.rig.row(22).find("REIS1991.DAT"), std::string::npos);
}

TEST(TripEntryStore, ARetriedTripFileWriteStoresTheTripOnce) {
  Entry e;
  e.rig.writeFile("STAMM4.DAT", "old");
  platform::failNextDiskStep(platform::DiskStep::write, std::errc::no_space_on_device);
  EXPECT_FALSE(e.run(OneDayTrip + std::vector<Step>{"j", "n", key::Enter}));
  EXPECT_EQ(e.rig.readFile("REIS1991.DAT").size(), TripRecord::Size);
  EXPECT_NE(e.rig.readFile("STAMM4.DAT"), "old");
  EXPECT_EQ(e.at(5, 14, 8), "16.03.91");
  platform::clearDiskFaults();
}

// ---------------------------------------------------------------- the last pass

TEST(TripEntryLastPass, AFieldChangedOnTheWayUpIsCheckedBeforeTheQuestion) {
  // Back up from km start to the return time, an earlier time, and up round
  // the form past the departure date to additional text 2, then ENTER.
  const std::vector<Step> keys =
      ToKmStart + std::vector<Step>{key::Up, key::Del, "0700", key::Up, key::Up, key::Up, key::Up, key::Enter};
  Entry e;
  EXPECT_FALSE(e.run(keys));
  EXPECT_TRUE(e.showsNotice(5));
  Entry after;
  EXPECT_FALSE(after.run(keys + std::vector<Step>{key::Enter, "19"}));  // the return time is open again
  EXPECT_EQ(after.at(6, 39, 3), "19.");
}

TEST(TripEntryLastPass, AStoredTripCarriesTheAllowanceOfItsFinalTimes) {
  Entry before;
  EXPECT_FALSE(before.run(OneDayTrip));  // 08.00 to 18.00: 10 DM
  EXPECT_EQ(before.at(20, 3, 17), "  DM      10.00  ");
  // N; down to the return time, 13.00, up to the departure date and round
  // to additional text 2; the dates stayed, so no one-day question.
  const std::vector<Step> keys =
      OneDayTrip + std::vector<Step>{"n",     key::Down, key::Down, key::Down, key::Del,  "1300",
                                     key::Up, key::Up,   key::Up,   key::Up,   key::Enter};
  Entry e;
  EXPECT_FALSE(e.run(keys));
  EXPECT_EQ(e.at(23, 20, 39), "Sind alle Reise-Angaben richtig (J/N) ?");
  EXPECT_EQ(e.at(20, 3, 17), "  DM       5.00  ");  // 5 hours: row 1
  Entry stored;
  EXPECT_FALSE(stored.run(keys + std::vector<Step>{"j", "n"}));
  EXPECT_EQ(stored.record(1).returnTime, "13.00");
  EXPECT_EQ(stored.record(1).allowance, "5      ");
}

TEST(TripEntryLastPass, AnEmptiedRouteIsReopenedWithItsNotice) {
  // N; down to the route, empty it, then up (through the one-day question
  // at the km end) to the departure date and round to additional text 2.
  // Leaving the return time asks the one-day question on the way down too.
  const std::vector<Step> keys =
      OneDayTrip + std::vector<Step>{"n",       key::Down, key::Down, key::Down, key::Down, key::Enter, key::Down,
                                     key::Down, key::Down, key::Del,  key::Up,   key::Up,   key::Up,    key::Enter,
                                     key::Up,   key::Up,   key::Up,   key::Up,   key::Up,   key::Enter};
  Entry e;
  EXPECT_FALSE(e.run(keys));
  EXPECT_TRUE(e.showsNotice(26));
  Entry after;
  EXPECT_FALSE(after.run(keys + std::vector<Step>{key::Enter, "Ulm"}));
  EXPECT_EQ(after.at(8, 18, 3), "Ulm");
}

}  // namespace
