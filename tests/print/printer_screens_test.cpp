/*
 * Scripted keys drive the two printer screens in a simulated machine, and the tests then check
 * screen cells, colours, tones, the settings in memory and the bytes of DRUCKER.DAT. Both screens
 * work on the same 20-item settings: the codes screen edits items 1 to 7 and the format screen
 * items 11 to 14, yet saving from either writes all 20. The path is the same in both: edit the
 * fields, press ENTER on the last one, answer the J/N question, and J saves. Scripts therefore
 * often press Up first, which wraps from field 1 to the last field.
 */
#include "print/printer_screens.h"

#include <gtest/gtest.h>

#include "support/rig.h"
#include "util/cp437.h"

namespace {

// Builds the exact bytes expected on disk: items 1 to 20 in order, each in double quotes and ended
// by CR LF. An empty item still takes a line, as "".
std::string fileOf(const PrinterSettings& p) {
  std::string out;
  for (int n = 1; n <= 20; ++n) out += "\"" + p[n] + "\"\r\n";
  return out;
}

// Each call opens the screen afresh on the settings the rig holds, so edits saved by one call are
// the starting values of the next. The result is checked only for scripts that end by leaving the
// screen; others stop with it still waiting, so that its cells can be inspected.
bool codes(Rig& rig, const std::vector<Step>& keys) {
  for (const Step& k : keys) rig.script({k});
  return rig.run([](App& a) { PrinterCodesScreen(a.ui, a.colours, a.printer); });
}

bool format(Rig& rig, const std::vector<Step>& keys) {
  for (const Step& k : keys) rig.script({k});
  return rig.run([](App& a) { PrintFormatScreen(a.ui, a.colours, a.printer); });
}

// The screen shows the text from (row, col).
void expectShown(const Rig& rig, int row, int col, const std::string& text) {
  // The width is counted after conversion to CP437, where a character is one byte and one cell. In
  // UTF-8 a frame character such as "┌" has three bytes, so the size of the plain string would
  // read too many cells.
  EXPECT_EQ(rig.text(row, col, static_cast<int>(cp437(text).size())), text) << "row " << row;
}

}  // namespace

TEST(PrinterCodesScreen, ShowsHelpLabelsFieldsAndValues) {
  Rig rig;
  // Six different values let an attribute check tell which colour setting was used.
  rig.app.colours = {1, 2, 3, 4, 5, 6};
  codes(rig, {});
  expectShown(rig, 5, 1, "┌");
  expectShown(rig, 6, 2, "Diese Angaben stehen in Ihrem Druckerhandbuch: (z.B.: STAR NL10)");
  expectShown(rig, 7, 12, "Drucker-Reset --> Steuercode = <ESC> ''@''");
  expectShown(rig, 8, 22, "<ESC> = CHR$(27)");
  expectShown(rig, 9, 22, "''@'' = CHR$(64)");
  expectShown(rig, 10, 2, "Als Trennung zwischen den Steuerzeichen ist das KOMMA (,) zu verwenden");
  expectShown(rig, 11, 2, "Also lautet die Eingabe: 27,64");
  // The label with its trailing space takes 19 cells from column 17, so the left edge of the field
  // is at column 36 and its value starts at 37, the column the attribute checks read. The field is
  // 20 cells wide.
  expectShown(rig, 13, 17, "   Drucker - Reset ░27,64,27,82,2       ░ ");
  expectShown(rig, 14, 17, "SCHMAL-Schrift EIN ░27,15               ░");
  expectShown(rig, 15, 23, "Seiten-Länge ░27,67               ░");
  expectShown(rig, 16, 24, "linker Rand ░27,108              ░");
  expectShown(rig, 17, 22, "Blattvorschub ░12                  ░");
  expectShown(rig, 18, 24, "Oberer Rand ░27,114              ░");
  expectShown(rig, 19, 17, "SCHMAL-Schrift AUS ░18                  ░");
  EXPECT_EQ(rig.attr(19, 17), 2);
  EXPECT_EQ(rig.attr(13, 37), 4);  // field 1 is being edited
  EXPECT_EQ(rig.attr(14, 37), 2);
  expectShown(rig, 22, 3, " INS ");
  EXPECT_EQ(rig.attr(22, 3), 6);
}

