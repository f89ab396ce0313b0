/*
 * Runs the three text screens with scripted keys and checks the screen, the texts in memory and
 * the files. The 42 texts share one table: purposes 1 to 14 and routes 15 to 28 go to TEXT.DAT
 * together, costs 29 to 42 to TEXT1.DAT. Leaving text 14 with Enter brings up the question, which
 * is why key lists go Up from text 1 before Enter. J saves, N returns to text 14, and Esc in a
 * field drops the edits.
 */
#include "master/text_entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "master/text_tables_load.h"
#include "support/rig.h"

namespace {

// The bytes of a text file with the given entries, all others empty.
std::string textFile(int lineCount, const std::map<int, std::string>& entries) {
  // Entries are quoted and end with CR LF, and missing ones still take a line, so that a text
  // keeps its position. An entry numbered above lineCount is left out.
  std::string out;
  for (int line = 1; line <= lineCount; ++line) {
    auto it = entries.find(line);
    out += "\"" + (it == entries.end() ? std::string() : it->second) + "\"\r\n";
  }
  return out;
}

bool runScreen(Rig& rig, TextTable selector, std::initializer_list<Step> keys) {
  return rig.run([selector](App& a) { TextEntryScreen(a, selector); }, keys);
}

}  // namespace

TEST(TextEntryScreen, ShowsFourteenNumberedFieldsOfTheTablesLength) {
  struct Case {
    TextTable selector;
    int length;
  };
  for (const Case c : {Case{TextTable::Purpose, 60}, Case{TextTable::Route, 60}, Case{TextTable::Cost, 37}}) {
    Rig rig;
    // Six different numbers, so that the colour roles can be told apart by the attribute of a
    // cell.
    rig.app.colours = {1, 2, 3, 4, 5, 6};
    runScreen(rig, c.selector, {});
    EXPECT_EQ(rig.text(5, 1, 2), "┌─");
    EXPECT_EQ(rig.text(20, 79, 2), "─┘");
    EXPECT_EQ(rig.attr(5, 1), 2);
    const std::string field = "░" + std::string(static_cast<size_t>(c.length), ' ') + "░";
    // The label takes 13 cells and the opening frame one, so the field starts at column 17; text n
    // is on row n + 5.
    EXPECT_EQ(rig.text(6, 3, 14 + c.length + 1), "Text-Nr.: 1  " + field) << static_cast<int>(c.selector);
    EXPECT_EQ(rig.text(14, 3, 14), "Text-Nr.: 9  ░");
    EXPECT_EQ(rig.text(19, 3, 14), "Text-Nr.: 14 ░");
    EXPECT_EQ(rig.text(19, 17 + c.length, 2), "░ ");
    EXPECT_EQ(rig.attr(19, 12), 2);
    EXPECT_EQ(rig.text(22, 3, 5), " INS ");  // the editing key help
    EXPECT_EQ(rig.attr(22, 3), 6);
    EXPECT_EQ(rig.attr(6, 17), 4);  // text 1 is being edited
    EXPECT_EQ(rig.attr(7, 17), 2);
  }
}

TEST(TextEntryScreen, ShowsTheTextsOfItsOwnTable) {
  struct Case {
    TextTable selector;
    int firstEntry;
  };
  for (const Case c : {Case{TextTable::Purpose, 1}, Case{TextTable::Route, 15}, Case{TextTable::Cost, 29}}) {
    Rig rig;
    for (int n = 1; n <= 42; ++n) rig.app.texts[n] = "Eintrag " + std::to_string(n);
    runScreen(rig, c.selector, {});
    // The blank at the end matters: without it "Eintrag 1" would also match "Eintrag 15", the
    // first text of another table.
    const std::string first = "Eintrag " + std::to_string(c.firstEntry) + " ";
    const std::string last = "Eintrag " + std::to_string(c.firstEntry + 13) + " ";
    EXPECT_EQ(rig.text(6, 17, static_cast<int>(first.size())), first);
    EXPECT_EQ(rig.text(19, 17, static_cast<int>(last.size())), last);
  }
}

TEST(TextEntryScreen, ConfirmingThePurposeTextsCreatesTextDatWithAll28Lines) {
  Rig rig;
  EXPECT_TRUE(
      runScreen(rig, TextTable::Purpose, {"Kundenbesuch", key::Down, "Messe", key::Up, key::Up, key::Enter, "J"}));
  EXPECT_EQ(rig.readFile("TEXT.DAT"), textFile(28, {{1, "Kundenbesuch"}, {2, "Messe"}}));
  EXPECT_EQ(rig.app.texts[1], "Kundenbesuch");
  EXPECT_EQ(rig.app.texts[2], "Messe");
  EXPECT_EQ(rig.text(23, 19, 37), "Die Text-Daten werden gespeichert !  ");
  EXPECT_EQ(rig.files(), (std::vector<std::string>{"TEXT.DAT"}));
}

