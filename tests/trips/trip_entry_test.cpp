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
    return rig.run(TripEntry);
  }
  std::string at(int row, int col, int length) const { return rig.text(row, col, length); }
  // none: no notice window at all.
  bool showsNotice(Notice n) const {
    if (n == Notice::none) return rig.row(24).find("berichtigen den Fehler") == std::string::npos;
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
    Notice notice;
    const char* after;  // the date on the form after the field was left
  };
  const Case cases[] = {
      {"14.03.91", "1991", "15", Notice::none, "15.03.91"},
      {"14.03.91", "1991", "2004", Notice::none, "20.04.91"},
      {"14.03.91", "1991", "13", Notice::dateBeforeLastTrip, "15.03.91"},
      {"14.03.91", "1991", "150392", Notice::wrongYear, "14.03.91"},
      {"14.03.26", "2026", "13", Notice::dateBeforeLastTrip, "15.03.26"},
      {"14.03.26", "2026", "150327", Notice::wrongYear, "14.03.26"},
      {"14.03.26", "2026", "16", Notice::none, "16.03.26"},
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
    EXPECT_TRUE(e.showsNotice(Notice::timeBeforeLastReturn));
  }
  {
    Entry e;  // empty: notice 7, and the time of the last return is offered
    EXPECT_FALSE(e.run({key::Del, "14", key::Enter, key::Enter, key::Enter}));
    EXPECT_FALSE(e.showsNotice(Notice::timeMissing));
    EXPECT_EQ(e.at(5, 39, 5), "17.00");
  }
  {
    Entry e;  // on a later day an empty time stays empty
    EXPECT_FALSE(e.run({key::Enter, key::Enter}));
    EXPECT_TRUE(e.showsNotice(Notice::timeMissing));
    Entry after;
    EXPECT_FALSE(after.run({key::Enter, key::Enter, key::Enter}));
    EXPECT_EQ(after.at(5, 39, 5), "     ");
  }
  {
    Entry e;
    EXPECT_FALSE(e.run({key::Del, "14", key::Enter, "1701", key::Enter}));
    EXPECT_FALSE(e.showsNotice(Notice::timeBeforeLastReturn));
    EXPECT_EQ(e.at(6, 14, 8), "14.03.91");  // the return date starts from the departure
  }
}

TEST(TripEntryDates, AReturnBeforeTheDepartureBecomesTheDepartureDate) {
  const std::vector<Step> keys = {key::Enter, "0800", key::Enter, key::Del, "14", key::Enter};
  Entry e;
  EXPECT_FALSE(e.run(keys));
  EXPECT_TRUE(e.showsNotice(Notice::returnBeforeDepartureDay));
  Entry after;
  EXPECT_FALSE(after.run(keys + std::vector<Step>{key::Enter}));
  EXPECT_EQ(after.at(6, 14, 8), "15.03.91");
  EXPECT_EQ(after.at(6, 23, 10), "Freitag   ");
}