TEST(PrintFormatScreen, ShowsHelpDividerLabelsAndValues) {
  Rig rig;
  rig.app.colours = {1, 2, 3, 4, 5, 6};
  format(rig, {});
  expectShown(rig, 6, 3, "Die folgenden Angaben sind für den Listen-Ausdruck relevant.");
  expectShown(rig, 7, 3, "Bei Vorgabe 'ENDLOS' wird automatisch das Seitenende übersprungen.");
  expectShown(rig, 8, 3, "Bei Vorgabe 'EINZELBLATT'wird bei Seitenende auf Tastendruck zum Blattwechsel");
  expectShown(rig, 9, 3, "gewartet.");
  expectShown(rig, 10, 3, "Der 'linke Rand' erwartet die Anzahl der freien Spalten, die links frei");
  expectShown(rig, 11, 3, "bleiben sollen.");
  expectShown(rig, 12, 3, "Als BLATTLÄNGE wird die Zahl der zu bedruckenden Zeilen des Blattes erwartet.");
  std::string divider = "├";
  for (int i = 0; i < 78; ++i) divider += "─";
  // One corner piece, 78 line cells and the other corner piece fill the whole 80-column row.
  EXPECT_EQ(rig.row(14), divider + "┤");
  expectShown(rig, 15, 2, "Einzelblatt oder Endlos-Vordrucke ░V░ E/V");
  expectShown(rig, 16, 2, "                      linker Rand ░10░ Spalten (gilt nicht für Reise-Liste)");
  expectShown(rig, 17, 2, "                       Blattlänge ░72 ░ Zeile");
  expectShown(rig, 18, 2, "      Frei-Zeilen für oberen Rand ░3 ░ Zeile");
  EXPECT_EQ(rig.attr(15, 37), 4);
  EXPECT_EQ(rig.attr(16, 37), 2);
  expectShown(rig, 24, 66, "ESC");
}

TEST(PrinterScreens, NoFileUntilAScreenIsConfirmedThenAllTwentyLines) {
  Rig rig;
  // Esc is pressed on field 4 here and on field 1 below, so leaving is tried from both a middle
  // and the first field.
  codes(rig, {key::Down, key::Down, key::Down, key::Esc});
  format(rig, {key::Esc});
  EXPECT_TRUE(rig.files().empty());

  // The codes screen also writes the print format held in memory.
  rig.app.printer[13] = "66";
  // Typing goes on at the end of the existing value: "27,64,27,82,2" and ",0" give
  // "27,64,27,82,2,0".
  EXPECT_TRUE(codes(rig, {",0", key::Up, key::Enter, "J"}));
  PrinterSettings expected;
  expected[1] = "27,64,27,82,2,0";
  expected[13] = "66";
  EXPECT_EQ(rig.readFile("DRUCKER.DAT"), fileOf(expected));
  EXPECT_EQ(rig.app.printer.item, expected.item);
  expectShown(rig, 23, 19, "Die Drucker-Daten werden gespeichert !  ");

  // The format screen also writes the control strings held in memory.
  rig.app.printer[2] = "27,77";
  // Starting from an empty item means the "e" found in the file can only come from the key typed
  // below.
  rig.app.printer[11] = "";
  // Three Downs lead from item 11 to item 14, where "3" and "0" give "30". The lower-case j is
  // accepted as yes.
  EXPECT_TRUE(format(rig, {"e", key::Down, key::Down, key::Down, "0", key::Enter, "j"}));
  expected[2] = "27,77";
  expected[11] = "e";  // stored as typed
  expected[14] = "30";
  EXPECT_EQ(rig.readFile("DRUCKER.DAT"), fileOf(expected));
}