TEST(TextEntryScreen, ARouteChangeRewritesTextDatWithThePurposesUnchanged) {
  Rig rig;
  const std::string before = textFile(28, {{1, "Anlass 1"}, {14, "Anlass 14"}, {15, "Weg 1"}, {20, "Weg 6"}});
  rig.writeFile("TEXT.DAT", before);
  // The save rewrites the whole file from memory. Without this load the purposes there would be
  // empty and the new file would lose them.
  rig.run([](App& a) { loadTextTables(a.ui, a.colours.keyHelp, a.texts); });
  // Typing starts at the end of the stored text, so -Bremen is appended to Weg 1.
  EXPECT_TRUE(runScreen(rig, TextTable::Route, {"-Bremen", key::Up, key::Enter, "j"}));
  EXPECT_EQ(rig.readFile("TEXT.DAT"),
            textFile(28, {{1, "Anlass 1"}, {14, "Anlass 14"}, {15, "Weg 1-Bremen"}, {20, "Weg 6"}}));
  EXPECT_FALSE(rig.exists("TEXT1.DAT"));
}

TEST(TextEntryScreen, TheCostScreenWritesText1DatOnly) {
  Rig rig;
  // A one-line file shows whether it was touched, as a save would turn it into 28 lines.
  rig.writeFile("TEXT.DAT", "\"unberuehrt\"\r\n");
  rig.app.texts[1] = "unberuehrt";
  EXPECT_TRUE(runScreen(rig, TextTable::Cost, {"Parkgebühr", key::Up, key::Enter, "J"}));
  // ü is stored as the CP437 byte 0x81. The h after the escape is no hex digit, so the escape ends
  // there.
  EXPECT_EQ(rig.readFile("TEXT1.DAT"), textFile(14, {{1, "Parkgeb\x81hr"}}));
  EXPECT_EQ(rig.readFile("TEXT.DAT"), "\"unberuehrt\"\r\n");
  EXPECT_EQ(rig.app.texts[29], "Parkgeb\x81hr");
}

TEST(TextEntryScreen, FieldsWrapAroundAndNGoesOnAtText14) {
  struct Case {
    const char* what;
    std::vector<Step> keys;
    std::map<int, std::string> entries;
  };
  // The place of the typed letter in the file shows which field was active. At the question x and
  // Esc are ignored, so the last case still saves, with all texts empty.
  const Case cases[] = {
      {"up on text 1 is text 14", {key::Up, "X", key::Enter, "J"}, {{14, "X"}}},
      {"down on text 14 is text 1", {key::Up, key::Down, "Y", key::Up, key::Enter, "J"}, {{1, "Y"}}},
      {"ENTER goes to the next text", {key::Enter, "Z", key::Up, key::Up, key::Enter, "J"}, {{2, "Z"}}},
      {"N goes on at text 14", {key::Up, key::Enter, "n", "W", key::Enter, "J"}, {{14, "W"}}},
      {"other keys ask again", {key::Up, key::Enter, "x", key::Esc, "J"}, {}},
  };
  for (const Case& c : cases) {
    Rig rig;
    for (const Step& k : c.keys) rig.script({k});
    EXPECT_TRUE(rig.run([](App& a) { TextEntryScreen(a, TextTable::Purpose); })) << c.what;
    EXPECT_EQ(rig.readFile("TEXT.DAT"), textFile(28, c.entries)) << c.what;
  }
}

TEST(TextEntryScreen, TheQuestionClearsTheKeyHelpAndNDrawsItAgain) {
  Rig rig;
  rig.app.master[16] = "E";
  runScreen(rig, TextTable::Purpose, {key::Up, key::Enter});
  EXPECT_EQ(rig.text(22, 2, 78), std::string(78, ' '));
  EXPECT_EQ(rig.text(23, 2, 78), std::string(17, ' ') + "Sind die Text-Angaben richtig (J/N) ?" + std::string(24, ' '));
  EXPECT_EQ(rig.machine.sounds, (std::vector<std::string>{"tune:523/31,587/31,659/31,698/31,784/31"}));
  Rig no;
  runScreen(no, TextTable::Purpose, {key::Up, key::Enter, "N"});
  EXPECT_EQ(no.text(22, 3, 5), " INS ");
  // This rig keeps its starting colours, where 112 is the editing colour.
  EXPECT_EQ(no.attr(19, 17), 112);  // text 14 is being edited again
}

TEST(TextEntryScreen, QuestionAndSaveMessageComeInKeyHelp) {
  Rig rig;
  rig.app.colours = {1, 2, 3, 4, 5, 6};
  runScreen(rig, TextTable::Route, {key::Up, key::Enter});
  EXPECT_TRUE(rig.spanHasAttr(23, 19, 37, 3));
  EXPECT_TRUE(rig.spanHasAttr(22, 2, 78, 3));
  runScreen(rig, TextTable::Route, {key::Up, key::Enter, "J"});
  // Two blanks at the end bring the message to 37 cells, the length of the question it replaces,
  // so nothing of the question is left over.
  EXPECT_EQ(rig.text(23, 19, 37), "Die Text-Daten werden gespeichert !  ");
  EXPECT_TRUE(rig.spanHasAttr(23, 19, 37, 3));
}

