/*
 * Brings screens with different parameter lists to the one signature that MenuItem::start needs,
 * and lays them out as titles with their items. The chosen numbers in app.menu count from 1;
 * startMenuItem looks them up through menuTitles() and calls the item's start. The wrappers return
 * no ending, so the menu loop goes on after their screens; ProgramEnd stands in the table
 * unwrapped because its own result decides whether the program ends.
 */
#include "frame/menu_table.h"

#include "app/app.h"
#include "info/feedback_forms.h"
#include "info/info_pages.h"
#include "lists/annual_km_list.h"
#include "lists/date_range_list.h"
#include "lists/master_data_list.h"
#include "lists/monthly_report.h"
#include "master/master_entry.h"
#include "master/text_entry.h"
#include "print/printer_screens.h"
#include "trips/trip_change.h"
#include "trips/trip_entry.h"
#include "ui/colour_screen.h"

namespace {

// A screen that never ends the program, as a menu item's start.
template <auto Screen>
std::optional<Ending> screen(App& app) {
  // Whatever the screen might return is dropped; the empty result below also makes startMenuItem
  // clear app.edit.
  Screen(app);
  return std::nullopt;
}

// The table is a template argument because start is a plain function pointer and can carry no
// data: each text table gets a function of its own.
template <TextTable Table>
std::optional<Ending> textTable(App& app) {
  TextEntryScreen(app, Table);
  return std::nullopt;
}

std::optional<Ending> colours(App& app) {
  ColourScreen(app.ui, app.colours);
  return std::nullopt;
}

// For screens that take their three parts of App singly instead of the whole of it.
template <auto Screen>
std::optional<Ending> printerScreen(App& app) {
  Screen(app.ui, app.colours, app.printer);
  return std::nullopt;
}

// clang-format off
constexpr MenuItem EntryItems[] = {
    {"REISEN", 1, 10, "Eingabe bzw. Änderung der durchgeführten Reisen", screen<TripEntry>},
    {"STAMMDATEN", 9, 15, "Eingabe bzw. Änderung der Stammdaten", screen<MasterDataEntry>},
    {"ANLAß-TEXT", 21, 3, "Eingabe bzw. Änderung der Texte für die Spalte 'Reise-Anlaß'", textTable<TextTable::Purpose>},
    {"WEG-TEXT", 33, 4, "Eingabe bzw. Änderung der Texte für die Spalte 'Reise-Weg'", textTable<TextTable::Route>},
    {"KOSTEN-TEXT", 43, 3, "Eingabe bzw. Änderung der Texte für die Spalten 'Kosten-Text'", textTable<TextTable::Cost>},
    {"REISE ÄNDERN", 56, 13, "Änderung bereits gespeicherter Reise-Daten", screen<TripChange>},
};
// The order is the numbering: moving a row changes which screen an item number starts.
constexpr MenuItem ListItems[] = {
    {"MONATLICH", 1, 12, "Listen-Ausdruck der monatlichen Reise-Daten", screen<MonthlyReport>},
    {"TAGESLISTE", 12, 7, "Listenausdruck Reisedaten mit Wahl der VON/BIS- Tage", screen<DateRangeList>},
    {"STAMMDATEN", 24, 19, "Listenausdruck der Stammdaten", screen<MasterDataList>},
    {"PRIVAT-KM", 36, 12, "Aufstellung der gefahrenen Privat-KM im Jahr", screen<AnnualKmList>},
};
constexpr MenuItem ToolItems[] = {
    {"DRUCKER-INSTALL", 1, 18, "Drucker-Steuerzeichen ändern", printerScreen<PrinterCodesScreen>},
    {"DRUCK-FORMAT", 18, 9, "Druck-Format wie Ränder, Blattlänge usw. ändern", printerScreen<PrintFormatScreen>},
    {"FARB-AUSWAHL", 32, 20, "Bildschirm-Farben ändern", colours},
};
// On N, ProgramEnd returns no ending, and the menu goes on as after any other item.
constexpr MenuItem OtherItems[] = {
    {"PROG.ENDE", 1, 16, "Arbeit mit diesem Programm beenden", ProgramEnd},
    {"PROGRAMM-INFO", 12, 17, "Informationen zu diesem Programm", screen<ProgramInfoPage>},
    {"UPDATE", 27, 17, "Informationen zu Programm-Updates", screen<UpdatePage>},
    {"VERBESSERUNG", 35, 1, "Ausgabe eines Vordruckes für Verbesserungsvorschläge an den Autor", screen<SuggestionForm>},
    {"REKLAMATION", 49, 2, "Ausgabe eines Vordruckes für Programm-Reklamationen an den Autor", screen<ComplaintForm>},
};

// A column names the blank before the word in the row, counted in characters, not UTF-8 bytes. In
// the first itemLine REISEN fills columns 2 to 7 and two blanks follow, so STAMMDATEN has column 9
// and its first letter stands in 10. Renaming an item therefore means changing itemLine and the
// columns of the items after it.
constexpr MenuTitle Titles[] = {
    {"Eingeben", 1, 19, "Eingabe von neuen Reise-Daten",
     " REISEN  STAMMDATEN  ANLAß-TEXT  WEG-TEXT  KOSTEN-TEXT  REISE ÄNDERN", EntryItems},
    {"Listen", 11, 12, "Ausgabe verschiedener Listen auf den Drucker",
     " MONATLICH  TAGESLISTE  STAMMDATEN  PRIVAT-KM", ListItems},
    {"Hilfsprg.", 19, 4, "Änderung der Drucker-Steuerzeichen/Formate und Monitor-Farben",
     " DRUCKER-INSTALL  DRUCK-FORMAT  FARB-AUSWAHL", ToolItems},
    {"Sonstiges", 30, 10, "Verschiedene Informationen und Programm beenden",
     " PROG.ENDE  PROGRAMM-INFO  UPDATE  VERBESSERUNG  REKLAMATION", OtherItems},
};
// clang-format on

}  // namespace

// The span points into static data and stays valid for the whole run.
std::span<const MenuTitle> menuTitles() { return Titles; }