TEST(PrinterScreens, EscLeavesSettingsAndFileAlone) {
  const std::string file = fileOf(PrinterSettings{});
  for (bool codesScreen : {true, false}) {
    Rig rig;
    rig.writeFile("DRUCKER.DAT", file);
    // Three fields are changed before Esc, so edits in fields already left must be dropped as well
    // as the one in the current field.
    const std::vector<Step> keys = {"1", key::Down, "2", key::Down, "3", key::Esc};
    EXPECT_TRUE(codesScreen ? codes(rig, keys) : format(rig, keys));
    EXPECT_EQ(rig.app.printer.item, PrinterSettings{}.item);
    EXPECT_EQ(rig.readFile("DRUCKER.DAT"), file);
  }
}

TEST(PrinterScreens, FieldsWrapAroundAndNStartsAgainAtTheFirstField) {
  struct Case {
    const char* what;
    bool codesScreen;
    std::vector<Step> keys;
    int item;
    std::string value;
  };
  // Each case changes at most one item, and its value shows where the cursor was. For example Up
  // goes from field 1 to field 7, and "1" typed after "18" gives "181". A single DEL empties the
  // whole field. In the last case Esc at the question does not leave the screen, so J still saves.
  const Case cases[] = {
      {"codes: up on field 1 is field 7", true, {key::Up, "1", key::Enter, "J"}, 7, "181"},
      {"codes: down on field 7 is field 1",
       true,
       {key::Up, key::Down, "1", key::Up, key::Enter, "J"},
       1,
       "27,64,27,82,21"},
      {"codes: ENTER goes on", true, {key::Enter, "1", key::Up, key::Up, key::Enter, "J"}, 2, "27,151"},
      {"codes: N starts at field 1",
       true,
       {key::Up, key::Enter, "n", "1", key::Up, key::Enter, "J"},
       1,
       "27,64,27,82,21"},
      {"format: up on field 1 is field 4", false, {key::Up, "1", key::Enter, "J"}, 14, "31"},
      {"format: down on field 4 is field 1",
       false,
       {key::Up, key::Down, key::Down, "1", key::Up, key::Up, key::Enter, "J"},
       12,
       "1"},
      {"format: N starts at field 1", false, {key::Up, key::Enter, "N", key::Up, "1", key::Enter, "J"}, 14, "31"},
      {"codes: a field emptied with DEL is an empty item",
       true,
       {key::Down, key::Down, key::Del, key::Up, key::Up, key::Up, key::Enter, "J"},
       3,
       ""},
      {"other keys ask again", false, {key::Up, key::Enter, "x", key::Esc, "J"}, 14, "3"},
  };
  for (const Case& c : cases) {
    Rig rig;
    // Starts from the defaults, so comparing the whole file also proves that no other item
    // changed.
    PrinterSettings expected;
    // An empty margin on the format screen shows which field took a digit.
    if (!c.codesScreen) rig.app.printer[12] = expected[12] = "";
    EXPECT_TRUE(c.codesScreen ? codes(rig, c.keys) : format(rig, c.keys)) << c.what;
    expected[c.item] = c.value;
    EXPECT_EQ(rig.readFile("DRUCKER.DAT"), fileOf(expected)) << c.what;
  }
}

TEST(PrinterScreens, TheQuestionReplacesTheKeyHelpAndNShowsItAgain) {
  Rig rig;
  // Item 16 of the master data switches the tone on; "e" here and "E" below both count as on.
  rig.app.master[16] = "e";
  codes(rig, {key::Up, key::Enter});
  // Both help rows are checked over their full inner width, since leftovers of the key help beside
  // the question would otherwise go unnoticed. The 40-character question has 17 blanks before it
  // and 21 after, 78 in all.
  EXPECT_EQ(rig.text(22, 2, 78), std::string(78, ' '));
  EXPECT_EQ(rig.text(23, 2, 78),
            std::string(17, ' ') + "Sind die Drucker-Angaben richtig (J/N) ?" + std::string(21, ' '));
  EXPECT_EQ(rig.machine.sounds.size(), 1u);
  // Keys that do not answer are waited past, without another tone.
  Rig other;
  other.app.master[16] = "E";
  codes(other, {key::Up, key::Enter, "x", "7", key::F1, key::Enter});
  EXPECT_EQ(other.machine.sounds.size(), 1u);
  EXPECT_EQ(other.text(23, 19, 40), "Sind die Drucker-Angaben richtig (J/N) ?");
  Rig no;
  format(no, {key::Up, key::Enter, "N"});
  EXPECT_EQ(no.text(22, 3, 5), " INS ");
  EXPECT_EQ(no.attr(15, 37), 112);  // field 1 is being edited again
}

