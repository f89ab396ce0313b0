/*
 * Drives the screen kit on a headless machine and checks what it leaves there. A test that needs a
 * screen builds its own rig, so no cells, cursor or files carry over from another test. Text is
 * read back as UTF-8 through rig.row and rig.text, colours through rig.attr, and the cursor
 * straight from machine.video. The clock tests set machine.clock as the time of day and move on
 * with machine.ticks, so nothing depends on real time. Rows and columns count from 1.
 */
#include "screen/screen_kit.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/rig.h"
#include "util/cp437.h"

TEST(ScreenKit, PrintAtWrapsAfterColumn80AndLeavesTheCursor) {
  Rig rig;
  ScreenKit& s = rig.app.screen;
  s.SetCursor(3, 1);
  s.PrintAt(std::string(80, 'x'), 10);
  EXPECT_EQ(rig.row(3), std::string(80, 'x'));
  EXPECT_EQ(rig.machine.video.cursor.row, 3);
  EXPECT_EQ(rig.machine.video.cursor.col, 1);
  // Columns 78 to 80 take "abc" and the rest goes on at column 1 of row 6. The place given also
  // becomes the place of the next print that names none, even though the text ended a row lower.
  s.PrintAt(5, 78, "abcde", 12);
  EXPECT_EQ(rig.text(5, 78, 3), "abc");
  EXPECT_EQ(rig.text(6, 1, 2), "de");
  EXPECT_EQ(rig.attr(6, 2), 12);
  // Without a new SetCursor the next print lands on the same place.
  s.PrintAt("XY", 7);
  EXPECT_EQ(rig.text(5, 78, 2), "XY");
}

TEST(ScreenKit, ClearScreenBlanksWithGreyAndHomesTheCursor) {
  Rig rig;
  ScreenKit& s = rig.app.screen;
  // Attribute 112 differs from the 7 expected after clearing, so the test notices if only the
  // characters are blanked and the colours stay.
  s.PrintAt(10, 10, "text", 112);
  s.ClearScreen();
  EXPECT_EQ(rig.row(10), std::string(80, ' '));
  EXPECT_EQ(rig.attr(10, 10), 7);
  EXPECT_EQ(rig.machine.video.cursor.row, 1);
  EXPECT_EQ(rig.machine.video.cursor.col, 1);
}

TEST(ScreenKit, SetCursorMovesShowsAndShapes) {
  Rig rig;
  ScreenKit& s = rig.app.screen;
  s.SetCursor(4, 9, true, 4, 7);
  EXPECT_EQ((platform::Cursor{4, 9, true, 4, 7}), rig.machine.video.cursor);
  s.SetCursor(std::nullopt, 20, false);  // row kept, shape kept
  EXPECT_EQ((platform::Cursor{4, 20, false, 4, 7}), rig.machine.video.cursor);
}

TEST(ScreenKit, DrawBoxStyles) {
  Rig rig;
  ScreenKit& s = rig.app.screen;
  // The arguments are top, left, bottom, right, style and attribute, with both corners inside the
  // box: columns 1 to 80 give two corners and 78 line characters.
  s.DrawBox(1, 1, 25, 80, 1, 10);
  EXPECT_EQ(
      rig.row(1), "┌" + std::string() + [] {
        std::string h;
        for (int i = 0; i < 78; ++i) h += "─";
        return h;
      }() + "┐");
  EXPECT_EQ(rig.text(13, 1, 1), "│");
  EXPECT_EQ(rig.text(13, 80, 1), "│");
  EXPECT_EQ(rig.text(13, 2, 78), std::string(78, ' '));  // inside untouched
  EXPECT_EQ(rig.text(25, 1, 2), "└─");
  EXPECT_EQ(rig.text(25, 80, 1), "┘");

  s.DrawBox(10, 20, 12, 24, 2, 30);
  EXPECT_EQ(rig.text(10, 20, 5), "╔═══╗");
  EXPECT_EQ(rig.text(11, 20, 5), "║   ║");
  EXPECT_EQ(rig.text(12, 20, 5), "╚═══╝");
  EXPECT_EQ(rig.attr(11, 24), 30);

  // A style other than 1 and 2 is taken as the character to draw with: 177 is the shaded block in
  // code page 437. It makes corners and edges alike, and the inside stays as it was.
  s.DrawBox(3, 3, 5, 6, 177, 10);
  EXPECT_EQ(rig.text(3, 3, 4), "▒▒▒▒");
  EXPECT_EQ(rig.text(4, 3, 4), "▒  ▒");
}

