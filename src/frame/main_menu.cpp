/*
 * Lets the user pick an entry on two levels, titles in row 2 and their items in row 3, and leaves
 * the choice as 1-based numbers in app.menu. Each pass of the loop redraws both rows from the
 * table of menuTitles, highlights the current entry, describes it in row 24 and waits for a key.
 * Because app.menu outlives the call, the next call starts on the same title.
 */
#include "frame/main_menu.h"

#include <string>
#include <string_view>

#include "app/app.h"
#include "frame/menu_table.h"
#include "platform/keys.h"
#include "ui/prompts.h"
#include "util/cp437.h"
#include "util/wrap.h"

namespace {

constexpr std::string_view TitleLine = " Eingeben  Listen  Hilfsprg.  Sonstiges";

// Cuts a longer text as well, so the result has exactly width characters.
std::string padded(std::string s, size_t width) {
  s.resize(width, ' ');
  return s;
}

// The fixed 67 characters, columns 7 to 73, overwrite whatever a longer description left there.
std::string descriptionLine(int leadingSpaces, std::string_view text) {
  return padded(std::string(static_cast<size_t>(leadingSpaces), ' ') + cp437(text), 67);
}

std::string highlighted(std::string_view name) { return " " + cp437(name) + " "; }

void drawHeader(App& app) {
  ScreenKit& s = app.screen;
  const int colour = app.colours.menuRows;
  // The blanks go first, since the name is then written over them from column 8.
  s.PrintAt(1, 1, app.identity.label + std::string(69, ' '), colour);
  s.PrintAt(1, 8, app.identity.identityLine, colour);
  auto now = app.machine.now();
  char date[16];
  std::snprintf(date, sizeof date, "%02d.%02d.%02d", now.day, now.month, now.year % 100);
  s.PrintAt(1, 49, date, colour);
  WeekdayName(app.ui, date, 1, 58, colour);
  s.Clock(1, 70, colour, 1);
}

}  // namespace

Status MainMenu(App& app) {
  ScreenKit& s = app.screen;
  ColourScheme& c = app.colours;
  s.ClearScreen();
  s.Recolour(1, 1, 3, 80, c.menuRows);
  s.Recolour(4, 1, 22, 80, c.middleField);
  s.Recolour(23, 1, 25, 80, c.keyHelp);
  drawHeader(app);
  if (c.middleField == 0) c.middleField = 10;
  s.DrawBox(23, 1, 25, 80, 1, c.keyHelp);

  MenuPosition& pos = app.menu;
  const std::string titleLine = padded(std::string(TitleLine), 80);
  const auto titles = menuTitles();
  const int titleCount = static_cast<int>(titles.size());
  bool inTitles = true;
  for (;;) {
    const MenuTitle& title = titles[static_cast<size_t>(pos.title - 1)];
    const int itemCount = static_cast<int>(title.items.size());
    s.PrintAt(2, 1, titleLine, c.menuRows);
    s.PrintAt(3, 1, padded(cp437(title.itemLine), 80), c.menuRows);
    s.PrintAt(2, title.column, highlighted(title.name), c.highlight);
    if (inTitles) {
      s.PrintAt(24, 7, descriptionLine(title.leadingSpaces, title.description), c.keyHelp);
    } else {
      const MenuItem& item = title.items[static_cast<size_t>(pos.item - 1)];
      s.PrintAt(3, item.column, highlighted(item.name), c.highlight);
      s.PrintAt(24, 7, descriptionLine(item.leadingSpaces, item.description), c.keyHelp);
    }
    // The last printout's note, below the menu until the next key.
    const bool note = !app.ui.printoutNote.empty();
    // The text is emptied once shown, so it appears a single time; note still tells after the key
    // that rows 21 and 22 need blanking.
    if (note) {
      int row = 21;
      for (const std::string& text : wrapped(app.ui.printoutNote, 76, 2)) s.PrintAt(row++, 3, text, c.middleField);
      app.ui.printoutNote.clear();
    }
    std::string k = WaitKey(app.ui);
    if (note)
      for (int row = 21; row <= 22; ++row) s.PrintAt(row, 1, std::string(80, ' '), c.middleField);
    if (k == key::Esc) return Status::gaveUp;
    if (inTitles) {
      if (k == key::Right) {
        // Wraps round: with four titles, 4 % 4 + 1 gives 1 again.
        pos.title = pos.title % titleCount + 1;
      } else if (k == key::Left) {
        pos.title = pos.title == 1 ? titleCount : pos.title - 1;
      } else if (k == key::Down || k == key::Up) {
        pos.item = 1;
        inTitles = false;
      } else if (k == key::Enter) {
        // Enter goes back to the item last used, but pos.item may stem from a title with more
        // items, and a number above itemCount would index past title.items in the next pass.
        if (pos.item > itemCount) pos.item = 1;
        inTitles = false;
      }
    } else {
      if (k == key::Enter) return Status::done;
      if (k == key::Right) {
        pos.item = pos.item % itemCount + 1;
      } else if (k == key::Left) {
        pos.item = pos.item == 1 ? itemCount : pos.item - 1;
      } else if (k == key::Up || k == key::Down) {
        inTitles = true;
      }
    }
  }
}