TEST(PrinterScreens, QuestionAndSaveMessageComeInKeyHelp) {
  for (bool codesScreen : {true, false}) {
    Rig rig;
    rig.app.colours = {1, 2, 3, 4, 5, 6};
    // Both helpers have the same signature, so the choice gives a plain function pointer.
    auto screen = codesScreen ? codes : format;
    screen(rig, {key::Up, key::Enter});
    EXPECT_TRUE(rig.spanHasAttr(23, 19, 40, 3)) << codesScreen;
    screen(rig, {key::Up, key::Enter, "J"});
    expectShown(rig, 23, 19, "Die Drucker-Daten werden gespeichert !  ");
    EXPECT_TRUE(rig.spanHasAttr(23, 19, 40, 3)) << codesScreen;
  }
}

TEST(PrinterScreens, ANotWritableDriveGoesBackToTheQuestion) {
  Rig rig;
  const std::string file = fileOf(PrinterSettings{});
  rig.writeFile("DRUCKER.DAT", file);
  // The drive reports itself as not writable for the whole run, so each J ends in the prompt and
  // the file is never touched.
  rig.machine.writableOverride = false;
  rig.app.colours.keyHelp = 30;
  rig.app.master[16] = "E";
  // "J", the prompt, a key, the question again, "J", the prompt again, ESC.
  EXPECT_TRUE(codes(rig, {",5", key::Up, key::Enter, "J", "x", "J", key::Esc}));
  expectShown(rig, 23, 2, "Laufwerk/Diskette nicht bereit.");
  EXPECT_EQ(rig.attr(23, 2), 30);
  // One test for each J: the drive is checked again on every attempt.
  EXPECT_EQ(rig.machine.writeTests, 2);
  EXPECT_EQ(rig.machine.sounds.size(), 4u);  // question, prompt, question, prompt
  EXPECT_EQ(rig.readFile("DRUCKER.DAT"), file);
  // Confirming with J puts the edits into memory before the write is tried, so they survive a
  // failed save. Esc while still editing drops them instead.
  EXPECT_EQ(rig.app.printer[1], "27,64,27,82,2,5");  // in effect until the program ends

  Rig later;
  // Here the drive counts as writable but the first write fails. The same prompt path follows: "x"
  // goes back to the question and the second J writes the complete file.
  later.machine.writeFailures = 1;
  EXPECT_TRUE(format(later, {key::Up, "1", key::Enter, "J", "x", "J"}));
  PrinterSettings expected;
  expected[14] = "31";
  EXPECT_EQ(later.readFile("DRUCKER.DAT"), fileOf(expected));
}

TEST(PrinterScreens, FunctionKeysDoNothingInThePrinterFields) {
  // Rows 13-15 are cost rows of the trip form, where F1/F3 would browse texts.
  for (bool codesScreen : {true, false}) {
    Rig rig;
    // Gives the function keys something to insert: if one of them browsed texts here, "Taxi" would
    // end up in a field and in the saved file.
    for (int n = 29; n <= 42; ++n) rig.app.texts[n] = "Taxi";
    // The keys are pressed on field 1. Up and ENTER must then still reach the question, so the
    // function keys may not move the cursor either.
    const std::vector<Step> keys = {key::F1, key::F3, key::Up, key::Enter, "J"};
    EXPECT_TRUE(codesScreen ? codes(rig, keys) : format(rig, keys));
    EXPECT_EQ(rig.readFile("DRUCKER.DAT"), fileOf(PrinterSettings{}));
  }
}
