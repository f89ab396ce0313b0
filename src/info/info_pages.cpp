/*
 * Draws two pages of fixed text in the same frame, rows 4 to 22 over the full width, and waits for
 * a key. Each page draws the frame first and then sets text and dividing lines into it, since the
 * dividers replace pieces of its edge. UpdatePage adds the version details from app.identity.
 */
#include "info/info_pages.h"

#include <string>

#include "app/app.h"
#include "info/info_texts.h"
#include "ui/prompts.h"
#include "util/cp437.h"

namespace {

struct PageText {
  int row, col;
  std::string_view text;  // UTF-8
};

// Rows 12 and 16 are left out for the dividers. A text may reach column 79 at most; column 80 is
// the frame's side.
constexpr PageText ProgramInfo[] = {
    {5, 4, "Dieses Programm ist gedacht für Handelsvertreter, Reisende und alle, die es"},
    {6, 4, "leid sind, die zeitraubende monatliche Spesen-Abrechnung per Hand durchzu-"},
    {7, 4, "führen. Erstellt wurde dies Software-Produkt vom"},
    {8, 18, info::MakerLines[0]},
    {9, 18, info::MakerLines[1]},
    {10, 4, "unter Mitwirkung eines 'Praktikers', der auch einige gute Hinweise zur"},
    {11, 4, "praxisgerechten Umsetzung beisteuerte."},
    {13, 4, "Lauffähig ist das Programm auf allen IBM-Kompatiblen PC's und AT's mit"},
    {14, 4, "mindestens einem Disketten-Laufwerk. Eine Festplatte ist zwar besser, wegen"},
    {15, 4, "der größeren Datenmenge, ist aber keine Voraussetzung."},
    {17, 4, "Für Verbesserungsvorschläge oder evtl. Fehlerhinweise ( kein Mensch ist"},
    {18, 4, "fehlerfrei, auch der Autor dieses Programms nicht ! ) wäre ich sehr dankbar."},
    {19, 4, info::WhereHintsGo[0]},
    {20, 4, info::WhereHintsGo[1]},
    {21, 4, info::WhereHintsGo[2]},
};

// One corner piece, 78 dashes and another piece make 80 columns, so both ends land on the frame's
// sides. The dash is already a code page 437 byte and must not go through cp437, which takes
// UTF-8.
std::string divider() { return cp437("├") + std::string(78, '\xC4') + cp437("┤"); }

void frame(App& app) { app.screen.DrawBox(4, 1, 22, 80, 1, app.colours.middleField); }

void print(App& app, int row, int col, std::string_view utf8) {
  app.screen.PrintAt(row, col, cp437(utf8), app.colours.middleField);
}

}  // namespace

void ProgramInfoPage(App& app) {
  frame(app);
  for (const PageText& t : ProgramInfo) print(app, t.row, t.col, t.text);
  app.screen.PrintAt(12, 1, divider(), app.colours.middleField);
  app.screen.PrintAt(16, 1, divider(), app.colours.middleField);
  PressAnyKeyPrompt(app.ui, app.colours.middleField);
}

void UpdatePage(App& app) {
  frame(app);
  const int c = app.colours.middleField;
  // The notice may grow to 13 lines, rows 5 to 17, before it meets the divider.
  for (size_t i = 0; i < info::LegalNotice.size(); ++i) print(app, 5 + static_cast<int>(i), 3, info::LegalNotice[i]);
  // After the left piece and 45 dashes the branch falls on column 47, where the upright line of
  // the rows below begins.
  app.screen.PrintAt(18, 1, cp437("├") + std::string(45, '\xC4') + cp437("┬") + std::string(32, '\xC4') + cp437("┤"),
                     c);
  // Three lines at most: a fourth would overwrite the frame's bottom edge in row 22.
  for (size_t i = 0; i < info::MakerBlock.size(); ++i) print(app, 19 + static_cast<int>(i), 3, info::MakerBlock[i]);
  const UserIdentity& id = app.identity;
  // The name starts in column 51 and has 29 columns up to the frame's side. It is joined on after
  // the conversion, as it stands in app.identity.
  app.screen.PrintAt(19, 47, cp437("│   ") + id.spacedName, c);
  app.screen.PrintAt(20, 47, cp437("│   --------------------------"), c);
  app.screen.PrintAt(21, 47, cp437("│   Version ") + id.versionText + "  vom  " + id.versionDate, c);
  // Replaces one piece of the bottom edge, so the upright line ends in a joint.
  app.screen.PrintAt(22, 47, cp437("┴"), c);
  PressAnyKeyPrompt(app.ui, c);
}
