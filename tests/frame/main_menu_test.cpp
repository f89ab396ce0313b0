#include "frame/main_menu.h"

#include <gtest/gtest.h>

#include "support/rig.h"

namespace {

// The menu after the keys, waiting for the next one.
struct Menu {
  Rig rig;
  int status = -1;
  explicit Menu(std::initializer_list<Step> keys) {
    rig.machine.clock = {2026, 12, 20, 13, 5, 9};
    rig.app.identity.label = "ZELVAN";
    rig.app.identity.identityLine = "Erika Mustermann" + std::string(24, ' ');
    rig.run([&](App& a) { status = MainMenu(a); }, keys);
  }
  // The highlighted text on a row: the cells in the highlight colour.
  std::string highlighted(int row) const {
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
  rig.app.colours = {31, 0, 78, 112, 112, 47};
  rig.run([](App& a) { MainMenu(a); });
  EXPECT_EQ(rig.attr(1, 30), 31);
  EXPECT_EQ(rig.attr(2, 60), 31);
  EXPECT_EQ(rig.attr(2, 2), 47);  // highlighted title
  EXPECT_EQ(rig.attr(12, 40), 0);  // recoloured before 0 becomes 10
  EXPECT_EQ(rig.app.colours.middleField, 10);
  EXPECT_EQ(rig.attr(24, 40), 78);
  EXPECT_EQ(rig.attr(23, 1), 78);
}

TEST(MainMenu, WalkThroughItemsAndTitles) {
  struct Case {
    std::initializer_list<Step> keys;
    const char* row2;
    const char* row3;
    const char* description;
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
      {{key::Left, key::Down, "j", "J", "x", key::F1}, " Sonstiges ", " PROG.ENDE ",
       "Arbeit mit diesem Programm beenden"},
  };
  for (const auto& c : cases) {
    Menu m(c.keys);
    EXPECT_EQ(m.status, -1);
    EXPECT_EQ(m.highlighted(2), c.row2);
    EXPECT_EQ(m.highlighted(3), c.row3);
    std::string shown = m.rig.text(24, 7, 67);
    EXPECT_NE(shown.find(c.description), std::string::npos) << shown;
  }
}

TEST(MainMenu, EnterChoosesAndEscLeaves) {
  {
    Menu m({key::Right, key::Right, key::Down, key::Right, key::Right, key::Enter});
    EXPECT_EQ(m.status, 0);
    EXPECT_EQ(m.rig.app.menu.title, 3);
    EXPECT_EQ(m.rig.app.menu.item, 3);
    EXPECT_EQ(m.highlighted(3), " FARB-AUSWAHL ");
  }
  {
    Menu m({key::Right, key::Down, key::Esc});
    EXPECT_EQ(m.status, 27);
    EXPECT_EQ(m.rig.app.menu.title, 2);
  }
  {
    Menu m({key::Esc});
    EXPECT_EQ(m.status, 27);
  }
}

TEST(MainMenu, DescriptionLinesHaveTheirLeadingSpaces) {
  struct Case {
    std::initializer_list<Step> keys;
    int leading;
    const char* text;
  } cases[] = {
      {{key::Down, key::Right, key::Right}, 3, "Eingabe bzw. Änderung der Texte für die Spalte 'Reise-Anlaß'"},
      {{key::Right}, 12, "Ausgabe verschiedener Listen auf den Drucker"},
      {{key::Right, key::Down, key::Right}, 7, "Listenausdruck Reisedaten mit Wahl der VON/BIS- Tage"},
      {{key::Left, key::Down, key::Left}, 2, "Ausgabe eines Vordruckes für Programm-Reklamationen an den Autor"},
      {{key::Left, key::Down, key::Left, key::Left}, 1,
       "Ausgabe eines Vordruckes für Verbesserungsvorschläge an den Autor"},
  };
  for (const auto& c : cases) {
    Menu m(c.keys);
    std::string expected = std::string(static_cast<size_t>(c.leading), ' ') + c.text;
    EXPECT_EQ(m.rig.text(24, 7, 67).substr(0, expected.size()), expected);
  }
}
