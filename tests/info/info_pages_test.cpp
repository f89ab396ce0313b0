/*
 * Shows the two information pages on the rig and checks text, colour and frame at fixed screen
 * positions. The expected cells are UTF-8 strings with their row and column, compared by one
 * helper, while separate checks cover the places that must stay blank. A last test scripts two
 * keys to prove that a page uses up exactly the one that closes it.
 */
#include "info/info_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/rig.h"
#include "ui/prompts.h"
#include "util/cp437.h"

namespace {

// Holds only a pointer to its text, so a string built at run time, such as Divider or rule18, must
// outlive the check.
struct Cell {
  int row, col;
  const char* text;
};

void expectCells(const Rig& rig, const std::vector<Cell>& cells) {
  for (const Cell& c : cells) {
    // The length is counted in screen cells, one CP437 byte each. The UTF-8 size would be too
    // large for umlauts and frame characters: "─┘" is 6 bytes but 2 cells.
    const int length = static_cast<int>(cp437(c.text).size());
    EXPECT_EQ(rig.text(c.row, c.col, length), c.text) << c.row << "," << c.col;
    EXPECT_TRUE(rig.spanHasAttr(c.row, c.col, length, rig.app.colours.middleField)) << c.row << "," << c.col;
  }
}

// 1 + 78 + 1 characters, the full 80 columns of a row.
const std::string Divider = "├" + [] {
  std::string s;
  for (int i = 0; i < 78; ++i) s += "─";
  return s;
}() + "┤";

TEST(InfoPages, TheProgramInfoPage) {
  Rig rig;
  // The page must take its colour from this setting: expectCells() compares the attribute of every
  // cell it reads with it.
  rig.app.colours.middleField = 0x1E;
  // False means that the script ran out while the page was still waiting for a key, which leaves
  // the page on the screen to be read.
  EXPECT_FALSE(rig.run(ProgramInfoPage));
  expectCells(rig, {
                       {4, 1, "┌─"},
                       {22, 79, "─┘"},
                       {5, 4, "Dieses Programm ist gedacht für Handelsvertreter, Reisende und alle, die es"},
                       {6, 4, "leid sind, die zeitraubende monatliche Spesen-Abrechnung per Hand durchzu-"},
                       {7, 4, "führen. Erstellt wurde dies Software-Produkt vom"},
                       {8, 18, "ZELVAN-Projekt,"},
                       {9, 18, "zu erreichen über die Fehlerliste des Projekts,"},
                       {10, 4, "unter Mitwirkung eines 'Praktikers', der auch einige gute Hinweise zur"},
                       {11, 4, "praxisgerechten Umsetzung beisteuerte."},
                       {12, 1, Divider.c_str()},
                       {13, 4, "Lauffähig ist das Programm auf allen IBM-Kompatiblen PC's und AT's mit"},
                       {14, 4, "mindestens einem Disketten-Laufwerk. Eine Festplatte ist zwar besser, wegen"},
                       {15, 4, "der größeren Datenmenge, ist aber keine Voraussetzung."},
                       {16, 1, Divider.c_str()},
                       {17, 4, "Für Verbesserungsvorschläge oder evtl. Fehlerhinweise ( kein Mensch ist"},
                       {18, 4, "fehlerfrei, auch der Autor dieses Programms nicht ! ) wäre ich sehr dankbar."},
                       {19, 4, "Diese tragen Sie bitte in die Fehlerliste des ZELVAN-Projekts ein. Dort"},
                       {20, 4, "sehen Sie auch, welche Fehler und Wünsche schon gemeldet sind und was aus"},
                       {21, 4, "ihnen geworden ist. Viel Spaß mit dem Programm!"},
                   });
  // The maker's lines stay inside the frame.
  for (int row : {8, 9}) EXPECT_EQ(rig.text(row, 80, 1), "│") << row;
}

TEST(InfoPages, TheUpdatePageWithItsColumn47) {
  Rig rig;
  rig.app.identity.spacedName = "Z    E    L    V    A    N";
  rig.app.identity.versionText = "1.0";
  rig.app.identity.versionDate = "20.12.2026";
  EXPECT_FALSE(rig.run(UpdatePage));
  // 1 + 45 characters put the "┬" at column 47, above the upright line of rows 19 to 21, and 32 +
  // 1 more fill the row to 80. The "┴" of row 22 meets the same column, as its text starts at 46.
  std::string rule18 = "├";
  for (int i = 0; i < 45; ++i) rule18 += "─";
  rule18 += "┬";
  for (int i = 0; i < 32; ++i) rule18 += "─";
  rule18 += "┤";
  expectCells(rig, {
                       {5, 3, "Dieses Programm ist freie Software"},
                       {18, 1, rule18.c_str()},
                       {19, 47, "│   Z    E    L    V    A    N"},
                       {20, 47, "│   --------------------------"},
                       {21, 47, "│   Version 1.0  vom  20.12.2026"},
                       {22, 46, "─┴─"},
                       {19, 3, "ZELVAN-Projekt"},
                       {20, 3, "Kontakt: Fehlerliste des Projekts"},
                       {21, 3, "für Fehlerhinweise und Vorschläge"},
                   });
  // Each line of the maker's block is whole, with nothing else up to the divider.
  const std::string maker[] = {"ZELVAN-Projekt", "Kontakt: Fehlerliste des Projekts",
                               "für Fehlerhinweise und Vorschläge"};
  // Columns 3 to 46 are 44 cells. The padding uses the CP437 length: the third line has 33
  // characters but 35 bytes in UTF-8, which would give 9 blanks where 11 are needed.
  for (int n = 0; n < 3; ++n)
    EXPECT_EQ(rig.text(19 + n, 3, 44), maker[n] + std::string(44 - cp437(maker[n]).size(), ' ')) << 19 + n;
  // The rows between the notice and the rule are blank from column 2 to 79, the whole width inside
  // the frame.
  for (int row = 13; row <= 17; ++row) EXPECT_EQ(rig.text(row, 2, 78), std::string(78, ' ')) << row;
  // Nothing of the notice and the maker's lines reaches column 47 or the frame.
  for (int row = 5; row <= 21; ++row) {
    // Row 18 is the rule, which ends in "┤" and was compared as a whole above.
    if (row != 18) {
      EXPECT_EQ(rig.text(row, 80, 1), "│") << row;
    }
  }
  for (int row = 19; row <= 21; ++row) EXPECT_EQ(rig.text(row, 46, 1), " ") << row;
}

// Any key closes either page and is not seen by what comes after.
TEST(InfoPages, AnyKeyClosesThePageAndIsDiscarded) {
  for (void (*page)(App&) : {ProgramInfoPage, UpdatePage}) {
    // The letter is made a std::string because all elements of a braced list in a range-for must
    // have one type.
    for (const std::string& k : {key::Esc, key::F1, key::Enter, std::string("x")}) {
      Rig rig;
      std::string next;
      // If the page left its key behind, WaitKey() would return that one and not "y". If it took
      // two, the script would run out and the run would return false.
      EXPECT_TRUE(rig.run([&](App& a) { page(a), next = WaitKey(a.ui); }, {k, "y"}));
      EXPECT_EQ(next, "y");
    }
  }
}

}  // namespace
