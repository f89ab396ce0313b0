/*
 * Checks the six screen colours from the text of their file, through loading, to the screen that
 * edits and saves them. The first tests pass strings straight to the conversion functions; the
 * rest run the real load and screen code on a Rig with scripted keys, then look at screen text,
 * colour attributes, files and the scheme in the App. A script that stops early leaves the screen
 * standing at that point, which is how the intermediate pictures are examined. Changed values stay
 * on the editing screen until J is answered; only then do they reach the scheme, and after it
 * FARBE.DAT.
 */
#include "ui/colours.h"

#include <gtest/gtest.h>

#include "frame/main_menu.h"
#include "support/rig.h"
#include "ui/colour_load.h"
#include "ui/colour_screen.h"

namespace {

// A number has a blank before and after it, so two blanks stand between neighbours; the line ends
// in CR LF.
const std::string DefaultFile = " 10  10  10  112  112  112 \r\n";

// The order is that of the numbers in the file and of the rows in the screen's table, so the
// expected lists can be compared with either.
std::vector<int> six(const ColourScheme& c) {
  return {c.menuRows, c.middleField, c.keyHelp, c.inputField, c.hintWindow, c.highlight};
}

const std::vector<int> Defaults = {10, 10, 10, 112, 112, 112};

// Keys already in the rig's script are used before the ones given here. The result is true once
// the screen has returned, so a test that stops in the middle doesn't check it.
bool runColourScreen(Rig& rig, std::initializer_list<Step> keys) {
  return rig.run([](App& a) { ColourScreen(a.ui, a.colours); }, keys);
}

// The value shown for colour n in the table.
std::string shownValue(const Rig& rig, int n) { return rig.text(9 + n, 28, 3); }

// Right-aligned as in the table: 7 becomes two blanks and "7". The value may have at most three
// digits, since a longer one would make the unsigned subtraction wrap.
std::string threeWide(int value) {
  std::string digits = std::to_string(value);
  return std::string(3 - digits.size(), ' ') + digits;
}

}  // namespace

