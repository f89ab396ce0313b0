/*
 * Drives MainMenu with scripted keys on a Rig, then reads the text and colour attributes left on
 * its screen. A run whose keys are used up ends with the menu still waiting, so the screen shows
 * the state after the last key. Colours, clock, identity and a pending note are set in the Rig
 * before the run, as the menu draws from them. Titles are on row 2, the items of the marked title
 * on row 3 and its description on row 24, while the choice is read from the returned Status and
 * from app.menu.
 */
#include "frame/main_menu.h"

#include <gtest/gtest.h>

#include "support/rig.h"
#include "util/cp437.h"

namespace {

// The menu after the keys, waiting for the next one.
struct Menu {
  Rig rig;
  // Neither done nor gaveUp: it is overwritten only when MainMenu returns, so a test that still
  // finds -1 knows the menu was waiting for a key.
  Status status{-1};
  explicit Menu(std::initializer_list<Step> keys) {
    // Set before the run because the header shows it: 13:05:09 on 20 December 2026 must come out
    // as "20.12.26", "Sonntag" and "01:05:09 pm".
    rig.machine.clock = {2026, 12, 20, 13, 5, 9};
    rig.app.identity.label = "ZELVAN";
    // 16 letters and 24 blanks fill the 40 columns of the identity field, columns 8 to 47 of row
    // 1.
    rig.app.identity.identityLine = "Erika Mustermann" + std::string(24, ' ');
    rig.run([&](App& a) { status = MainMenu(a); }, keys);
  }
  // The highlighted text on a row: the cells in the highlight colour.
  std::string highlighted(int row) const {
    // Marked cells are joined in column order, whatever lies between them, so a second marked
    // entry on the row would lengthen the result and fail the comparison. The blanks around a name
    // carry the highlight too and belong to the expected text. An empty result means that nothing
    // on the row is marked.
    std::string out;
    for (int c = 1; c <= 80; ++c)
      if (rig.attr(row, c) == rig.app.colours.highlight) out += rig.text(row, c, 1);
    return out;
  }
};

}  // namespace

TEST(MainMenu, HeaderTitleLineAndFrame) {
  Menu m({});
  const Rig& rig = m.rig;
  EXPECT_EQ(rig.text(1, 1, 7), "ZELVAN ");
  EXPECT_EQ(rig.text(1, 8, 40), "Erika Mustermann" + std::string(24, ' '));
  EXPECT_EQ(rig.text(1, 49, 8), "20.12.26");
  EXPECT_EQ(rig.text(1, 58, 10), "Sonntag   ");
  EXPECT_EQ(rig.text(1, 70, 11), "01:05:09 pm");
  EXPECT_TRUE(rig.app.screen.clockRunning());
  EXPECT_EQ(rig.row(2), " Eingeben  Listen  Hilfsprg.  Sonstiges" + std::string(41, ' '));
  // The six items with their surrounding blanks take 69 columns; 68 stops just before the blank
  // that closes the last one. They are on show although no key has been pressed: the marked title
  // alone brings up its items.
  EXPECT_EQ(rig.text(3, 1, 68), " REISEN  STAMMDATEN  ANLAß-TEXT  WEG-TEXT  KOSTEN-TEXT  REISE ÄNDERN");
  EXPECT_EQ(m.highlighted(2), " Eingeben ");
  EXPECT_EQ(rig.text(24, 7, 67), std::string(19, ' ') + "Eingabe von neuen Reise-Daten" + std::string(19, ' '));
  EXPECT_EQ(rig.text(23, 1, 2), "┌─");
  EXPECT_EQ(rig.text(25, 80, 1), "┘");
  EXPECT_TRUE(rig.spanHasAttr(1, 1, 80, 10));
  EXPECT_TRUE(rig.spanHasAttr(3, 1, 80, 10));
  EXPECT_EQ(rig.attr(10, 40), rig.app.colours.middleField);
}

TEST(MainMenu, ColoursOfTheThreeBands) {
  Rig rig;
  // The second value is middleField and the last one highlight. The 0 is the case of interest: the
  // screen is painted with it first, then the setting itself turns into 10, so cell and setting
  // differ afterwards.
  rig.app.colours = {31, 0, 78, 112, 112, 47};
  rig.run([](App& a) { MainMenu(a); });
  EXPECT_EQ(rig.attr(1, 30), 31);
  EXPECT_EQ(rig.attr(2, 60), 31);
  EXPECT_EQ(rig.attr(2, 2), 47);   // highlighted title
  EXPECT_EQ(rig.attr(12, 40), 0);  // recoloured before 0 becomes 10
  EXPECT_EQ(rig.app.colours.middleField, 10);
  EXPECT_EQ(rig.attr(24, 40), 78);
  EXPECT_EQ(rig.attr(23, 1), 78);
}

