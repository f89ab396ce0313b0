/*
 * Runs AcceptMasterData on an edited copy of the master items and checks what ends up in memory,
 * in the car's yearly history file and in STAMM4.DAT. The starting point is completeMaster(), a
 * Golf in 1989, and the edits change the car, the year or both. A Rig plays the keys: run() gives
 * true when the screen returns by itself, and false when the script ends while a question or
 * message still waits, so its picture can be checked. Items count from 1, so item n stands in line
 * n-1 of the split STAMM4.DAT.
 */
#include "master/master_accept.h"
#include "master/master_entry.h"

#include <gtest/gtest.h>

#include <functional>

#include "master/master_test_support.h"

namespace {

// The stored car: Golf, taken over at 500 km, 234 business and 56 private
// km driven since; 100 and 20 km of earlier cars this year.
const std::string GolfRecord =
    std::string("Golf") + std::string(26, ' ') + "M-AB 123    " + "500   790   290   234   56    ";

struct Expect {
  // The order is business and private km of earlier cars, then business and private km of the
  // current car.
  KmCounters km;
  std::string vehicleType, takeoverKm, date, time;
  // Whether KFZ_1989.DAT must exist afterwards.
  bool record;
};

// One edit of the items and its outcome. The keys hold just the answers the question needs: a
// missing one would leave the run waiting and fail it.
struct Case {
  const char* what;
  std::function<void(MasterData::Items&)> change;
  std::vector<std::string> keys;  // answers to the change-of-car question
  Expect expect;
};

// The plate stays as it was: a new type and takeover reading are enough to count as a change of
// car.
MasterData::Items newCar(MasterData::Items w) {
  w[3] = "Opel Astra";
  w[5] = "12000";
  return w;
}

// Exact comparison of floats is fine here, because the counters are small whole numbers that
// single precision holds exactly.
void expectCounters(const KmCounters& got, const KmCounters& want) {
  EXPECT_EQ(got.businessKmEarlier, want.businessKmEarlier);
  EXPECT_EQ(got.privateKmEarlier, want.privateKmEarlier);
  EXPECT_EQ(got.businessKmCurrent, want.businessKmCurrent);
  EXPECT_EQ(got.privateKmCurrent, want.privateKmCurrent);
}

}  // namespace

