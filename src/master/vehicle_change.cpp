/*
 * Paints the screen for a change of vehicle, leaving the sides for old and new data blank. The
 * order of drawing matters: the area is cleared first, then the box, the texts and the two rules
 * go on top.
 */
#include "master/vehicle_change.h"

#include <string>
#include <string_view>

#include "ui/screen_texts.h"
#include "util/cp437.h"

namespace {

constexpr ScreenText VehicleChangeTexts[] = {
    {5, 4, "ACHTUNG ! Fahrzeug-Wechsel"},
    {6, 4, "Sie haben die Kraftfahrzeug-Daten geändert. Demnach haben Sie das Kraft-"},
    {7, 4, "fahrzeug gewechselt."},
    {8, 4, "Unten LINKS stehen nochmals die ALTEN gespeicherten Fahrzeug-Daten"},
    {9, 4, "Unten RECHTS stehen die von Ihnen eingegebenen NEUEN Fahrzeug-Daten"},
    {11, 4, "Sollen die NEUEN Fahrzeug-Daten übernommen werden ?????"},
    {12, 48, "NEUE Daten übernehmen --> J"},
    {13, 35, "ALTE Daten sollen bestehen bleiben --> N"},
    {15, 14, "ALTE Fahrzeug-Daten │           │ NEUE Fahrzeug-Daten"},
    {17, 34, "│  KFZ-Typ  │"},
    {18, 34, "│Kennzeichen│"},
    {19, 34, "│ KM-Stand  │"},
    {20, 34, "┴───────────┴"},
};

// A line character takes several bytes in UTF-8, so std::string(count, char) cannot repeat it.
std::string repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// The two rules that divide the old data on the left from the new on the right.
std::string upperRule() { return "├" + repeat("─", 32) + "┬" + repeat("─", 11) + "┬" + repeat("─", 33) + "┤"; }
// As wide as the screen: 1 + 32 + 1 + 11 + 1 + 33 + 1 = 80 columns, with the dividers in columns
// 34 and 46 as in VehicleChangeTexts.
std::string lowerRule() { return "├" + repeat("─", 32) + "┤" + std::string(11, ' ') + "├" + repeat("─", 33) + "┤"; }

}  // namespace

void VehicleChangeScreen(Console& ui, int middleField, int keyHelp, int kmAccountingOff) {
  // With km accounting off nothing is drawn, and what was on the screen stays.
  if (kmAccountingOff == 1) return;
  const std::string blank(80, ' ');
  for (int row = 4; row <= 20; ++row) ui.screen.PrintAt(row, 1, blank, middleField);
  for (int row = 21; row <= 25; ++row) ui.screen.PrintAt(row, 1, blank, keyHelp);
  ui.screen.DrawBox(4, 1, 20, 80, 1, middleField);
  PrintTexts(ui.screen, VehicleChangeTexts, middleField);
  ui.screen.PrintAt(14, 1, cp437(upperRule()), middleField);
  ui.screen.PrintAt(16, 1, cp437(lowerRule()), middleField);
}