// Left and Right wrap round at both ends, among the titles as among the items. From the title bar
// Down, Up and Enter all open the items at the first one, so Enter on a title does not end the
// menu; inside the items Up and Down both lead back to the title. Letters and F1 change nothing.
TEST(MainMenu, WalkThroughItemsAndTitles) {
  struct Case {
    std::initializer_list<Step> keys;
    const char* row2;
    const char* row3;
    const char* description;
    // clang-format off
  } cases[] = {
      {{key::Down}, " Eingeben ", " REISEN ", "Eingabe bzw. Änderung der durchgeführten Reisen"},
      {{key::Down, key::Right, key::Right, key::Right, key::Right, key::Right}, " Eingeben ", " REISE ÄNDERN ",
       "Änderung bereits gespeicherter Reise-Daten"},
      {{key::Down, key::Right, key::Right, key::Right, key::Right, key::Right, key::Right}, " Eingeben ", " REISEN ",
       "Eingabe bzw. Änderung der durchgeführten Reisen"},
      {{key::Down, key::Left}, " Eingeben ", " REISE ÄNDERN ", "Änderung bereits gespeicherter Reise-Daten"},
      {{key::Down, key::Left, key::Up}, " Eingeben ", "", "Eingabe von neuen Reise-Daten"},
      {{key::Down, key::Left, key::Up, key::Right, key::Right, key::Enter}, " Hilfsprg. ", " DRUCKER-INSTALL ",
       "Drucker-Steuerzeichen ändern"},
      {{key::Left}, " Sonstiges ", "", "Verschiedene Informationen und Programm beenden"},
      {{key::Right, key::Up, key::Left}, " Listen ", " PRIVAT-KM ", "Aufstellung der gefahrenen Privat-KM im Jahr"},
      {{key::Right, key::Right, key::Right, key::Right}, " Eingeben ", "", "Eingabe von neuen Reise-Daten"},
      {{key::Down, key::Right, key::Down}, " Eingeben ", "", "Eingabe von neuen Reise-Daten"},
      {{key::Left, key::Down, "j", "J", "x", key::F1}, " Sonstiges ", " PROG.ENDE ",
       "Arbeit mit diesem Programm beenden"},
  };
  // clang-format on
  for (const auto& c : cases) {
    Menu m(c.keys);
    EXPECT_EQ(m.status, Status{-1});
    EXPECT_EQ(m.highlighted(2), c.row2);
    // Empty while the title bar has the selection: the items are visible then, but none is marked.
    EXPECT_EQ(m.highlighted(3), c.row3);
    std::string shown = m.rig.text(24, 7, 67);
    // Only looks for the wording; the blanks before it are checked by the tests further down.
    EXPECT_NE(shown.find(c.description), std::string::npos) << shown;
  }
}

// Enter on an item returns done and leaves its place in app.menu, with titles and items counted
// from 1: two Rights, Down and two Rights give title 3, item 3. The item stays marked on the
// screen after the return. Esc returns gaveUp from the items as well as from the title bar,
// without stepping back to the title first.
TEST(MainMenu, EnterChoosesAndEscLeaves) {
  {
    Menu m({key::Right, key::Right, key::Down, key::Right, key::Right, key::Enter});
    EXPECT_EQ(m.status, Status::done);
    EXPECT_EQ(m.rig.app.menu.title, 3);
    EXPECT_EQ(m.rig.app.menu.item, 3);
    EXPECT_EQ(m.highlighted(3), " FARB-AUSWAHL ");
  }
  {
    Menu m({key::Right, key::Down, key::Esc});
    EXPECT_EQ(m.status, Status::gaveUp);
    EXPECT_EQ(m.rig.app.menu.title, 2);
  }
  {
    Menu m({key::Esc});
    EXPECT_EQ(m.status, Status::gaveUp);
  }
}