// A date or time the calendar does not have is refused when its field is
// left, whatever order its digits were typed in: notice 17 for a month,
// notice 32 for a time, a beep for any other date; the field is edited again.
TEST(TripEntryDates, DatesAndTimesThatCannotBeAreRefused) {
  using K = std::vector<Step>;
  const K toMonth = {key::Home, key::Right, key::Right, key::Right};  // the month's first digit
  struct Case {
    const char* what;
    K keys;
    int row, col;   // the field
    Notice notice;  // none: a beep
  };
  const K departureDate = {key::Del}, departureTime = {key::Enter, key::Del};
  const K returnDate = {key::Enter, "0800", key::Enter, key::Del},
          returnTime = {key::Enter, "0800", key::Enter, key::Enter, key::Del};
  const Case cases[] = {
      {"31.06.91", departureDate + K{"310691"}, 5, 14, Notice::none},
      {"29.02.91", departureDate + K{"290291"}, 5, 14, Notice::none},
      {"39.01.91", departureDate + K{"090191", key::Home, "3"}, 5, 14, Notice::none},
      {"01.19.91", departureDate + K{"010991"} + toMonth + K{"1"}, 5, 14, Notice::noSuchMonth},
      {"01.00.91", departureDate + K{"011091"} + toMonth + K{"0"}, 5, 14, Notice::noSuchMonth},
      {"01.13.91", departureDate + K{"010391"} + toMonth + K{"1"}, 5, 14, Notice::noSuchMonth},
      {"return 31.06.91", returnDate + K{"310691"}, 6, 14, Notice::none},
      {"return 16.19.91", returnDate + K{"160391"} + toMonth + K{"1"}, 6, 14, Notice::noSuchMonth},
      {"24.01", departureTime + K{"1401", key::Home, "2"}, 5, 39, Notice::hoursOutsideTheDay},
      {"24.50", departureTime + K{"2400"} + toMonth + K{"5"}, 5, 39, Notice::hoursOutsideTheDay},
      {"24.1 completed to 24.10", departureTime + K{"241"}, 5, 39, Notice::hoursOutsideTheDay},
      {"return 24.50", returnTime + K{"2400"} + toMonth + K{"5"}, 6, 39, Notice::hoursOutsideTheDay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Entry e;
    EXPECT_FALSE(e.run(c.keys + K{key::Enter}));
    const auto beeps = std::count(e.rig.machine.sounds.begin(), e.rig.machine.sounds.end(), "beep");
    if (c.notice != Notice::none) {
      EXPECT_TRUE(e.showsNotice(c.notice));
      EXPECT_EQ(beeps, 0);
    } else {
      EXPECT_TRUE(e.showsNotice(Notice::none));
      EXPECT_EQ(beeps, 1);
    }
    Entry after;  // the notice's key taken: the same field again
    EXPECT_FALSE(after.run(c.keys + K{key::Enter, "x"}));
    EXPECT_EQ(after.rig.attr(c.row, c.col), after.rig.app.colours.inputField);
  }
  // A leap day in a leap year is a date like any other.
  Entry leap(masterOf("14.02.92", "1992"));
  EXPECT_FALSE(leap.run({key::Del, "290292", key::Enter}));
  EXPECT_TRUE(leap.showsNotice(Notice::none));
  EXPECT_EQ(leap.rig.attr(5, 39), leap.rig.app.colours.inputField);  // on to the departure time
}

// ---------------------------------------------------------------- times

TEST(TripEntryTimes, OneDayTripsMustEndAfterTheyBegan) {
  struct Case {
    const char *from, *to;
    Notice notice;
  };
  const Case cases[] = {{"0800", "0800", Notice::returnAtDeparture},
                        {"0900", "0800", Notice::returnBeforeDeparture},
                        {"0800", "", Notice::timeMissing}};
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
  EXPECT_TRUE(e.showsNotice(Notice::kmStartBelowLastEnd));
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
    Notice notice;
  };
  const Case cases[] = {
      {"", "120", "910   ", "120   ", Notice::none},   {"900", nullptr, "900   ", "110   ", Notice::none},
      {"900", "", "790   ", "0     ", Notice::none},    // an emptied km driven wins as well
      {"900", "50", "840   ", "50    ", Notice::none},  // km driven wins
      {"700", nullptr, "", "", Notice::negativeKm},
  };
  for (const Case& c : cases) {
    Entry e;
    const std::vector<Step> driven =
        c.driven ? std::vector<Step>{key::Del, c.driven, key::Enter} : std::vector<Step>{key::Enter};
    EXPECT_FALSE(e.run(ToKmStart + std::vector<Step>{key::Enter, c.end, key::Enter} +
                       (c.notice != Notice::none ? std::vector<Step>{} : driven)));
    EXPECT_TRUE(e.showsNotice(c.notice)) << c.end;
    if (c.notice != Notice::none) continue;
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

TEST(TripEntryCosts, ATenThousandOvernightAmountIsAcceptedAndShownWhole) {
  const std::vector<Step> keys = {key::Enter, "0800",     key::Enter, key::Del,   "16",       key::Enter,
                                  "1800",     key::Enter, key::Enter, key::Enter, "120",      key::Enter,
                                  "Ulm",      key::Enter, "Messe",    key::Enter, key::Del,   "Hotel",
                                  key::Enter, "10000",    key::Enter, "1",        key::Enter, "Maut"};
  {
    Entry e;
    EXPECT_FALSE(e.run(keys));
    // Too wide for its picture: whole, with its mark, over the separators.
    EXPECT_EQ(e.at(10, 61, 9), "%10000.00");
    EXPECT_EQ(e.at(11, 18, 4), "Maut");
  }
  {
    Entry e;  // a narrower amount afterwards leaves nothing of the wide one
    EXPECT_FALSE(e.run(keys + std::vector<Step>{key::Up, key::Up, key::Del, "100", key::Enter}));
    EXPECT_EQ(e.at(10, 55, 18), "░ DM ░ 100.00░ ░1░");
  }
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

// Master data a trip behind the trip file (its save lost) are caught up when
// trip entry opens: the next trip starts where the stored one ended.
TEST(TripEntryStore, MasterDataBehindTheTripFileAreCaughtUpFirst) {
  const auto storedFile = [] {
    Entry e;
    EXPECT_FALSE(e.run(OneDayTrip + std::vector<Step>{"j", "n"}));
    return std::pair{e.rig.readFile("REIS1991.DAT"), e.rig.app.master};
  };
  auto [trips, after] = storedFile();
  Entry e;  // the master data as before that trip
  e.rig.writeFile("REIS1991.DAT", trips);
  EXPECT_FALSE(e.run({}));
  EXPECT_EQ(e.at(23, 3, 67), "Die letzte Reise vom 15.03.91 ist jetzt in den Stammdaten verbucht.");
  EXPECT_EQ(e.rig.app.master.km.businessKmCurrent, after.km.businessKmCurrent);
  EXPECT_EQ(e.rig.app.master.km.privateKmCurrent, after.km.privateKmCurrent);
  EXPECT_EQ(e.rig.readFile("STAMM4.DAT"), masterDataFileText(after));
  Entry next;
  next.rig.writeFile("REIS1991.DAT", trips);
  EXPECT_FALSE(next.run({"x"}));
  EXPECT_EQ(next.at(5, 14, 8), "16.03.91");
  EXPECT_EQ(next.at(7, 20, 6), "910   ");
}

// ---------------------------------------------------------------- the last pass

TEST(TripEntryLastPass, AFieldChangedOnTheWayUpIsCheckedBeforeTheQuestion) {
  // Back up from km start to the return time, an earlier time, and up round
  // the form past the departure date to additional text 2, then ENTER.
  const std::vector<Step> keys =
      ToKmStart + std::vector<Step>{key::Up, key::Del, "0700", key::Up, key::Up, key::Up, key::Up, key::Enter};
  Entry e;
  EXPECT_FALSE(e.run(keys));
  EXPECT_TRUE(e.showsNotice(Notice::returnBeforeDeparture));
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
  EXPECT_TRUE(e.showsNotice(Notice::routeMissing));
  Entry after;
  EXPECT_FALSE(after.run(keys + std::vector<Step>{key::Enter, "Ulm"}));
  EXPECT_EQ(after.at(8, 18, 3), "Ulm");
}

// Back from the question to the return time, a new one typed, and up round
// the form to additional text 2: the return time is left before its checks,
// so only the last pass sees it.
std::vector<Step> newReturnTimeOnTheWayUp(const char* time) {
  return {"n", key::Down, key::Down, key::Down, key::Del, time, key::Up, key::Up, key::Up, key::Up, key::Enter};
}

// The same for the return date.
std::vector<Step> newReturnDateOnTheWayUp(const char* day) {
  return {"n", key::Down, key::Down, key::Del, day, key::Up, key::Up, key::Up, key::Enter};
}

// A one-day trip to "Stadt" marked as an errand (F7), 10.00 to `back`.
std::vector<Step> errandTrip(const char* back) {
  return {key::Enter, "1000",     key::Enter, key::Enter, back,       key::Enter, key::Enter, key::Enter, key::Enter,
          "20",       key::Enter, "Stadt",    key::F7,    key::Enter, "Kunde",    key::Enter, key::Enter, key::Enter};
}

// An errand earns its amount (5 DM) from its minimum hours on, else
// nothing; never the table's amount, never the offer of a higher one. The
// decision holds when the last pass looks at the trip again, also once the
// marker is off the route, and follows the times when they were changed.
TEST(TripEntryErrand, AnErrandIsPaidByItsDurationOnEveryPass) {
  struct Case {
    const char* minHours;
    const char* back;
    const char* changedTo;  // the return time changed on the way up, or nullptr
    const char* allowance;  // as stored
  };
  const Case cases[] = {
      {"6", "1530", nullptr, "0      "}, {"5.30", "1530", nullptr, "5      "}, {"5", "1530", nullptr, "5      "},
      {"6", "1530", "1630", "5      "},  {"6", "1700", "1530", "0      "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minHours << " " << c.back << " " << (c.changedTo ? c.changedTo : ""));
    MasterData m = masterOf("14.03.91", "1991");
    m[item::dienstgangMinHours] = c.minHours;
    std::vector<Step> keys = errandTrip(c.back);
    if (c.changedTo) keys = keys + newReturnTimeOnTheWayUp(c.changedTo);
    Entry e(m);
    EXPECT_FALSE(e.run(keys));
    const bool paid = std::string(c.allowance) != "0      ";
    // At the question: the amount alone, in the hint colour; no durations.
    EXPECT_EQ(e.at(20, 3, 17), paid ? "  DM       5.00  " : "  DM       0.00  ");
    EXPECT_EQ(e.rig.attr(19, 3), e.rig.app.colours.hintWindow);
    EXPECT_EQ(e.at(5, 47, 33), std::string(33, ' '));
    EXPECT_EQ(e.at(6, 47, 33), std::string(33, ' '));
    Entry stored(m);
    EXPECT_FALSE(stored.run(keys + std::vector<Step>{"j"}));  // no offer to answer
    ASSERT_TRUE(stored.rig.exists("REIS1991.DAT"));
    const TripRecord r = stored.record(1);
    EXPECT_EQ(r.allowance, c.allowance);
    EXPECT_EQ(r.route.substr(0, 5), "Stadt");
    EXPECT_EQ(r.route.substr(50), paid ? "DIENSTGANG" : "          ");
  }
}

// The durations and the amount of a table calculation are drawn in the
// hint colour over the cleared areas.
TEST(TripEntryAllowance, TheDisplayIsInTheHintColour) {
  Entry e;
  EXPECT_FALSE(e.run(OneDayTrip));
  EXPECT_EQ(e.at(5, 55, 20), " REISEDAUER         ");
  EXPECT_EQ(e.at(6, 64, 10), "10.00 Std.");
  for (const auto& [row, col] : {std::pair{5, 55}, {6, 55}, {6, 64}, {19, 3}, {20, 3}, {20, 15}})
    EXPECT_EQ(e.rig.attr(row, col), e.rig.app.colours.hintWindow) << row << "," << col;
  EXPECT_EQ(e.rig.attr(5, 47), e.rig.app.colours.middleField);  // cleared, not part of the display
}

// A trip whose return date is changed on the way up and round the form gets
// at the last pass what the same trip typed straight through gets: the
// overnight line with its flat amount when it became longer, none when it
// became a one-day trip. The records are the same, byte for byte.
TEST(TripEntryLastPass, ATripThatChangesItsDaysOnTheWayIsStoredAsIfTypedStraight) {
  const std::vector<Step> twoDays = {key::Enter, "0800",     key::Enter, key::Del,   "16",       key::Enter, "1800",
                                     key::Enter, key::Enter, key::Enter, "120",      key::Enter, "Ulm",      key::Enter,
                                     "Kunde",    key::Enter, key::Enter, key::Enter, key::Enter};
  // The trip file after the keys (one rig at a time: each has its folder).
  const auto stored = [](const std::vector<Step>& keys) {
    Entry e;
    EXPECT_FALSE(e.run(keys));
    return e.rig.exists("REIS1991.DAT") ? e.rig.readFile("REIS1991.DAT") : std::string();
  };
  const std::string straightTwo = stored(twoDays + std::vector<Step>{"j"});
  const std::string straightOne = stored(OneDayTrip + std::vector<Step>{"j", "n"});
  ASSERT_EQ(straightTwo.size(), TripRecord::Size);
  ASSERT_EQ(straightOne.size(), TripRecord::Size);
  EXPECT_EQ(tripRecordOf(straightTwo).costLines[0].costAmount, "39     ");

  // One day made two: the line is there before the question.
  const std::vector<Step> longer = OneDayTrip + newReturnDateOnTheWayUp("16");
  {
    Entry shown;
    EXPECT_FALSE(shown.run(longer));
    EXPECT_EQ(shown.at(23, 20, 39), "Sind alle Reise-Angaben richtig (J/N) ?");
    EXPECT_EQ(shown.at(10, 4, 12), "Übernachtung");
    EXPECT_EQ(shown.at(10, 18, 23), "Übernachtungs-Pauschale");
    EXPECT_EQ(shown.at(10, 61, 7), "  39.00");
  }
  EXPECT_EQ(stored(longer + std::vector<Step>{"j"}), straightTwo);

  // Two days made one: the one-day question, the offer declined.
  EXPECT_EQ(stored(twoDays + newReturnDateOnTheWayUp("15") + std::vector<Step>{key::Enter, "j", "n"}), straightOne);
}

// A German user's decimal comma is the amount's point: 12,50 DM are stored
// as 12.50, not as 1250.
TEST(TripEntryCosts, ACommaInAnAmountIsItsDecimalPoint) {
  Entry e;
  EXPECT_FALSE(e.run(ToKmStart + std::vector<Step>{key::Enter, key::Enter, "120", key::Enter, "Ulm", key::Enter,
                                                   "Kunde", key::Enter, "Parken", key::Enter, "12,50", key::Enter, "1",
                                                   key::Enter, key::Enter, key::Enter, "j", "n"}));
  ASSERT_TRUE(e.rig.exists("REIS1991.DAT"));
  EXPECT_EQ(e.record(1).costLines[1].costAmount, "12.50  ");
}

// Cursor up from the first additional text goes to the code of the last
// cost line with a text, over the empty line below it.
TEST(TripEntryCosts, CursorUpFromTheFirstAdditionalTextGoesToTheLastFilledLine) {
  const std::vector<Step> twoLines =
      ToKmStart + std::vector<Step>{key::Enter, key::Enter, "120",      key::Enter, "Ulm",      key::Enter, "Kunde",
                                    key::Enter, "Parken",   key::Enter, "5",        key::Enter, "1",        key::Enter,
                                    "Maut",     key::Enter, "7",        key::Enter, "0",        key::Enter, key::Enter};
  Entry e;
  EXPECT_FALSE(e.run(twoLines + std::vector<Step>{key::Up}));
  EXPECT_EQ(e.rig.attr(13, 18), e.rig.app.colours.middleField);  // not the empty line 4
  EXPECT_EQ(e.rig.attr(12, 71), e.rig.app.colours.inputField);   // line 3's code
  Entry none;                                                    // no cost line: up to the purpose
  EXPECT_FALSE(none.run(OneDayTrip + std::vector<Step>{"n", key::Up, key::Up, key::Up}));
  EXPECT_EQ(none.rig.attr(9, 18), none.rig.app.colours.inputField);
}

// A store given up at the failed-save prompt leaves no trace of the
// higher-allowance offer when the form is edited again.
TEST(TripEntryStore, AFailedStoreLeavesNothingOfTheOffer) {
  Entry e;
  platform::failNextDiskStep(platform::DiskStep::write, std::errc::no_space_on_device);
  EXPECT_FALSE(e.run(OneDayTrip + std::vector<Step>{"j", "n", key::Esc}));
  platform::clearDiskFaults();
  for (int row : {19, 20}) {
    EXPECT_EQ(e.at(row, 71, 9), std::string(9, ' ')) << row;
    EXPECT_EQ(e.rig.row(row).find("Spesenbetrag"), std::string::npos) << row;
    EXPECT_EQ(e.rig.row(row).find("Rückkehr"), std::string::npos) << row;
  }
  EXPECT_EQ(e.at(19, 30, 41), "     GESAMT-KM    davon PRIVAT-KM-Anteil ");  // the share it covered
}

}  // namespace
