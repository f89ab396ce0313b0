#include "frame/main_menu.h"

#include <string>
#include <string_view>

#include "app/app.h"
#include "platform/keys.h"
#include "ui/prompts.h"
#include "util/cp437.h"

namespace {

struct MenuItem {
  std::string_view name;
  int column;
  int leadingSpaces;
  std::string_view description;
};

struct MenuTitle {
  std::string_view name;
  int column;
  int leadingSpaces;
  std::string_view description;
  std::string_view itemLine;
  int itemCount;
  MenuItem items[6];
};

constexpr std::string_view TitleLine = " Eingeben  Listen  Hilfsprg.  Sonstiges";

// clang-format off
constexpr MenuTitle Titles[4] = {
    {"Eingeben", 1, 19, "Eingabe von neuen Reise-Daten",
     " REISEN  STAMMDATEN  ANLAß-TEXT  WEG-TEXT  KOSTEN-TEXT  REISE ÄNDERN", 6,
     {{"REISEN", 1, 10, "Eingabe bzw. Änderung der durchgeführten Reisen"},
      {"STAMMDATEN", 9, 15, "Eingabe bzw. Änderung der Stammdaten"},
      {"ANLAß-TEXT", 21, 3, "Eingabe bzw. Änderung der Texte für die Spalte 'Reise-Anlaß'"},
      {"WEG-TEXT", 33, 4, "Eingabe bzw. Änderung der Texte für die Spalte 'Reise-Weg'"},
      {"KOSTEN-TEXT", 43, 3, "Eingabe bzw. Änderung der Texte für die Spalten 'Kosten-Text'"},
      {"REISE ÄNDERN", 56, 13, "Änderung bereits gespeicherter Reise-Daten"}}},
    {"Listen", 11, 12, "Ausgabe verschiedener Listen auf den Drucker",
     " MONATLICH  TAGESLISTE  STAMMDATEN  PRIVAT-KM", 4,
     {{"MONATLICH", 1, 12, "Listen-Ausdruck der monatlichen Reise-Daten"},
      {"TAGESLISTE", 12, 7, "Listenausdruck Reisedaten mit Wahl der VON/BIS- Tage"},
      {"STAMMDATEN", 24, 19, "Listenausdruck der Stammdaten"},
      {"PRIVAT-KM", 36, 12, "Aufstellung der gefahrenen Privat-KM im Jahr"}}},
    {"Hilfsprg.", 19, 4, "Änderung der Drucker-Steuerzeichen/Formate und Monitor-Farben",
     " DRUCKER-INSTALL  DRUCK-FORMAT  FARB-AUSWAHL", 3,
     {{"DRUCKER-INSTALL", 1, 18, "Drucker-Steuerzeichen ändern"},
      {"DRUCK-FORMAT", 18, 9, "Druck-Format wie Ränder, Blattlänge usw. ändern"},
      {"FARB-AUSWAHL", 32, 20, "Bildschirm-Farben ändern"}}},
    {"Sonstiges", 30, 10, "Verschiedene Informationen und Programm beenden",
     " PROG.ENDE  PROGRAMM-INFO  UPDATE  VERBESSERUNG  REKLAMATION", 5,
     {{"PROG.ENDE", 1, 16, "Arbeit mit diesem Programm beenden"},
      {"PROGRAMM-INFO", 12, 17, "Informationen zu diesem Programm"},
      {"UPDATE", 27, 17, "Informationen zu Programm-Updates"},
      {"VERBESSERUNG", 35, 1, "Ausgabe eines Vordruckes für Verbesserungsvorschläge an den Autor"},
      {"REKLAMATION", 49, 2, "Ausgabe eines Vordruckes für Programm-Reklamationen an den Autor"}}},
};
// clang-format on

std::string padded(std::string s, size_t width) {
  s.resize(width, ' ');
  return s;
}

std::string descriptionLine(int leadingSpaces, std::string_view text) {
  return padded(std::string(static_cast<size_t>(leadingSpaces), ' ') + cp437(text), 67);
}

std::string highlighted(std::string_view name) { return " " + cp437(name) + " "; }

void drawHeader(App& app) {
  ScreenKit& s = app.screen;
  const int colour = app.colours.menuRows;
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
  bool inTitles = true;
  for (;;) {
    const MenuTitle& title = Titles[pos.title - 1];
    s.PrintAt(2, 1, titleLine, c.menuRows);
    s.PrintAt(3, 1, padded(cp437(title.itemLine), 80), c.menuRows);
    if (inTitles) {
      s.PrintAt(2, title.column, highlighted(title.name), c.highlight);
      s.PrintAt(24, 7, descriptionLine(title.leadingSpaces, title.description), c.keyHelp);
    } else {
      s.PrintAt(2, title.column, highlighted(title.name), c.highlight);
      const MenuItem& item = title.items[pos.item - 1];
      s.PrintAt(3, item.column, highlighted(item.name), c.highlight);
      s.PrintAt(24, 7, descriptionLine(item.leadingSpaces, item.description), c.keyHelp);
    }
    std::string k = WaitKey(app.ui);
    if (k == key::Esc) return Status::gaveUp;
    if (inTitles) {
      if (k == key::Right) {
        pos.title = pos.title % 4 + 1;
      } else if (k == key::Left) {
        pos.title = (pos.title + 2) % 4 + 1;
      } else if (k == key::Down || k == key::Up) {
        pos.item = 1;
        inTitles = false;
      } else if (k == key::Enter) {
        if (pos.item > title.itemCount) pos.item = 1;
        inTitles = false;
      }
    } else {
      if (k == key::Enter) return Status::done;
      if (k == key::Right) {
        pos.item = pos.item % title.itemCount + 1;
      } else if (k == key::Left) {
        pos.item = pos.item == 1 ? title.itemCount : pos.item - 1;
      } else if (k == key::Up || k == key::Down) {
        inTitles = true;
      }
    }
  }
}
