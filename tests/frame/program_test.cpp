#include "frame/program.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "frame/program_end.h"
#include "master/master_test_support.h"
#include "platform/fatal.h"
#include "print/printout.h"
#include "support/rig.h"
#include "trips/store_trip.h"
#include "trips/trip_test_support.h"

namespace {

std::string emptyMaster() {
  std::string s;
  for (int i = 0; i < 38; ++i) s += "\"\"\r\n";
  for (int i = 0; i < 4; ++i) s += "0\r\n";
  return s + "\"02.01.\"\r\n\"00.00\"\r\n";
}

const std::initializer_list<Step> ToProgramEnd = {key::Left, key::Down, key::Enter};

}  // namespace

TEST(ProgramEnd, JWritesTheMasterDataAndEnds) {
  for (const char* yes : {"J", "j"}) {
    Rig rig;
    rig.app.screen.Clock(1, 70, 10, 1);
    bool ended = false;
    rig.run([&](App& a) { ended = ProgramEnd(a).has_value(); }, {yes});
    EXPECT_TRUE(ended);
    EXPECT_EQ(rig.readFile("STAMM4.DAT"), emptyMaster());
    EXPECT_FALSE(rig.app.screen.clockRunning());
    EXPECT_EQ(rig.row(24), std::string(80, ' '));
    EXPECT_EQ(rig.attr(24, 14), 7);  // cleared screen
    // The cleared screen reached the terminal before the program let it go.
    for (const auto& row : rig.machine.shown.cells)
      for (const auto& cell : row) EXPECT_EQ(cell, (platform::Cell{' ', 7}));
  }
}

TEST(ProgramEnd, NReturnsAndOtherKeysAskAgain) {
  Rig rig;
  rig.app.master[16] = "E";
  bool ended = true;
  bool returned = rig.run([&](App& a) { ended = ProgramEnd(a).has_value(); }, {key::Esc, "x", "n"});
  EXPECT_TRUE(returned);
  EXPECT_FALSE(ended);
  EXPECT_FALSE(rig.exists("STAMM4.DAT"));
  EXPECT_EQ(rig.machine.sounds.size(), 3u);  // the question was asked three times
}

TEST(ProgramEnd, AFailedSaveCanBeRetriedOrGivenUp) {
  Rig rig;
  rig.writeFile("STAMM4.DAT", "old");
  // A directory in the way of the temporary file makes the write fail.
  std::filesystem::create_directories(rig.dir() / "STAMM4.DAT.neu~" / "x");
  bool ended = false;
  rig.run([&](App& a) { ended = ProgramEnd(a).has_value(); }, {"J"});
  EXPECT_NE(rig.row(22).find("Die Datei STAMM4.DAT konnte nicht gespeichert werden:"), std::string::npos);
  EXPECT_NE(rig.row(24).find("ENTER = nochmal versuchen   ESC = ohne Speichern beenden"), std::string::npos);
  std::filesystem::remove_all(rig.dir() / "STAMM4.DAT.neu~");
  std::optional<Ending> ending;
  rig.run([&](App& a) { ending = ProgramEnd(a); }, {"J", "x", key::Enter});  // ENTER tries again
  ASSERT_TRUE(ending);
  EXPECT_EQ(ending->notSaved, "");
  EXPECT_EQ(rig.readFile("STAMM4.DAT"), emptyMaster());

  Rig giveUp;
  giveUp.writeFile("STAMM4.DAT", "old");
  std::filesystem::create_directories(giveUp.dir() / "STAMM4.DAT.neu~" / "x");
  giveUp.run([&](App& a) { ending = ProgramEnd(a); }, {"j", key::Esc});
  ASSERT_TRUE(ending);
  // The ending names what was not saved, so that the program can say so.
  EXPECT_EQ(ending->notSaved, "STAMM4.DAT nicht gespeichert: Ist ein Verzeichnis");
  EXPECT_EQ(giveUp.readFile("STAMM4.DAT"), "old");
}