// The two changes act on different things. A new car moves the current km to the earlier ones: 100
// + 234 = 334 business and 20 + 56 = 76 private. A new year sets the four counters to 0 and the
// return to 01.01.90, 00.00. If the car stays, its takeover reading moves on by the km driven, 500
// + 290 = 790.
TEST(MasterDataAcceptance, ChangeOfCarAndOfYear) {
  const auto car = [](MasterData::Items& w) { w = newCar(w); };
  const auto year = [](MasterData::Items& w) { w[15] = "1990"; };
  const auto both = [](MasterData::Items& w) { w = newCar(w), w[15] = "1990"; };
  // A refused car keeps the Golf but still lets the year change, and an earlier year counts as no
  // change of year. With km accounting off no question is asked and no record written; at a new
  // year the 290 km are then added to the new reading, 12000 + 290 = 12290.
  const std::vector<Case> cases = {
      {"car, same year", car, {"J"}, {{334, 76, 0, 0}, "Opel Astra", "12000", "12.06.89", "17.45", true}},
      {"car j, same year", car, {"j"}, {{334, 76, 0, 0}, "Opel Astra", "12000", "12.06.89", "17.45", true}},
      {"same car, new year", year, {}, {{0, 0, 0, 0}, "Golf", "790", "01.01.90", "00.00", true}},
      {"car and new year", both, {"J"}, {{0, 0, 0, 0}, "Opel Astra", "12000", "01.01.90", "00.00", true}},
      {"nothing", [](MasterData::Items&) {}, {}, {{100, 20, 234, 56}, "Golf", "500", "12.06.89", "17.45", false}},
      {"car refused, new year", both, {"x", "N"}, {{0, 0, 0, 0}, "Golf", "790", "01.01.90", "00.00", true}},
      {"car refused", car, {"n"}, {{100, 20, 234, 56}, "Golf", "500", "12.06.89", "17.45", false}},
      {"earlier year",
       [](MasterData::Items& w) { w[15] = "1988"; },
       {},
       {{100, 20, 234, 56}, "Golf", "500", "12.06.89", "17.45", false}},
      {"km accounting off, car and new year",
       [](MasterData::Items& w) { w = newCar(w), w[15] = "1990", w[6] = "N"; },
       {},
       {{0, 0, 0, 0}, "Opel Astra", "12290", "01.01.90", "00.00", false}},
      {"km accounting off, car only",
       [](MasterData::Items& w) { w = newCar(w), w[6] = "N"; },
       {},
       {{100, 20, 234, 56}, "Opel Astra", "12000", "12.06.89", "17.45", false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    rig.app.master = completeMaster();
    // The edits go into a copy, so that the acceptance can compare them with the items still held
    // in the master data.
    MasterData::Items work = rig.app.master.item;
    c.change(work);
    for (const std::string& k : c.keys) rig.script({k});
    // Returning by itself also shows that no question went unanswered.
    ASSERT_TRUE(rig.run([&](App& a) { AcceptMasterData(a, work); }));
    const MasterData& m = rig.app.master;
    expectCounters(m.km, c.expect.km);
    EXPECT_EQ(m[3], c.expect.vehicleType);
    EXPECT_EQ(m[5], c.expect.takeoverKm);
    EXPECT_EQ(m.lastReturnDate, c.expect.date);
    EXPECT_EQ(m.lastReturnTime, c.expect.time);
    EXPECT_EQ(rig.app.kmAccountingOff, deriveKmAccountingOff(work[6]));
    // The record of the old car goes to the old year's file.
    EXPECT_EQ(rig.exists("KFZ_1989.DAT"), c.expect.record);
    if (c.expect.record) {
      EXPECT_EQ(rig.readFile("KFZ_1989.DAT"), GolfRecord);
    }
    // Even when the year changes to 1990, the record belongs to 1989, and no file for the new year
    // is begun.
    EXPECT_FALSE(rig.exists("KFZ_1990.DAT"));
    // STAMM4.DAT is written in each case, also when nothing changed: 38 items, four counters, date
    // and time make 44 lines, with the date at index 42.
    const std::vector<std::string> lines = linesOf(rig.readFile("STAMM4.DAT"));
    ASSERT_EQ(lines.size(), 44u);
    EXPECT_EQ(lines[2], "\"" + c.expect.vehicleType + "\"");
    EXPECT_EQ(lines[4], "\"" + c.expect.takeoverKm + "\"");
    EXPECT_EQ(lines[42], "\"" + c.expect.date + "\"");
  }
}

// Without business km the old car leaves no history record, but its private km still move to the
// earlier ones: 20 + 56 = 76.
TEST(MasterDataAcceptance, NoRecordWithoutBusinessKm) {
  Rig rig;
  rig.app.master = completeMaster();
  rig.app.master.km.businessKmCurrent = 0;
  MasterData::Items work = newCar(rig.app.master.item);
  ASSERT_TRUE(rig.run([&](App& a) { AcceptMasterData(a, work); }, {"J"}));
  EXPECT_FALSE(rig.exists("KFZ_1989.DAT"));
  EXPECT_EQ(rig.app.master.km.privateKmEarlier, 76.0f);
}

TEST(MasterDataAcceptance, ChangeOfCarQuestion) {
  Rig rig;
  rig.app.master = completeMaster();
  rig.app.master[16] = "E";
  rig.app.colours.middleField = 0x1e;
  rig.app.colours.keyHelp = 0x2f;
  MasterData::Items work = newCar(rig.app.master.item);
  // The x is no answer, so the script runs out with the question still on the screen for the
  // checks below.
  EXPECT_FALSE(rig.run([&](App& a) { AcceptMasterData(a, work); }, {"x"}));
  EXPECT_EQ(rig.text(5, 4, 26), "ACHTUNG ! Fahrzeug-Wechsel");
  // The old car's values end at column 32, right-aligned against the label, and the new car's
  // begin at column 48.
  EXPECT_EQ(rig.text(17, 1, 47), "│                           Golf │  KFZ-Typ  │ ");
  EXPECT_EQ(rig.text(17, 48, 10), "Opel Astra");
  EXPECT_EQ(rig.text(18, 25, 8), "M-AB 123");
  EXPECT_EQ(rig.text(18, 48, 8), "M-AB 123");
  EXPECT_EQ(rig.text(19, 30, 3), "500");
  EXPECT_EQ(rig.text(19, 48, 5), "12000");
  EXPECT_EQ(rig.attr(17, 48), 0x1e);
  EXPECT_EQ(rig.text(23, 20, 29), "NEUE Daten übernehmen (J/N) ?");
  EXPECT_EQ(rig.attr(23, 20), 0x2f);
  EXPECT_EQ(rig.text(22, 2, 78), std::string(78, ' '));
  // No tone before the question; one for the key that is no answer.
  EXPECT_EQ(rig.machine.sounds.size(), 1u);
}

// A history file that cannot be written must not cost the master data.
TEST(MasterDataAcceptance, FailedHistoryAppendIsReportedAndTheDataSaved) {
  Rig rig;
  // A folder under the history file's name makes the append fail.
  std::filesystem::create_directory(rig.dir() / "KFZ_1989.DAT");
  rig.app.master = completeMaster();
  MasterData::Items work = newCar(rig.app.master.item);
  // The J accepts the new car, and no key is left for the message. While it waits, STAMM4.DAT is
  // not yet written.
  EXPECT_FALSE(rig.run([&](App& a) { AcceptMasterData(a, work); }, {"J"}));
  EXPECT_EQ(rig.text(22, 3, 68), "Die Fahrzeug-Daten konnten nicht in KFZ_1989.DAT gespeichert werden!");
  // The 45 columns end with the first letter of the text that follows the sentence.
  EXPECT_EQ(rig.text(24, 3, 45), "Die Stammdaten werden trotzdem gespeichert. B");
  EXPECT_FALSE(rig.exists("STAMM4.DAT"));

  // A second run from the same start adds a key for the message, after which the save goes
  // through.
  Rig again;
  std::filesystem::create_directory(again.dir() / "KFZ_1989.DAT");
  again.app.master = completeMaster();
  work = newCar(again.app.master.item);
  EXPECT_TRUE(again.run([&](App& a) { AcceptMasterData(a, work); }, {"J", "x"}));
  EXPECT_EQ(again.app.master[3], "Opel Astra");
  EXPECT_EQ(again.app.master.km.businessKmEarlier, 334.0f);
  EXPECT_EQ(linesOf(again.readFile("STAMM4.DAT"))[2], "\"Opel Astra\"");
}

// Given up at the drive prompt, what the acceptance did stays in memory
// and goes out with the next save; STAMM4.DAT keeps its old content.
TEST(MasterDataAcceptance, DrivePromptEscKeepsTheNewYearInMemory) {
  Rig rig;
  rig.app.master = completeMaster();
  const std::string stored = masterFileText(rig.app.master, 38);
  rig.writeFile("STAMM4.DAT", stored);
  // Makes the drive test report a disk that cannot be written, which brings up the prompt that Esc
  // leaves.
  rig.machine.writableOverride = false;
  MasterData::Items work = rig.app.master.item;
  work[15] = "1990";
  EXPECT_TRUE(rig.run([&](App& a) { AcceptMasterData(a, work); }, {key::Esc}));
  EXPECT_EQ(rig.readFile("STAMM4.DAT"), stored);
  EXPECT_EQ(rig.app.master[15], "1990");
  EXPECT_EQ(rig.app.master[5], "790");
  EXPECT_EQ(rig.app.master.lastReturnDate, "01.01.90");
  // The history record is written all the same; giving up at the prompt holds back just
  // STAMM4.DAT.
  EXPECT_EQ(rig.readFile("KFZ_1989.DAT"), GolfRecord);
}

// A car past a million km at the change of year: the takeover reading gets a
// seventh digit, which the next start and a pass through the entry screen keep.
TEST(MasterDataAcceptance, AMillionKmTakeoverReadingSurvivesTheNextStart) {
  Rig rig;
  rig.app.master = completeMaster();
  rig.app.master[5] = "999700";
  // 234 + 66 = 300 km driven, and 999700 + 300 gives exactly 1000000.
  rig.app.master.km = {100, 20, 234, 66};
  MasterData::Items work = rig.app.master.item;
  work[15] = "1990";
  ASSERT_TRUE(rig.run([&](App& a) { AcceptMasterData(a, work); }));
  EXPECT_EQ(linesOf(rig.readFile("STAMM4.DAT"))[4], "\"1000000\"");

  ASSERT_EQ(loadInto(rig), Status::done);
  EXPECT_EQ(rig.app.master[5], "1000000");

  std::string shown;
  // Five Enters pass items 1 to 5 unchanged. The tick then reads the takeover field while the
  // entry waits at item 6, the 33 Enters of the loop pass items 6 to 38, and J accepts.
  rig.script({key::Enter, key::Enter, key::Enter, key::Enter, key::Enter});
  rig.machine.script.emplace_back(platform::Ticks{1});
  rig.machine.onTick([&] { shown = rig.text(7, 69, 7); });
  for (int k = 6; k <= 38; ++k) rig.script({key::Enter});
  rig.script({"J"});
  ASSERT_TRUE(rig.run([](App& a) { MasterDataEntry(a); }));
  EXPECT_EQ(shown, "100000░");  // the field shows what fits
  // Passing a field with Enter must keep the stored text and not the six digits shown, or the
  // reading would shrink to 100000.
  EXPECT_EQ(linesOf(rig.readFile("STAMM4.DAT"))[4], "\"1000000\"");
  EXPECT_EQ(rig.app.master[5], "1000000");
}