TEST(ScreenKit, RecolourKeepsCharacters) {
  Rig rig;
  ScreenKit& s = rig.app.screen;
  // Rows 1 to 25 get the letters B to Z, one letter a row, so text moved to another row would show
  // up as well as text overwritten.
  for (int r = 1; r <= 25; ++r) s.PrintAt(r, 1, std::string(80, static_cast<char>('A' + r % 26)), 7);
  auto before = rig.machine.video.cells;
  s.Recolour(4, 1, 22, 80, 0x1E);
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) {
      EXPECT_EQ(rig.machine.video.at(r, c).ch, before[r - 1][c - 1].ch);
      EXPECT_EQ(rig.attr(r, c), r >= 4 && r <= 22 ? 0x1E : 7);
    }
}

TEST(ScreenKit, SaveAndRestoreGiveBackTheExactCells) {
  Rig rig;
  ScreenKit& s = rig.app.screen;
  // Neighbouring cells mostly differ in character and colour, and the codes run from 32 up to at
  // most 231, beyond ASCII. A restore that is off by a cell or goes through a text conversion
  // would not give the same cells.
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) s.PrintAt(r, c, std::string(1, static_cast<char>(32 + (r * c) % 200)), (r + c) % 128);
  auto before = rig.machine.video.cells;
  s.SaveRect(7, 22, 17, 63);
  s.DrawBox(7, 22, 17, 63, 2, 112);
  s.Recolour(8, 23, 16, 62, 112);
  s.PrintAt(10, 25, "Hinweis", 112);
  s.RestoreRect(7, 22, 17, 63);
  // The whole screen is compared, not just the saved rectangle, so a restore that writes outside
  // it fails too.
  EXPECT_EQ(rig.machine.video.cells, before);
}

TEST(ScreenKit, ClockShowsTwelveHourTime) {
  struct Case {
    int h, m, s;
    // Hours 0 and 12 are the special ones: both show as 12, the first am and the second pm. From
    // 13 on, 12 is taken off, so 13 shows as 01.
    const char* shown;
  } cases[] = {{13, 5, 9, "01:05:09 pm"},
               {0, 30, 0, "12:30:00 am"},
               {12, 0, 0, "12:00:00 pm"},
               {11, 59, 59, "11:59:59 am"},
               {23, 0, 1, "11:00:01 pm"}};
  for (const auto& c : cases) EXPECT_EQ(clockText(c.h, c.m, c.s), c.shown);
}

TEST(ScreenKit, ClockReadsTimeOnceAndAdvancesEvery18Ticks) {
  Rig rig;
  ScreenKit& s = rig.app.screen;
  rig.machine.clock = {1989, 6, 15, 13, 59, 58};
  s.Clock(1, 70, 10, 1);
  EXPECT_EQ(rig.text(1, 70, 11), "01:59:58 pm");
  EXPECT_EQ(rig.attr(1, 75), 10);
  rig.machine.clock.hour = 5;  // the system clock is not read again
  // One tick short of a second: the display must still be the old one, and the next tick brings
  // the change.
  rig.machine.ticks(17);
  EXPECT_EQ(rig.text(1, 70, 11), "01:59:58 pm");
  rig.machine.ticks(1);
  EXPECT_EQ(rig.text(1, 70, 11), "01:59:59 pm");
  rig.machine.ticks(18);
  EXPECT_EQ(rig.text(1, 70, 11), "02:00:00 pm");  // seconds and minutes carry
  const auto cursor = rig.machine.video.cursor;
  rig.machine.ticks(18);
  EXPECT_EQ(rig.machine.video.cursor, cursor);  // a redraw never moves the cursor

  // Switching on again reads the time anew. One second past 23:59:59 must wrap to hour 0, shown as
  // 12 am.
  rig.machine.clock = {1989, 6, 15, 23, 59, 59};
  s.Clock(1, 70, 10, 1);
  rig.machine.ticks(18);
  EXPECT_EQ(rig.text(1, 70, 11), "12:00:00 am");
}