// From the menu, whose key-help frame covers rows 23-25, the failed last save
// is told inside a frame over rows 21-25, not over the menu frame's top line.
TEST(ProgramEnd, AFailedSaveIsToldInsideTheFrame) {
  Rig rig;
  std::filesystem::create_directories(rig.dir() / "STAMM4.DAT.neu~" / "x");
  EXPECT_FALSE(rig.run([](App& a) { runProgram(a); }, {"x", key::Left, key::Down, key::Enter, "J"}));
  EXPECT_EQ(rig.text(21, 1, 2), "┌─");
  EXPECT_EQ(rig.text(21, 79, 2), "─┐");
  for (int r = 22; r <= 24; ++r) {
    EXPECT_EQ(rig.text(r, 1, 1), "│") << r;
    EXPECT_EQ(rig.text(r, 80, 1), "│") << r;
  }
  EXPECT_EQ(rig.text(22, 3, 53), "Die Datei STAMM4.DAT konnte nicht gespeichert werden:");
  EXPECT_EQ(rig.text(23, 2, 21), " Ist ein Verzeichnis ");
  EXPECT_EQ(rig.text(25, 1, 2), "└─");
}

TEST(ProgramEnd, QuestionBlinksOnACleanRow24) {
  Rig rig;
  rig.app.screen.PrintAt(24, 1, std::string(80, 'x'), 7);
  std::vector<std::string> shown;
  std::string row24;
  rig.machine.onTick([&] {
    shown.push_back(rig.text(24, 14, 47));
    row24 = rig.text(24, 1, 80);
  });
  rig.run([](App& a) { ProgramEnd(a); }, {platform::Ticks{10}});
  EXPECT_EQ(row24.substr(0, 2), "x ");
  EXPECT_EQ(row24.substr(79), "x");
  EXPECT_EQ(rig.attr(24, 2), rig.app.colours.keyHelp);
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Möchten Sie wirklich das Programm beenden (J/N)"), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), std::string(47, ' ')), shown.end());
}

TEST(Program, FirstStartInAnEmptyFolderRunsToTheEnd) {
  Rig rig;
  Status status{-1};
  rig.app.master[16] = "";
  bool returned = rig.run([&](App& a) { status = runProgram(a).status; }, {});
  EXPECT_FALSE(returned);
  EXPECT_NE(rig.row(19).find("Version"), std::string::npos);  // the start screen
  EXPECT_EQ(rig.app.colours.middleField, 10);
  EXPECT_TRUE(rig.files().empty()) << "no file is created at start-up";

  Rig whole;
  whole.run([&](App& a) { status = runProgram(a).status; }, {"x", key::Left, key::Down, key::Enter, "J"});
  EXPECT_EQ(status, Status::done);
  EXPECT_EQ(whole.readFile("STAMM4.DAT"), emptyMaster());
}

TEST(Program, EscAtTheMenuReturnsToTheStartScreen) {
  Rig rig;
  rig.run([](App& a) { runProgram(a); }, {"x", key::Esc});
  EXPECT_NE(rig.row(19).find("Version"), std::string::npos);
  EXPECT_FALSE(rig.app.screen.clockRunning());
  rig.run([](App& a) { runProgram(a); }, {"x", key::Esc, "x"});
  EXPECT_EQ(rig.row(2).substr(0, 10), " Eingeben ");
}

TEST(Program, NAtTheEndReturnsToTheSameTitleWithItemOne) {
  Rig rig;
  rig.run([](App& a) { runProgram(a); },
          {"x", key::Left, key::Down, key::Right, key::Left, key::Enter, "n", key::Down});
  EXPECT_EQ(rig.app.menu.title, 4);
  EXPECT_EQ(rig.app.menu.item, 1);
  EXPECT_NE(rig.text(24, 7, 67).find("Arbeit mit diesem Programm beenden"), std::string::npos);
}

// Every item of the menu opens its screen; a title and item the menu does
// not have returns at once.
TEST(Program, AnItemTheMenuDoesNotHaveReturnsAtOnce) {
  Rig rig;
  std::optional<Ending> ending;
  EXPECT_TRUE(rig.run([&](App& a) { ending = startMenuItem(a, 2, 5); }));
  EXPECT_FALSE(ending);
}

