/*
 * Plays keys against checkMasterData, which stands between the loaded master data and the work
 * that needs them. Complete data pass without a key. Otherwise a notice waits: Esc gives up, and
 * another key opens the entry screen, after which the data are checked again.
 */
#include "master/master_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "master/master_test_support.h"
#include "util/cp437.h"

namespace {

// The -1 stays in place if the script runs out while the check still waits, since the assignment
// is then not reached.
Status check(Rig& rig) {
  Status status{-1};
  rig.run([&](App& a) { status = checkMasterData(a); });
  return status;
}

}  // namespace

TEST(MasterDataCheck, CompleteAndIncompleteData) {
  struct Case {
    const char* what;
    std::function<void(MasterData&)> change;
    bool complete;
  };
  // The first allowance row (items 17 to 20) and items 37 and 38 may be empty, the later rows may
  // not. Car, plate and takeover km are needed just when item 6 is J or j, and the year must be
  // exactly four digits.
  const std::vector<Case> cases = {
      {"complete", [](MasterData&) {}, true},
      {"allowance row 1 and DIENSTGANG empty",
       [](MasterData& m) {
         for (int n : {17, 18, 19, 20, 37, 38}) m[n].clear();
       },
       true},
      {"km accounting off, no car", [](MasterData& m) { m[6] = "N", m[3] = m[4] = m[5] = ""; }, true},
      {"km accounting j, no plate", [](MasterData& m) { m[6] = "j", m[4] = ""; }, false},
      {"no takeover km", [](MasterData& m) { m[5] = ""; }, false},
      {"no street", [](MasterData& m) { m[1] = ""; }, false},
      {"no town", [](MasterData& m) { m[2] = ""; }, false},
      {"no km switch", [](MasterData& m) { m[6] = ""; }, false},
      {"row 2 from hours empty", [](MasterData& m) { m[21] = ""; }, false},
      {"row 5 multi-day amount empty", [](MasterData& m) { m[36] = ""; }, false},
      {"year of three digits", [](MasterData& m) { m[15] = "198"; }, false},
      {"year not digits", [](MasterData& m) { m[15] = "19a9"; }, false},
      {"no year", [](MasterData& m) { m[15] = ""; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    rig.app.master = completeMaster();
    c.change(rig.app.master);
    const MasterData before = rig.app.master;
    // The Esc is scripted for complete data too: there it must stay untaken, which the key count
    // of 0 shows.
    rig.script({key::Esc});
    EXPECT_EQ(check(rig), c.complete ? Status::done : Status::gaveUp);
    EXPECT_EQ(rig.machine.keysTaken, c.complete ? 0 : 1);
    // Giving up or passing leaves the items as they were and writes no file.
    EXPECT_EQ(rig.app.master.item, before.item);
    EXPECT_TRUE(rig.files().empty());
  }
}

TEST(MasterDataCheck, EmptyWarningToneBecomesOnAndIsSavedNextTime) {
  Rig rig;
  rig.app.master = completeMaster();
  rig.app.master[16] = "";
  EXPECT_EQ(check(rig), Status::done);
  EXPECT_EQ(rig.app.master[16], "E");
  // saveMasterData returns an error that tests false on success. Item 16 is the line at index 15.
  EXPECT_FALSE(saveMasterData(rig.app.master));
  EXPECT_EQ(linesOf(rig.readFile("STAMM4.DAT"))[15], "\"E\"");
}

TEST(MasterDataCheck, NoticeAsDrawn) {
  Rig rig;
  rig.app.colours.menuRows = 0x1e;
  // A small e switches the tone on as well; the single sound is counted at the end.
  rig.app.master[16] = "e";  // the tone before the key
  rig.script({key::Esc});
  EXPECT_EQ(check(rig), Status::gaveUp);
  // The notice clears the screen behind it; look at it while it waits.
  Rig waiting;
  waiting.app.colours.menuRows = 0x1e;
  // Without a scripted key the run stops at the notice and leaves it on the screen.
  waiting.run([](App& a) { checkMasterData(a); });
  std::string top = "┌";
  for (int i = 0; i < 45; ++i) top += "─";
  // Two corners and 45 dashes fill columns 19 to 65.
  EXPECT_EQ(waiting.text(10, 19, 47), top + "┐");
  EXPECT_EQ(waiting.text(17, 19, 1), "└");
  EXPECT_EQ(waiting.text(17, 65, 1), "┘");
  EXPECT_EQ(waiting.text(11, 20, 43), " A C H T U N G !                           ");
  EXPECT_EQ(waiting.text(12, 21, 36), "Die Datei mit den STAMMDATEN ist auf");
  EXPECT_EQ(waiting.text(13, 21, 41), "diesem Laufwerk/Diskette nicht vorhanden!");
  EXPECT_EQ(waiting.text(14, 21, 37), "Bitte gleich die Daten neu eingeben !");
  EXPECT_EQ(waiting.text(15, 21, 42), std::string(42, ' '));
  EXPECT_EQ(waiting.text(16, 21, 17), "Taste drücken ...");
  // The recoloured part is 43 wide, columns 20 to 62, so columns 63 and 64 inside the frame keep
  // another colour.
  EXPECT_TRUE(waiting.spanHasAttr(11, 20, 43, 0x1e));
  EXPECT_TRUE(waiting.spanHasAttr(16, 20, 43, 0x1e));
  EXPECT_TRUE(waiting.spanHasAttr(10, 19, 47, 0x1e));
  EXPECT_EQ(waiting.attr(11, 65), 0x1e);  // the frame's right side
  EXPECT_NE(waiting.attr(11, 63), 0x1e);  // inside the frame, beyond the recoloured part
  // After ESC: the screen is cleared, the tone had sounded.
  EXPECT_EQ(rig.row(11), std::string(80, ' '));
  EXPECT_EQ(rig.machine.sounds.size(), 1u);
}

// Any key but ESC opens the entry screen; once the data are complete the
// check lets the caller go on.
TEST(MasterDataCheck, OtherKeyOpensTheEntryAndChecksAgain) {
  Rig rig;
  MasterData m = completeMaster();
  // The empty street is the one thing that makes these data incomplete.
  m[1] = "";
  rig.writeFile("STAMM4.DAT", masterFileText(m, 38));
  rig.app.master = m;
  // The x leaves the notice, then the street is typed into the first field. The 38 Enters pass one
  // item each and J accepts; the second check needs no further key.
  rig.script({"x", "Bahnhofstr. 9"});
  for (int i = 0; i < 38; ++i) rig.script({key::Enter});
  rig.script({"J"});
  EXPECT_EQ(check(rig), Status::done);
  EXPECT_EQ(rig.app.master[1], "Bahnhofstr. 9");
  EXPECT_EQ(linesOf(rig.readFile("STAMM4.DAT"))[0], "\"Bahnhofstr. 9\"");
}

// Leaving the entry with Esc saves nothing and leads back to the notice, where the second Esc
// gives up: three keys in all.
TEST(MasterDataCheck, EscInTheEntryShowsTheNoticeAgain) {
  Rig rig;
  rig.script({"x", key::Esc, key::Esc});
  EXPECT_EQ(check(rig), Status::gaveUp);
  EXPECT_EQ(rig.machine.keysTaken, 3);
  EXPECT_TRUE(rig.files().empty());
}