TEST(MainMenu, DescriptionLinesHaveTheirLeadingSpaces) {
  struct Case {
    std::initializer_list<Step> keys;
    int leading;
    const char* text;
    // clang-format off
  } cases[] = {
      {{key::Down, key::Right, key::Right}, 3, "Eingabe bzw. Änderung der Texte für die Spalte 'Reise-Anlaß'"},
      {{key::Right}, 12, "Ausgabe verschiedener Listen auf den Drucker"},
      {{key::Right, key::Down, key::Right}, 7, "Listenausdruck Reisedaten mit Wahl der VON/BIS- Tage"},
      {{key::Left, key::Down, key::Left}, 2, "Ausgabe eines Vordruckes für Programm-Reklamationen an den Autor"},
      {{key::Left, key::Down, key::Left, key::Left}, 1,
       "Ausgabe eines Vordruckes für Verbesserungsvorschläge an den Autor"},
  };
  // clang-format on
  for (const auto& c : cases) {
    Menu m(c.keys);
    std::string expected = std::string(static_cast<size_t>(c.leading), ' ') + c.text;
    // Compares just the beginning of the line, so blanks after the text do not matter, but one
    // blank too many or too few in front shifts the text and fails.
    EXPECT_EQ(m.rig.text(24, 7, 67).substr(0, expected.size()), expected);
  }
}

TEST(MainMenu, EveryTitleAndItemWithItsColumnAndDescription) {
  struct Entry {
    int title, item;  // item 0: the title bar
    int column;
    const char* name;
    // Listed for each entry, since no single rounding rule for centring in 67 columns yields them:
    // the 58 characters of WEG-TEXT would need 4.5 and get 4, the 44 of Listen would need 11.5 and
    // get 12.
    int leading;
    const char* description;
  } entries[] = {
      {1, 0, 1, "Eingeben", 19, "Eingabe von neuen Reise-Daten"},
      {1, 1, 1, "REISEN", 10, "Eingabe bzw. Änderung der durchgeführten Reisen"},
      {1, 2, 9, "STAMMDATEN", 15, "Eingabe bzw. Änderung der Stammdaten"},
      {1, 3, 21, "ANLAß-TEXT", 3, "Eingabe bzw. Änderung der Texte für die Spalte 'Reise-Anlaß'"},
      {1, 4, 33, "WEG-TEXT", 4, "Eingabe bzw. Änderung der Texte für die Spalte 'Reise-Weg'"},
      {1, 5, 43, "KOSTEN-TEXT", 3, "Eingabe bzw. Änderung der Texte für die Spalten 'Kosten-Text'"},
      {1, 6, 56, "REISE ÄNDERN", 13, "Änderung bereits gespeicherter Reise-Daten"},
      {2, 0, 11, "Listen", 12, "Ausgabe verschiedener Listen auf den Drucker"},
      {2, 1, 1, "MONATLICH", 12, "Listen-Ausdruck der monatlichen Reise-Daten"},
      {2, 2, 12, "TAGESLISTE", 7, "Listenausdruck Reisedaten mit Wahl der VON/BIS- Tage"},
      {2, 3, 24, "STAMMDATEN", 19, "Listenausdruck der Stammdaten"},
      {2, 4, 36, "PRIVAT-KM", 12, "Aufstellung der gefahrenen Privat-KM im Jahr"},
      {3, 0, 19, "Hilfsprg.", 4, "Änderung der Drucker-Steuerzeichen/Formate und Monitor-Farben"},
      {3, 1, 1, "DRUCKER-INSTALL", 18, "Drucker-Steuerzeichen ändern"},
      {3, 2, 18, "DRUCK-FORMAT", 9, "Druck-Format wie Ränder, Blattlänge usw. ändern"},
      {3, 3, 32, "FARB-AUSWAHL", 20, "Bildschirm-Farben ändern"},
      {4, 0, 30, "Sonstiges", 10, "Verschiedene Informationen und Programm beenden"},
      {4, 1, 1, "PROG.ENDE", 16, "Arbeit mit diesem Programm beenden"},
      {4, 2, 12, "PROGRAMM-INFO", 17, "Informationen zu diesem Programm"},
      {4, 3, 27, "UPDATE", 17, "Informationen zu Programm-Updates"},
      {4, 4, 35, "VERBESSERUNG", 1, "Ausgabe eines Vordruckes für Verbesserungsvorschläge an den Autor"},
      {4, 5, 49, "REKLAMATION", 2, "Ausgabe eines Vordruckes für Programm-Reklamationen an den Autor"},
  };
  // Indexed by title number, which starts at 1; the empty entry at 0 is only a filler, as in the
  // two arrays below.
  const char* itemLines[5] = {"", " REISEN  STAMMDATEN  ANLAß-TEXT  WEG-TEXT  KOSTEN-TEXT  REISE ÄNDERN",
                              " MONATLICH  TAGESLISTE  STAMMDATEN  PRIVAT-KM",
                              " DRUCKER-INSTALL  DRUCK-FORMAT  FARB-AUSWAHL",
                              " PROG.ENDE  PROGRAMM-INFO  UPDATE  VERBESSERUNG  REKLAMATION"};
  const int titleColumns[5] = {0, 1, 11, 19, 30};
  const char* titleNames[5] = {"", "Eingeben", "Listen", "Hilfsprg.", "Sonstiges"};
  for (const Entry& e : entries) {
    // A new Rig for each entry, because the number of keys is counted from the first title.
    Rig rig;
    for (int t = 1; t < e.title; ++t) rig.script({key::Right});
    if (e.item > 0) rig.script({key::Down});
    // Down already stands on item 1, so item n takes n - 1 Rights: item 3 takes two.
    for (int i = 1; i < e.item; ++i) rig.script({key::Right});
    rig.run([](App& a) { MainMenu(a); });
    const int row = e.item == 0 ? 2 : 3;
    const std::string name = std::string(" ") + e.name + " ";
    // Widths are counted in screen cells, one byte each in code page 437. The literals hold
    // umlauts and ß in more than one byte, so their own size() would be too large.
    const int width = static_cast<int>(cp437(name).size());
    EXPECT_EQ(rig.text(row, e.column, width), name) << e.name;
    EXPECT_TRUE(rig.spanHasAttr(row, e.column, width, rig.app.colours.highlight)) << e.name;
    // The first cell behind the name must be unmarked, which shows that the highlight ends exactly
    // there.
    EXPECT_NE(rig.attr(row, e.column + width), rig.app.colours.highlight) << e.name;
    // The title stays marked while its items are walked.
    const std::string title = std::string(" ") + titleNames[e.title] + " ";
    // size() serves as the width here because the four titles are plain ASCII.
    EXPECT_TRUE(rig.spanHasAttr(2, titleColumns[e.title], static_cast<int>(title.size()), rig.app.colours.highlight));
    std::string itemLine = itemLines[e.title];
    const int itemWidth = static_cast<int>(cp437(itemLine).size());
    // Compared over all 80 columns, so remains of a longer item line from a title passed on the
    // way would show up.
    EXPECT_EQ(rig.text(3, 1, 80), itemLine + std::string(static_cast<size_t>(80 - itemWidth), ' ')) << e.name;
    std::string description = std::string(static_cast<size_t>(e.leading), ' ') + e.description;
    const int descWidth = static_cast<int>(cp437(description).size());
    EXPECT_EQ(rig.text(24, 7, 67), description + std::string(static_cast<size_t>(67 - descWidth), ' ')) << e.name;
    EXPECT_TRUE(rig.spanHasAttr(24, 7, 67, rig.app.colours.keyHelp));
  }
}