TEST(Program, APrintJobStillOpenIsKeptWhenTheMenuItemReturns) {
  Rig rig;
  Printout out(rig.app.printing());
  ASSERT_TRUE(rig.run([&](App&) { out.start(LeftMargin::off); }));
  out.line("halbe Liste");
  // The printer codes screen left with ESC stands for any list.
  EXPECT_TRUE(rig.run([](App& a) { startMenuItem(a, 3, 1); }, {key::Esc}));
  EXPECT_FALSE(rig.app.printChannel.isOpen());
  EXPECT_EQ(rig.readFile("DRUCK/1989-06-15_130509.PRN"), "\x1b@\x1bR\x02\x1b\x0fhalbe Liste\r\n");
  EXPECT_EQ(rig.machine.printed, rig.readFile("DRUCK/1989-06-15_130509.PRN"));
}

TEST(Program, EscAtAnyStartUpDrivePromptEndsWithAClearScreen) {
  // The n-th loader is given up; the colours' prompt comes in the fixed
  // colour 10 because the scheme is not read yet, the others in keyHelp.
  for (int n = 1; n <= 4; ++n) {
    Rig rig;
    rig.writeFile("FARBE.DAT", " 10  10  78  112  112  112 \r\n");
    rig.machine.readableOverride = false;
    int promptColour = -1;
    for (int k = 1; k < n; ++k) rig.script({"a"});
    rig.machine.script.emplace_back(platform::Ticks{1});
    rig.machine.onTick([&] { promptColour = rig.attr(23, 2); });
    rig.script({key::Esc});
    Status status{-1};
    EXPECT_TRUE(rig.run([&](App& a) { status = runProgram(a).status; })) << n;
    EXPECT_EQ(status, Status::gaveUp) << n;
    EXPECT_EQ(rig.machine.readTests, n);
    EXPECT_EQ(promptColour, n == 1 ? 10 : 78) << n;
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(rig.row(r), std::string(80, ' ')) << n;
  }
}

TEST(Program, EachLoaderTestsTheDriveOnce) {
  Rig rig;
  rig.machine.readableOverride = false;
  // Any key but ESC lets each of the four loaders go on.
  rig.run([](App& a) { runProgram(a); }, {"a", "b", "c", "d"});
  EXPECT_EQ(rig.machine.readTests, 4);
  EXPECT_NE(rig.row(19).find("Version"), std::string::npos);
}

TEST(Program, MiddleFieldZeroBecomesTenOnTheStartScreen) {
  Rig rig;
  rig.writeFile("FARBE.DAT", " 10  0  10  112  112  112 \r\n");
  rig.run([](App& a) { runProgram(a); }, {});
  EXPECT_EQ(rig.app.colours.middleField, 10);
  EXPECT_EQ(rig.attr(15, 40), 10);
  EXPECT_EQ(rig.readFile("FARBE.DAT"), " 10  0  10  112  112  112 \r\n");
}

// A data file that is there but cannot be read stops the start with its
// name and the reason, and stays as it is: going on without it would
// replace it at the next save.
TEST(Program, ADataFileThatCannotBeReadStopsTheStart) {
  for (const char* file : {"FARBE.DAT", "TEXT.DAT", "TEXT1.DAT", "STAMM4.DAT", "STAMM2.DAT", "DRUCKER.DAT"}) {
    Rig rig;
    std::filesystem::create_directory(rig.dir() / file);
    try {
      rig.run([](App& a) { runProgram(a); });
      ADD_FAILURE() << file << " was taken for missing";
    } catch (const platform::Fatal& failure) {
      EXPECT_EQ(failure.exitStatus, platform::CouldNotStart);
      EXPECT_EQ(std::string(failure.what()),
                "Die Datei " + std::string(file) + " konnte nicht gelesen werden: Ist ein Verzeichnis");
    }
    EXPECT_TRUE(std::filesystem::is_directory(rig.dir() / file)) << file;
    EXPECT_EQ(rig.files(), std::vector<std::string>{file});
  }
}

TEST(Program, LeftoversOfASaveCutShortGoAtStartUp) {
  Rig rig;
  rig.writeFile("STAMM4.DAT.neu~", "half");
  rig.writeFile("LIKE-WOW.MAN", "");
  rig.run([](App& a) { runProgram(a); });
  EXPECT_TRUE(rig.files().empty());
}

