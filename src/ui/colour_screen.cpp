// FARB-AUSWAHL: the user picks the six colours and sees them at once in a
// preview of the screen parts they colour.
#include <array>

#include "platform/keys.h"
#include "ui/colour_screen.h"
#include "ui/prompts.h"
#include "ui/save.h"
#include "ui/screen_texts.h"
#include "ui/yes_no.h"
#include "util/cp437.h"
#include "util/number_formatter.h"

namespace {

// The colours in the order of the table rows and of FARBE.DAT, numbered
// from 1 as the fields are.
enum Role : size_t { menuRows = 1, middleField, keyHelp, inputField, hintWindow, highlight };

using Values = std::array<int, 7>;  // the working copy by role; 0 unused

Values valuesOf(const ColourScheme& c) {
  return {0, c.menuRows, c.middleField, c.keyHelp, c.inputField, c.hintWindow, c.highlight};
}

ColourScheme schemeOf(const Values& v) {
  return {v[menuRows], v[middleField], v[keyHelp], v[inputField], v[hintWindow], v[highlight]};
}

constexpr ScreenText HelpTexts[] = {
    {22, 3, " \u2191 ", true},
    {22, 7, "1 Feld rauf", false},
    {23, 3, " \u2193 ", true},
    {23, 7, "1 Feld runter", false},
    {22, 21, " \u2192 ", true},
    {22, 25, "Farbziffer um 1 erhöhen", false},
    {23, 21, " \u2190 ", true},
    {23, 25, "Farbziffer um 1 verringern", false},
    {24, 3, " ESC ", true},
    {24, 9, "Abbruch", false},
    {22, 53, " ENTER ", true},
    {22, 61, "im letzten Feld:", false},
    {23, 61, "ENDE und speichern", false},
    {24, 61, "sonst 1 Feld weiter", false},
};

// clang-format off
constexpr std::string_view TableRows[] = {
    "Bildschirm-Teil          │ Farb-Nr:",
    "─────────────────────────┼─────────",
    "          AUSWAHL-Zeilen │         ",
    "              Mittelfeld │         ",
    " Tastenbelegungs-Anzeige │         ",
    "          Eingabe-Felder │         ",
    "         Hinweis-Fenster │         ",
    "markierter Auswahl-Punkt │         ",
    "─────────────────────────┴─────────",
};
// clang-format on

void drawHelpPanel(Console& ui, const ColourScheme& c) { DrawKeyPanel(ui.screen, HelpTexts, c.keyHelp, c.highlight); }

void drawTable(Console& ui, const ColourScheme& c) {
  int row = 8;
  for (std::string_view line : TableRows) ui.screen.PrintAt(row++, 1, cp437(line), c.middleField);
}

void showValue(Console& ui, const Values& v, int n, int colour) {
  ui.screen.PrintAt(9 + n, 28, NumberFormatter("###", v[static_cast<size_t>(n)]), colour);
}

// The four preview parts; each shows only the colours named in its comment.
enum Part { A, B, C, D };

void drawPart(ScreenKit& s, const Values& v, Part part) {
  switch (part) {
    case A:  // colours 1 and 6
      s.DrawBox(7, 41, 9, 80, 1, v[menuRows]);
      s.Recolour(7, 41, 9, 80, v[menuRows]);
      s.PrintAt(8, 43, "Auswahl-Punkte", v[menuRows]);
      s.PrintAt(8, 58, "mark.Auswahl-Punkt", v[highlight]);
      break;
    case B:  // colours 2 and 4
      s.DrawBox(10, 41, 15, 80, 1, v[middleField]);
      s.Recolour(10, 41, 15, 80, v[middleField]);
      s.PrintAt(13, 44, " Eingabe-Feld              ", v[inputField]);
      break;
    case C:  // colour 3
      s.DrawBox(18, 41, 20, 80, 1, v[keyHelp]);
      s.Recolour(18, 41, 20, 80, v[keyHelp]);
      s.PrintAt(19, 43, "Tasten-Belegung + sonst.Hinweise", v[keyHelp]);
      break;
    case D:  // colour 5
      s.Recolour(16, 50, 17, 70, v[hintWindow]);
      s.PrintAt(16, 55, "Hinweis-Fenster        ", v[hintWindow]);
      s.PrintAt(17, 55, cp437("z.B. für Privat-KM usw."), v[hintWindow]);
      break;
  }
}

constexpr Part PartOfColour[7] = {A, A, B, C, B, D, A};

void drawScreen(Console& ui, const ColourScheme& c, const Values& v) {
  drawHelpPanel(ui, c);
  drawTable(ui, c);
  for (int n = 1; n <= 6; ++n) showValue(ui, v, n, n == 1 ? c.inputField : c.middleField);
  for (Part p : {A, B, C, D}) drawPart(ui.screen, v, p);
}

// Right and left run through 0-127 in a circle; a blinking value read from
// the file enters the circle at its nearer end.
int stepped(int value, int delta) {
  value += delta;
  if (delta > 0 && value > 127) return 0;
  if (delta < 0 && (value < 0 || value > 127)) return 127;
  return value;
}

bool confirmed(Console& ui, const ColourScheme& c) {
  return AskYesNo(ui, {23, 19, "Sind die Farb-Angaben richtig (J/N) ?", c.keyHelp});
}

enum class Outcome { Leave, Confirm };

// The key loop of one round: ESC leaves, ENTER on field 6 ends the round.
Outcome selectColours(Console& ui, const ColourScheme& c, Values& v) {
  int n = 1;
  for (;;) {
    const std::string k = WaitKey(ui);
    if (k == key::Esc) return Outcome::Leave;
    if (k == key::Enter && n == 6) {
      showValue(ui, v, n, c.middleField);
      return Outcome::Confirm;
    }
    if (k == key::Enter || k == key::Down || k == key::Up) {
      showValue(ui, v, n, c.middleField);
      n = k == key::Up ? (n == 1 ? 6 : n - 1) : (n == 6 ? 1 : n + 1);
      showValue(ui, v, n, c.inputField);
    } else if (k == key::Right || k == key::Left) {
      auto& value = v[static_cast<size_t>(n)];
      value = stepped(value, k == key::Right ? 1 : -1);
      showValue(ui, v, n, c.inputField);
      drawPart(ui.screen, v, PartOfColour[n]);
    }
  }
}

}  // namespace

void ColourScreen(Console& ui, ColourScheme& colours) {
  Values v = valuesOf(colours);
  for (;;) {
    drawScreen(ui, colours, v);
    if (selectColours(ui, colours, v) == Outcome::Leave) return;
    if (confirmed(ui, colours)) break;
  }
  // The new colours hold for this run even when the file cannot be written.
  colours = schemeOf(v);
  SaveFile(ui, {ColourFile, [&] { return colourFileText(colours); }, "Die Farb-Daten werden gespeichert !  ",
                colours.keyHelp});
}