// Where the last printout went stays readable below the menu the list
// returned to, until the next key; the menu has no note of its own.
TEST(MainMenu, TheLastPrintoutsNoteStaysUntilTheNextKey) {
  const std::string note = "Ausdruck gespeichert: DRUCK/2026-12-20_130509.PRN und .pdf, an LPT1";
  for (bool keyPressed : {false, true}) {
    Rig rig;
    rig.app.ui.printoutNote = cp437(note);
    rig.run([](App& a) { MainMenu(a); },
            keyPressed ? std::initializer_list<Step>{key::Right} : std::initializer_list<Step>{});
    // The note is plain ASCII, so its size is also its width in cells. After the key the same
    // cells must be blank.
    EXPECT_EQ(rig.text(21, 3, static_cast<int>(note.size())), keyPressed ? std::string(note.size(), ' ') : note)
        << keyPressed;
    EXPECT_EQ(rig.attr(21, 3), rig.app.colours.middleField);
    // Empty in both rounds: the menu clears the stored note even when no key comes, and only the
    // text on the screen lasts until the key.
    EXPECT_TRUE(rig.app.ui.printoutNote.empty());
  }
  Rig plain;
  plain.run([](App& a) { MainMenu(a); });
  EXPECT_EQ(plain.row(21), std::string(80, ' '));
}
