/*
 * Checks the question shown when the vehicle data have changed, and that it is left out when the
 * last argument is 1. Both tests first fill all 25 rows with x, so a cell that still shows x was
 * not drawn. Text and colour attributes are then read back from the rig's screen.
 */
#include "master/vehicle_change.h"

#include <gtest/gtest.h>

#include "support/rig.h"

namespace {

// Takes a string because a box-drawing character is several bytes long in UTF-8 and does not fit a
// single char.
std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

}  // namespace

TEST(VehicleChangeScreen, DrawsTheOldAndNewColumns) {
  Rig rig;
  for (int row = 1; row <= 25; ++row) rig.app.screen.PrintAt(row, 1, std::string(80, 'x'), 7);
  VehicleChangeScreen(rig.app.ui, 0x1e, 0x2f, 0);
  // The box starts at row 4, and row 1 must keep what was there before.
  EXPECT_EQ(rig.row(1), std::string(80, 'x'));
  EXPECT_EQ(rig.row(4), "┌" + repeat("─", 78) + "┐");
  EXPECT_EQ(rig.text(5, 1, 30), "│  ACHTUNG ! Fahrzeug-Wechsel ");
  EXPECT_EQ(rig.text(6, 4, 72), "Sie haben die Kraftfahrzeug-Daten geändert. Demnach haben Sie das Kraft-");
  EXPECT_EQ(rig.text(7, 4, 20), "fahrzeug gewechselt.");
  EXPECT_EQ(rig.text(8, 4, 66), "Unten LINKS stehen nochmals die ALTEN gespeicherten Fahrzeug-Daten");
  EXPECT_EQ(rig.text(9, 4, 67), "Unten RECHTS stehen die von Ihnen eingegebenen NEUEN Fahrzeug-Daten");
  EXPECT_EQ(rig.text(11, 4, 55), "Sollen die NEUEN Fahrzeug-Daten übernommen werden ?????");
  EXPECT_EQ(rig.text(12, 48, 27), "NEUE Daten übernehmen --> J");
  EXPECT_EQ(rig.text(13, 35, 40), "ALTE Daten sollen bestehen bleiben --> N");
  // The widths add up to the full row: 1 + 32 + 1 + 11 + 1 + 33 + 1 = 80, which puts the dividers
  // in columns 34 and 46.
  EXPECT_EQ(rig.row(14), "├" + repeat("─", 32) + "┬" + repeat("─", 11) + "┬" + repeat("─", 33) + "┤");
  EXPECT_EQ(rig.row(15), "│" + std::string(12, ' ') + "ALTE Fahrzeug-Daten │           │ NEUE Fahrzeug-Daten" +
                             std::string(13, ' ') + "│");
  EXPECT_EQ(rig.row(16), "├" + repeat("─", 32) + "┤" + std::string(11, ' ') + "├" + repeat("─", 33) + "┤");
  // Thirteen cells from column 34 take in both dividers and the 11 cells between them.
  EXPECT_EQ(rig.text(17, 34, 13), "│  KFZ-Typ  │");
  EXPECT_EQ(rig.text(18, 34, 13), "│Kennzeichen│");
  EXPECT_EQ(rig.text(19, 34, 13), "│ KM-Stand  │");
  EXPECT_EQ(rig.row(20), "└" + repeat("─", 32) + "┴" + repeat("─", 11) + "┴" + repeat("─", 33) + "┘");
  for (int row = 4; row <= 20; ++row) EXPECT_TRUE(rig.spanHasAttr(row, 1, 80, 0x1e)) << row;
  // Below the box the old content is blanked in the second colour, down to the last row.
  for (int row = 21; row <= 25; ++row) {
    EXPECT_EQ(rig.row(row), std::string(80, ' '));
    EXPECT_TRUE(rig.spanHasAttr(row, 1, 80, 0x2f)) << row;
  }
}

TEST(VehicleChangeScreen, DrawsNothingWithKmAccountingOff) {
  Rig rig;
  for (int row = 1; row <= 25; ++row) rig.app.screen.PrintAt(row, 1, std::string(80, 'x'), 7);
  VehicleChangeScreen(rig.app.ui, 0x1e, 0x2f, 1);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(rig.row(row), std::string(80, 'x'));
}