TEST(ScreenKit, ClockSwitching) {
  Rig rig;
  ScreenKit& s = rig.app.screen;
  rig.machine.clock = {1989, 6, 15, 9, 0, 0};
  s.Clock(1, 70, 10, 1);
  rig.machine.clock = {1989, 6, 15, 10, 0, 0};
  s.Clock(2, 10, 12, 1);  // on while running: new place, colour and time
  EXPECT_EQ(rig.text(2, 10, 11), "10:00:00 am");
  EXPECT_EQ(rig.attr(2, 10), 12);
  rig.machine.ticks(18);
  EXPECT_EQ(rig.text(2, 10, 11), "10:00:01 am");
  EXPECT_EQ(rig.text(1, 70, 11), "09:00:00 am");  // old place no longer drawn
  s.Clock(0, 0, 0, 5);                            // any other value does nothing
  EXPECT_TRUE(s.clockRunning());
  s.Clock(0, 0, 0, 0);
  // Forty ticks would be two more seconds on a running clock, so an unchanged display shows that
  // it has stopped.
  rig.machine.ticks(40);
  EXPECT_EQ(rig.text(2, 10, 11), "10:00:01 am");  // last display stays
}

TEST(ScreenKit, FileExistsMatchesNormalFilesWithWildcardsIgnoringCase) {
  Rig rig;
  ScreenKit& s = rig.app.screen;
  rig.writeFile("stamm4.dat", "x");
  rig.writeFile(".hidden", "x");
  std::filesystem::create_directory(rig.dir() / "REIS1989.DAT");
  EXPECT_TRUE(s.FileExists("STAMM4.DAT"));
  EXPECT_TRUE(s.FileExists("STAMM?.DAT"));
  EXPECT_TRUE(s.FileExists("*.DAT"));
  EXPECT_FALSE(s.FileExists("STAMM3.DAT"));
  EXPECT_FALSE(s.FileExists("REIS*.DAT"));  // a directory is no file
  EXPECT_FALSE(s.FileExists(".hidden"));
  EXPECT_FALSE(s.FileExists("*.TXT"));
}

TEST(ScreenKit, StarDotStarMatchesNamesWithoutADotToo) {
  Rig rig;
  // The folder is still empty here, so even the widest pattern finds nothing.
  EXPECT_FALSE(rig.app.screen.FileExists("*.*"));
  rig.writeFile("ANWENDER", "x");
  EXPECT_TRUE(rig.app.screen.FileExists("*.*"));
  EXPECT_FALSE(rig.app.screen.FileExists("*.DAT"));
}

TEST(ScreenKit, DriveTests) {
  Rig rig;
  ScreenKit& s = rig.app.screen;
  EXPECT_EQ(s.CurrentDrive(), 'C');
  EXPECT_TRUE(s.DriveReadyForReading('C'));
  EXPECT_TRUE(s.DriveReadyForWriting('C'));
  EXPECT_TRUE(rig.files().empty()) << "LIKE-WOW.MAN must not remain";

  // A folder that cannot be written even by root: /proc.
  platform::HeadlessMachine plain;
  std::filesystem::current_path("/proc");
  // The qualified name calls the base class's own write test, whatever the headless machine puts
  // in its place. It returns true on failure, hence the negation.
  const bool writable = !plain.platform::Machine::driveWriteTest();
  // The working folder belongs to the whole process, so the result is kept and the rig's folder
  // entered again before anything is checked.
  std::filesystem::current_path(rig.dir());
  EXPECT_FALSE(writable);
  EXPECT_FALSE(std::filesystem::exists("/proc/LIKE-WOW.MAN"));
}

TEST(ScreenKit, PrinterReadyOnlyForStatus90) {
  Rig rig;
  // 0xD0 and 0x98 hold all the bits of 0x90 and one more, and 0x10 lacks one of them: the whole
  // byte must match, not just a mask.
  for (int status : {0x90, 0x10, 0xD0, 0x00, 0x98}) {
    rig.machine.printerStatusByte = static_cast<std::uint8_t>(status);
    EXPECT_EQ(rig.app.screen.PrinterReady(1), status == 0x90) << status;
  }
}
