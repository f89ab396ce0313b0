// Trip entry stores a confirmed trip exactly once, also when the disk
// reports an error for a record that reached the file all the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "master/master_test_support.h"
#include "platform/files.h"
#include "trips/trip_entry.h"
#include "trips/trip_file.h"

namespace {

using platform::DiskStep;

// The last trip came back on 14.03.91 at 17.00 with the odometer at 790
// (completeMaster's car: 500 + 234 + 56).
MasterData masterOf14March() {
  MasterData m = completeMaster();
  m.lastReturnDate = "14.03.91";
  m.lastReturnTime = "17.00";
  m[item::currentYear] = "1991";
  return m;
}

// The preset departure date 15.03.91, 08.00 to 18.00, 120 km (to 910),
// confirmed with J, the higher allowance declined with N.
const std::vector<Step> ConfirmedTrip = {
    key::Enter, "0800",     key::Enter, key::Enter, "1800", key::Enter, key::Enter,  // one-day question
    key::Enter, key::Enter, "120",      key::Enter, "Ulm",  key::Enter, "Kunde",    key::Enter,
    key::Enter, key::Enter, "j",        "n",
};

// The trip of 14.03.91 that the master data have counted, for a file that
// holds a trip before the new one.
std::string earlierTrip() {
  TripItems t;
  t[tripItem::departureDate] = "14.03.91";
  t[tripItem::departureTime] = "08.00";
  t[tripItem::returnDate] = "14.03.91";
  t[tripItem::returnTime] = "17.00";
  t[tripItem::kmStart] = "700";
  t[tripItem::kmEnd] = "790";
  t[tripItem::kmDriven] = "90";
  t[tripItem::route] = "Augsburg";
  t[tripItem::purpose] = "Messe";
  return tripRecordBytes(recordOfTrip(masterOf14March(), t, 10));
}

struct Entry {
  Rig rig;
  bool returned = false;
  explicit Entry(bool withEarlierTrip) {
    rig.app.master = masterOf14March();
    if (withEarlierTrip) rig.writeFile("REIS1991.DAT", earlierTrip());
    rig.writeFile("STAMM4.DAT", "old");
  }
  void run(const std::vector<Step>& keys) {
    for (const Step& k : keys) rig.script({k});
    returned = rig.run(TripEntry);
    platform::clearDiskFaults();
  }
  std::string trips() const { return rig.exists("REIS1991.DAT") ? rig.readFile("REIS1991.DAT") : ""; }
  std::string at(int row, int col, int length) const { return rig.text(row, col, length); }
};

std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

// The record is in the file although the write reported an error: no
// failure is shown, ENTER and ESC meant for its prompt go to the next
// trip's form, the trip is in the file once and the master data have moved
// on, on the disk as well.
TEST(TripStoreOnce, AWriteThatFailedAfterTheRecordGotThereStoresTheTripOnce) {
  const struct {
    const char* what;
    std::vector<DiskStep> failing;
  } faults[] = {
      {"close fails after a good flush", {DiskStep::close}},
      {"flush fails and so does its undo", {DiskStep::sync, DiskStep::undo}},
  };
  for (const auto& f : faults) {
    for (bool withEarlierTrip : {true, false}) {
      // The first trip of a year: a new file whose close fails goes again,
      // so that its failure is an honest one.
      if (!withEarlierTrip && f.failing.front() == DiskStep::close) continue;
      for (const std::string& key : {key::Enter, key::Esc}) {
        SCOPED_TRACE(testing::Message() << f.what << (withEarlierTrip ? ", second trip" : ", first trip")
                                        << (key == key::Enter ? ", ENTER" : ", ESC"));
        Entry e(withEarlierTrip);
        const std::string before = e.trips();
        for (DiskStep step : f.failing) platform::failNextDiskStep(step, std::errc::io_error);
        e.run(ConfirmedTrip + std::vector<Step>{key});

        const std::string trips = e.trips();
        EXPECT_EQ(trips.size(), before.size() + TripRecord::Size);
        EXPECT_EQ(trips.substr(0, before.size()), before);
        const TripRecord stored = tripRecordOf(std::string_view(trips).substr(std::min(before.size(), trips.size())));
        EXPECT_EQ(stored.departureDate, "15.03.91");
        EXPECT_EQ(stored.kmEnd, "910   ");

        MasterData& m = e.rig.app.master;
        EXPECT_EQ(m.lastReturnDate, "15.03.91");
        EXPECT_EQ(m.lastReturnTime, "18.00");
        EXPECT_EQ(m.km.businessKmCurrent, 354);  // 234 + 120
        EXPECT_EQ(m.km.privateKmCurrent, 56);    // started where the last trip ended
        MasterData saved = m;
        EXPECT_EQ(e.rig.readFile("STAMM4.DAT"), masterDataFileText(saved));
        if (key == key::Esc) {
          EXPECT_TRUE(e.returned);  // ESC on the next trip's form leaves the screen
        } else {
          EXPECT_EQ(e.at(5, 14, 8), "16.03.91");  // the next trip, the cursor on to its time
          EXPECT_EQ(e.at(7, 20, 6), "910   ");
        }
      }
    }
  }
}

// A flush that fails and is undone leaves no trip: the failure is shown, ESC
// gives up, and the trip is on the form with nothing moved on.
TEST(TripStoreOnce, AnUndoneWriteIsAFailureThatEscGivesUp) {
  for (bool withEarlierTrip : {true, false}) {
    SCOPED_TRACE(withEarlierTrip ? "second trip" : "first trip");
    Entry e(withEarlierTrip);
    const std::string before = e.trips();
    platform::failNextDiskStep(DiskStep::sync, std::errc::io_error);
    e.run(ConfirmedTrip);
    EXPECT_NE(e.rig.row(22).find("Die Datei REIS1991.DAT konnte nicht gespeichert werden:"), std::string::npos);

    Entry gaveUp(withEarlierTrip);
    platform::failNextDiskStep(DiskStep::sync, std::errc::io_error);
    gaveUp.run(ConfirmedTrip + std::vector<Step>{key::Esc});
    EXPECT_FALSE(gaveUp.returned);
    EXPECT_EQ(gaveUp.trips(), before);
    EXPECT_EQ(gaveUp.rig.exists("REIS1991.DAT"), withEarlierTrip);
    const MasterData& m = gaveUp.rig.app.master;
    EXPECT_EQ(m.lastReturnDate, "14.03.91");
    EXPECT_EQ(m.lastReturnTime, "17.00");
    EXPECT_EQ(m.km.businessKmCurrent, 234);
    EXPECT_EQ(m.km.privateKmCurrent, 56);
    EXPECT_EQ(gaveUp.rig.readFile("STAMM4.DAT"), "old");
    EXPECT_EQ(gaveUp.at(22, 3, 5), " INS ");  // the form again, with the trip on it
    EXPECT_EQ(gaveUp.at(5, 14, 8), "15.03.91");
    EXPECT_EQ(gaveUp.at(8, 18, 3), "Ulm");
    EXPECT_EQ(gaveUp.at(7, 39, 6), "910   ");
  }
}