// A run that stored a trip and ended before STAMM4.DAT followed: the next
// start books the trip into the master data, on the disk too, says so on
// the blank screen until a key is pressed, and then shows the start screen.
TEST(Program, StartUpCatchesTheMasterDataUpWithTheTripFile) {
  Rig rig;
  MasterData m = completeMaster();
  m[item::warnTone] = "E";
  const auto tripOn = [](const char* date, const char* kmStart, const char* kmEnd, const char* kmDriven) {
    return customerTrip(date, "08.00", date, "18.00", kmStart, kmEnd, kmDriven);
  };
  float allowance = 10;
  TripItems first = tripOn("13.06.89", "790", "900", "110");
  ASSERT_FALSE(storeTrip(m, 0, first, allowance).error());
  const std::string behind = masterDataFileText(m);
  TripItems second = tripOn("14.06.89", "920", "1000", "80");
  ASSERT_FALSE(storeTrip(m, 0, second, allowance).error());
  const std::string caughtUp = masterDataFileText(m);
  rig.writeFile("STAMM4.DAT", behind);

  EXPECT_FALSE(rig.run([](App& a) { runProgram(a); }));
  EXPECT_EQ(rig.readFile("STAMM4.DAT"), caughtUp);
  EXPECT_EQ(rig.app.master.lastReturnDate, "14.06.89");
  EXPECT_EQ(rig.app.master.km.businessKmCurrent, m.km.businessKmCurrent);
  EXPECT_EQ(rig.app.master.km.privateKmCurrent, m.km.privateKmCurrent);
  EXPECT_EQ(rig.text(23, 3, 76), "Die letzte Reise vom 14.06.89 ist jetzt in den Stammdaten verbucht.         ");
  EXPECT_EQ(rig.text(24, 3, 32), "Bitte drücken Sie eine Taste ...");
  EXPECT_TRUE(rig.spanHasAttr(23, 2, 78, rig.app.colours.keyHelp));
  EXPECT_EQ(rig.row(19), std::string(80, ' '));  // nothing of the start screen yet
  EXPECT_EQ(rig.machine.sounds.size(), 1u);

  Rig again;
  again.writeFile("STAMM4.DAT", behind);
  again.writeFile("REIS1989.DAT", rig.readFile("REIS1989.DAT"));
  EXPECT_FALSE(again.run([](App& a) { runProgram(a); }, {"x"}));
  EXPECT_NE(again.row(19).find("Version"), std::string::npos);
  EXPECT_EQ(again.row(23).find("Stammdaten"), std::string::npos);
  // Caught up once: the next start has nothing to tell.
  Rig next;
  next.writeFile("STAMM4.DAT", caughtUp);
  next.writeFile("REIS1989.DAT", rig.readFile("REIS1989.DAT"));
  EXPECT_FALSE(next.run([](App& a) { runProgram(a); }));
  EXPECT_NE(next.row(19).find("Version"), std::string::npos);
}

// A trip file that cannot be read, met at a list while the program runs, is
// told there; the program goes on at the menu and ends as usual, the file
// left as it was.
TEST(Program, ATripFileThatCannotBeReadWhileRunningLeavesTheProgramGoing) {
  Rig rig;
  MasterData m = completeMaster();
  m[item::currentYear] = "1991";
  rig.writeFile("STAMM4.DAT", masterDataFileText(m));
  std::filesystem::create_directory(rig.dir() / "REIS1991.DAT");
  std::string atTheMessage;
  // A tick while the message waits for its key.
  rig.machine.onTick([&] {
    if (rig.row(22).find("Die Datei") != std::string::npos) atTheMessage = rig.row(22) + rig.row(23);
  });
  Status status{-1};
  // Listen → MONATLICH, June on the screen; a key at the message; then
  // Sonstiges → PROG.ENDE.
  const bool returned = rig.run([&](App& a) { status = runProgram(a).status; },
                                {"x", key::Right, key::Down, key::Enter, "6", key::Enter, key::Enter, "m", key::Enter,
                                 platform::Ticks{1}, "x", key::Left, key::Left, key::Down, key::Enter, "J"});
  EXPECT_TRUE(returned);
  EXPECT_EQ(status, Status::done);
  EXPECT_NE(atTheMessage.find("Die Datei REIS1991.DAT kann nicht gelesen werden:"), std::string::npos);
  EXPECT_NE(atTheMessage.find("Ist ein Verzeichnis"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(rig.dir() / "REIS1991.DAT"));
  EXPECT_FALSE(rig.exists("DRUCK"));
}