TEST(ColourFile, ReadsSixNumbersWhateverSeparatesThem) {
  struct Case {
    std::string text;
    std::vector<int> colours;
  };
  // An unusable word still uses up its place. In the row with 2.5, -1, 256 and 99999999999, places
  // 2 to 5 keep 10, 10, 112, 112 and the 7 still lands in place 6.
  const Case cases[] = {
      {DefaultFile, Defaults},
      {" 1  2  3  4  5  6 \r\n", {1, 2, 3, 4, 5, 6}},
      {"1,2,3,4,5,6", {1, 2, 3, 4, 5, 6}},
      {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n", {1, 2, 3, 4, 5, 6}},
      {"1, 2,\r\n3 4\n5,6 7 8", {1, 2, 3, 4, 5, 6}},               // more than six: the rest is ignored
      {" 0  200  255  127  1  2 \r\n", {0, 200, 255, 127, 1, 2}},  // used as they are
      // Damaged files: what is missing or no colour keeps its default.
      {"", Defaults},
      {" 30  31 \r\n", {30, 31, 10, 112, 112, 112}},
      {" 30  blau  32  x  y  7 ", {30, 10, 32, 112, 112, 7}},
      {" 30  2.5  -1  256  99999999999  7 ", {30, 10, 10, 112, 112, 7}},
      {"\x1a", Defaults},
  };
  for (const Case& c : cases) EXPECT_EQ(six(coloursFromText(c.text)), c.colours) << c.text;
}

TEST(ColourFile, WritesEachNumberWithItsSignPositionAndABlank) {
  EXPECT_EQ(colourFileText(ColourScheme{}), DefaultFile);
  // Numbers are not padded to a common width, so the length of the line varies with the values.
  EXPECT_EQ(colourFileText({0, 7, 127, 1, 23, 99}), " 0  7  127  1  23  99 \r\n");
}

TEST(ColourLoad, NoFileGivesTheDefaultsAndCreatesNone) {
  Rig rig;
  // Values unlike the defaults, so that the defaults found afterwards must have been set by the
  // load.
  rig.app.colours = {1, 2, 3, 4, 5, 6};
  Status status{-1};
  rig.run([&](App& a) { status = loadColours(a.ui, a.colours); });
  EXPECT_EQ(status, Status::done);
  EXPECT_EQ(six(rig.app.colours), Defaults);
  EXPECT_TRUE(rig.files().empty());
}

TEST(ColourLoad, ReadsTheFileWhateverTheCaseOfItsName) {
  Rig rig;
  rig.writeFile("farbe.dat", " 31  0  47  112  78  113 \r\n");
  rig.run([](App& a) { loadColours(a.ui, a.colours); });
  // A black middle field is taken as it is; the start screen makes it readable.
  EXPECT_EQ(six(rig.app.colours), (std::vector<int>{31, 0, 47, 112, 78, 113}));
  // Loading doesn't rewrite or rename the file, even with a 0 for the middle field in it.
  EXPECT_EQ(rig.readFile("farbe.dat"), " 31  0  47  112  78  113 \r\n");
}

TEST(ColourLoad, DriveNotReadyPromptsInColourTenAndEscGivesUp) {
  Rig rig;
  rig.writeFile("FARBE.DAT", " 1  2  3  4  5  6 \r\n");
  rig.machine.readableOverride = false;
  // With the whole scheme at 20, a prompt shown in 10 can't have taken its colour from the scheme.
  rig.app.colours = {20, 20, 20, 20, 20, 20};
  Status status{-1};
  rig.run([&](App& a) { status = loadColours(a.ui, a.colours); }, {key::Esc});
  EXPECT_EQ(status, Status::gaveUp);
  EXPECT_EQ(rig.text(23, 2, 31), "Laufwerk/Diskette nicht bereit.");
  EXPECT_EQ(rig.attr(23, 2), 10);
  EXPECT_EQ(six(rig.app.colours), (std::vector<int>(6, 20)));  // no colour set

  // The drive is still not ready, so this second load prompts again.
  rig.run([&](App& a) { status = loadColours(a.ui, a.colours); }, {"x"});
  EXPECT_EQ(status, Status::done);  // any other key reads on without testing again
  EXPECT_EQ(six(rig.app.colours), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // One test for each of the two loads; a new test after "x" would make it three.
  EXPECT_EQ(rig.machine.readTests, 2);
}

TEST(ColourScreen, ShowsHelpTableValuesAndPreview) {
  Rig rig;
  // Six different values, so that each attribute checked below tells which colour painted the
  // spot.
  rig.app.colours = {1, 2, 3, 4, 5, 6};
  runColourScreen(rig, {});
  EXPECT_EQ(rig.text(22, 3, 3), " ↑ ");
  EXPECT_EQ(rig.attr(22, 4), 6);
  EXPECT_EQ(rig.text(22, 7, 11), "1 Feld rauf");
  EXPECT_EQ(rig.attr(22, 7), 3);
  EXPECT_EQ(rig.text(23, 21, 30), " ←  Farbziffer um 1 verringern");
  EXPECT_EQ(rig.text(22, 53, 24), " ENTER  im letzten Feld:");
  EXPECT_EQ(rig.text(24, 61, 19), "sonst 1 Feld weiter");
  EXPECT_EQ(rig.text(25, 1, 2), "└─");
  EXPECT_EQ(rig.text(8, 1, 35), "Bildschirm-Teil          │ Farb-Nr:");
  EXPECT_EQ(rig.text(10, 1, 35), "          AUSWAHL-Zeilen │   1     ");
  EXPECT_EQ(rig.text(15, 1, 35), "markierter Auswahl-Punkt │   6     ");
  EXPECT_EQ(rig.text(16, 1, 35), "─────────────────────────┴─────────");
  // The current value is shown in the input field's colour (4), the values at rest in that of the
  // middle field (2).
  EXPECT_EQ(rig.attr(10, 28), 4);  // the current field
  EXPECT_EQ(rig.attr(11, 28), 2);
  EXPECT_EQ(rig.attr(8, 1), 2);
  // Preview: each part in the colours it stands for.
  EXPECT_EQ(rig.text(7, 41, 2), "┌─");
  EXPECT_EQ(rig.attr(7, 41), 1);
  EXPECT_EQ(rig.text(8, 43, 14), "Auswahl-Punkte");
  EXPECT_EQ(rig.attr(8, 60), 6);
  EXPECT_EQ(rig.attr(9, 79), 1);
  EXPECT_EQ(rig.attr(8, 42), 1);  // inside the frames too
  EXPECT_EQ(rig.attr(8, 79), 1);
  EXPECT_EQ(rig.attr(19, 42), 3);
  EXPECT_EQ(rig.attr(19, 79), 3);
  EXPECT_EQ(rig.text(13, 44, 14), " Eingabe-Feld ");
  EXPECT_EQ(rig.attr(13, 45), 4);
  EXPECT_EQ(rig.attr(11, 42), 2);
  EXPECT_EQ(rig.text(19, 43, 32), "Tasten-Belegung + sonst.Hinweise");
  EXPECT_EQ(rig.attr(20, 80), 3);
  EXPECT_EQ(rig.text(17, 55, 23), "z.B. für Privat-KM usw.");
  EXPECT_EQ(rig.attr(16, 50), 5);
  EXPECT_EQ(rig.attr(17, 70), 5);
}

TEST(ColourScreen, RightAndLeftRunRoundZeroTo127) {
  struct Case {
    int start;
    std::string key;
    int shown;
  };
  // 200 can come from a file but lies outside the range the keys run through: a step goes to 0 or
  // 127, not to 201 or 199.
  const Case cases[] = {{127, key::Right, 0}, {0, key::Left, 127},  {10, key::Right, 11},
                        {10, key::Left, 9},   {200, key::Right, 0}, {200, key::Left, 127}};
  for (const Case& c : cases) {
    Rig rig;
    rig.app.colours.menuRows = c.start;
    runColourScreen(rig, {c.key});
    EXPECT_EQ(shownValue(rig, 1), threeWide(c.shown)) << c.start;
    EXPECT_EQ(rig.attr(8, 43), c.shown) << c.start;  // part A redrawn in the new colour
    EXPECT_EQ(rig.app.colours.menuRows, c.start);    // not before the user confirms
  }
}

TEST(ColourScreen, EscLeavesSchemeAndFileAlone) {
  Rig rig;
  rig.writeFile("FARBE.DAT", " 1  2  3  4  5  6 \r\n");
  rig.app.colours = {1, 2, 3, 4, 5, 6};
  // Fields 1 and 2 go to 2 and 3 on the screen before ESC, so there are two changes to drop.
  EXPECT_TRUE(runColourScreen(rig, {key::Right, key::Down, key::Right, key::Esc}));
  EXPECT_EQ(six(rig.app.colours), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(rig.readFile("FARBE.DAT"), " 1  2  3  4  5  6 \r\n");
}

TEST(ColourScreen, CursorKeysMoveTheCurrentFieldRoundAndOtherKeysDoNothing) {
  Rig rig;
  // Up from field 1 is field 6, where "H" (the letter with the code of cursor
  // up) and ENTER-less keys do nothing; down from 6 is 1 again; no question.
  runColourScreen(rig, {key::Up, "H", "P", key::Home, key::Right, key::Down, key::Right});
  // Only the two Rights count: field 6 goes from 112 to 113, then Down wraps to field 1, which
  // goes from 10 to 11.
  EXPECT_EQ(shownValue(rig, 6), "113");
  EXPECT_EQ(shownValue(rig, 1), " 11");
  EXPECT_EQ(rig.attr(10, 28), 112);  // field 1 is current
  EXPECT_EQ(rig.attr(15, 28), 10);
  EXPECT_EQ(rig.text(23, 7, 13), "1 Feld runter");  // the key help, not the question
}

TEST(ColourScreen, EnterOnTheLastFieldAsksAndNStartsAgainWithTheChangedValues) {
  Rig rig;
  rig.app.master[16] = "E";
  // Five ENTERs lead from field 1 to field 6; the sixth, given there, brings up the question.
  runColourScreen(rig, {key::Right, key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, key::Enter});
  EXPECT_EQ(rig.text(23, 19, 37), "Sind die Farb-Angaben richtig (J/N) ?");
  EXPECT_EQ(rig.text(22, 2, 78), std::string(78, ' '));
  EXPECT_EQ(rig.attr(15, 28), 10);  // value 6 back at rest
  EXPECT_EQ(rig.machine.sounds.size(), 1u);

  Rig again;
  again.app.master[16] = "E";
  runColourScreen(again, {key::Right, key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, key::Esc,
                          "x", "n", key::Right});
  EXPECT_EQ(again.machine.sounds.size(), 3u);  // ESC and x asked again
  EXPECT_EQ(again.text(22, 7, 11), "1 Feld rauf");
  // 10 became 11 before the question and 12 after N, so the screen went on from its own values and
  // not from the scheme.
  EXPECT_EQ(shownValue(again, 1), " 12");  // field 1 current, the change kept
  EXPECT_EQ(again.attr(10, 28), 112);
  EXPECT_EQ(again.attr(15, 28), 10);
  // Without a J the scheme still has the old value, and no file is created.
  EXPECT_EQ(again.app.colours.menuRows, 10);
  EXPECT_FALSE(again.exists("FARBE.DAT"));
}

TEST(ColourScreen, ChangingAColourRedrawsOnlyThePreviewPartsThatUseIt) {
  struct Case {
    int field;
    int redrawnRow;  // row 8 is in part A, 12 in part B, 16 in part D, 19 in part C
  };
  const Case cases[] = {{1, 8}, {2, 12}, {3, 19}, {4, 12}, {5, 16}, {6, 8}};
  for (const Case& c : cases) {
    Rig rig;
    // Just before the change a marker is put into each part; a redraw paints it over.
    rig.machine.onTick([&] {
      // 99 is neither a default (10, 112) nor a changed value (11, 113), so a spot that still has
      // it was not repainted.
      for (int row : {8, 12, 16, 19}) rig.app.screen.PrintAt(row, 60, "#", 99);
    });
    for (int i = 1; i < c.field; ++i) rig.machine.script.push_back(key::Down);
    // The tick sets the markers after the screen is drawn and the field reached, but before the
    // Right whose redraw is tested.
    rig.machine.script.push_back(platform::Ticks{1});
    rig.machine.script.push_back(key::Right);
    runColourScreen(rig, {});
    for (int row : {8, 12, 16, 19})
      EXPECT_EQ(rig.attr(row, 60) != 99, row == c.redrawnRow) << "colour " << c.field << " row " << row;
  }
}

TEST(ColourScreen, JTakesTheColoursAndWritesTheFile) {
  Rig rig;
  rig.writeFile("FARBE.DAT", DefaultFile);
  // Colour 2 down to 0: written as it is; the next menu shows the work area in 10.
  rig.machine.script.push_back(key::Down);
  // Exactly ten steps from 10 to 0; one more would wrap to 127.
  for (int i = 0; i < 10; ++i) rig.machine.script.push_back(key::Left);
  EXPECT_TRUE(runColourScreen(rig, {key::Down, key::Down, key::Right, key::Enter, key::Enter, key::Enter, "j"}));
  EXPECT_EQ(rig.readFile("FARBE.DAT"), " 10  0  10  113  112  112 \r\n");
  EXPECT_EQ(six(rig.app.colours), (std::vector<int>{10, 0, 10, 113, 112, 112}));
  // The two blanks at the end cover the rest of the question, which is two characters longer.
  EXPECT_EQ(rig.text(23, 19, 37), "Die Farb-Daten werden gespeichert !  ");
  EXPECT_EQ(rig.files(), (std::vector<std::string>{"FARBE.DAT"}));
  rig.run([](App& a) { MainMenu(a); });
  // The menu replaces the 0 in memory only; the file keeps the 0 that was saved.
  EXPECT_EQ(rig.app.colours.middleField, 10);
  EXPECT_EQ(rig.readFile("FARBE.DAT"), " 10  0  10  113  112  112 \r\n");
}

TEST(ColourScreen, QuestionInTheOldAndSaveInTheNewKeyHelp) {
  Rig rig;
  rig.app.colours = {1, 2, 30, 4, 5, 6};
  // Colour 3 from 30 to 31, then ENTER through to field 6.
  runColourScreen(rig, {key::Down, key::Down, key::Right, key::Enter, key::Enter, key::Enter, key::Enter});
  EXPECT_EQ(rig.text(23, 19, 37), "Sind die Farb-Angaben richtig (J/N) ?");
  EXPECT_TRUE(rig.spanHasAttr(23, 19, 37, 30));
  // The first run ended unconfirmed, so the scheme still holds 30 and the same keys lead to 31
  // again.
  runColourScreen(rig, {key::Down, key::Down, key::Right, key::Enter, key::Enter, key::Enter, key::Enter, "J"});
  EXPECT_EQ(rig.text(23, 19, 37), "Die Farb-Daten werden gespeichert !  ");
  EXPECT_TRUE(rig.spanHasAttr(23, 19, 37, 31));

  // The drive prompt is already in 31: J takes over the new scheme before the drive is tested.
  Rig prompt;
  prompt.machine.writableOverride = false;
  prompt.app.colours = {1, 2, 30, 4, 5, 6};
  runColourScreen(prompt, {key::Down, key::Down, key::Right, key::Enter, key::Enter, key::Enter, key::Enter, "J"});
  EXPECT_EQ(prompt.text(23, 2, 31), "Laufwerk/Diskette nicht bereit.");
  EXPECT_EQ(prompt.attr(23, 2), 31);
}

TEST(ColourScreen, ANotWritableDriveKeepsTheNewColoursButNotTheFile) {
  Rig rig;
  rig.writeFile("FARBE.DAT", DefaultFile);
  rig.machine.writableOverride = false;
  rig.app.colours.keyHelp = 30;
  // J makes the first drive test, "x" the second, and ESC gives up the saving only: the screen
  // still returns with the new colours in force.
  EXPECT_TRUE(runColourScreen(rig, {key::Up, key::Right, key::Enter, "J", "x", key::Esc}));
  EXPECT_EQ(rig.text(23, 2, 31), "Laufwerk/Diskette nicht bereit.");
  EXPECT_EQ(rig.attr(23, 2), 30);
  EXPECT_EQ(rig.machine.writeTests, 2);  // "x" tested again
  EXPECT_EQ(rig.app.colours.highlight, 113);
  EXPECT_EQ(rig.readFile("FARBE.DAT"), DefaultFile);

  Rig later;
  // Here the drive is ready but one write fails; "x" tries again and the file is written with the
  // changed sixth value.
  later.machine.writeFailures = 1;
  EXPECT_TRUE(runColourScreen(later, {key::Up, key::Right, key::Enter, "J", "x"}));
  EXPECT_EQ(later.readFile("FARBE.DAT"), " 10  10  10  112  112  113 \r\n");
}