TEST(TextEntryScreen, EscAfterSeveralChangesKeepsTablesAndFile) {
  Rig rig;
  const std::string before = textFile(28, {{1, "eins"}, {2, "zwei"}});
  rig.writeFile("TEXT.DAT", before);
  rig.app.texts[1] = "eins";
  rig.app.texts[2] = "zwei";
  // Down accepts the text before it, so X and Y were already taken over when Esc came, and still
  // nothing reaches app.texts or the file.
  EXPECT_TRUE(runScreen(rig, TextTable::Purpose, {"X", key::Down, "Y", key::Down, "Z", key::Esc}));
  EXPECT_EQ(rig.app.texts[1], "eins");
  EXPECT_EQ(rig.app.texts[2], "zwei");
  EXPECT_EQ(rig.app.texts[3], "");
  EXPECT_EQ(rig.readFile("TEXT.DAT"), before);
}

TEST(TextEntryScreen, ATextHoldsAtMostItsFieldLength) {
  struct Case {
    TextTable selector;
    size_t length;
    const char* file;
    int lines;
  };
  for (const Case c : {Case{TextTable::Purpose, 60, "TEXT.DAT", 28}, Case{TextTable::Cost, 37, "TEXT1.DAT", 14}}) {
    Rig rig;
    const std::string typed(70, 'a');
    rig.script({typed, key::Up, key::Enter, "J"});
    EXPECT_TRUE(rig.run([&](App& a) { TextEntryScreen(a, c.selector); }));
    EXPECT_EQ(rig.readFile(c.file), textFile(c.lines, {{1, std::string(c.length, 'a')}}));
    // A character past the field length is dropped with a beep: 70 typed give 10 beeps at length
    // 60 and 33 at 37.
    EXPECT_EQ(std::count(rig.machine.sounds.begin(), rig.machine.sounds.end(), "beep"), 70 - int(c.length));
  }
}

TEST(TextEntryScreen, ANotWritableDriveKeepsTheTextsButNotTheFile) {
  Rig rig;
  rig.writeFile("TEXT.DAT", textFile(28, {}));
  rig.machine.writableOverride = false;
  rig.app.colours.keyHelp = 30;
  // The write test after J fails, x has it tried again, and Esc gives up.
  EXPECT_TRUE(runScreen(rig, TextTable::Purpose, {"neu", key::Up, key::Enter, "J", "x", key::Esc}));
  EXPECT_EQ(rig.text(23, 2, 31), "Laufwerk/Diskette nicht bereit.");
  EXPECT_EQ(rig.attr(23, 2), 30);
  EXPECT_EQ(rig.machine.writeTests, 2);
  EXPECT_EQ(rig.readFile("TEXT.DAT"), textFile(28, {}));
  EXPECT_EQ(rig.app.texts[1], "neu");  // written by the next store of this file

  rig.machine.writableOverride = true;
  // This save comes from the route screen and still brings out neu, since both tables are written
  // together.
  EXPECT_TRUE(runScreen(rig, TextTable::Route, {"Weg", key::Up, key::Enter, "J"}));
  EXPECT_EQ(rig.readFile("TEXT.DAT"), textFile(28, {{1, "neu"}, {15, "Weg"}}));

  Rig later;
  later.machine.writeFailures = 1;
  EXPECT_TRUE(runScreen(later, TextTable::Cost, {"Taxi", key::Up, key::Enter, "J", "x"}));
  EXPECT_EQ(later.readFile("TEXT1.DAT"), textFile(14, {{1, "Taxi"}}));
}

TEST(TextEntryScreen, FunctionKeysLeaveTheTextsAlone) {
  // F1 and F3 reach the field editor, but its row-bound keys belong to the
  // trip form: on these screens they must not browse or turn a text into a code.
  Rig rig;
  rig.app.texts[29] = "Taxi";
  rig.app.texts[30] = "Parken";
  // Five Downs lead to text 6. After F1 and F3, Enter goes to 7, and seven Ups wrap round to 14.
  EXPECT_TRUE(runScreen(rig, TextTable::Cost,
                        {key::Down, key::Down, key::Down, key::Down, key::Down, "Maut", key::F1, key::F3, key::Enter,
                         key::Up, key::Up, key::Up, key::Up, key::Up, key::Up, key::Up, key::Enter, "J"}));
  EXPECT_EQ(rig.readFile("TEXT1.DAT"), textFile(14, {{1, "Taxi"}, {2, "Parken"}, {6, "Maut"}}));

  Rig purpose;
  purpose.app.texts[1] = "Kundenbesuch";
  EXPECT_TRUE(runScreen(purpose, TextTable::Purpose,
                        {key::Down, key::Down, key::Down, key::Down, "Messe", key::F1, key::Up, key::Up, key::Up,
                         key::Up, key::Up, key::Enter, "J"}));
  EXPECT_EQ(purpose.app.texts[5], "Messe");
  // The field has 60 cells: five letters, 55 blanks and then the frame.
  EXPECT_EQ(purpose.text(10, 17, 61), "Messe" + std::string(55, ' ') + "░");
}
