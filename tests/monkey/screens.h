#pragma once
// The model of the program's screens as the monkey tells them apart: which
// screen shows, where REISE ÄNDERN and the lists are, what shows over a
// screen for a while, and the items of the main menu.
namespace monkey {

enum class Screen {
  none,
  other,
  startUp,  // a drive prompt of the loaders, before the start screen
  start,
  menu,
  trips,
  tripChange,
  master,
  purposeTexts,
  routeTexts,
  costTexts,
  printerCodes,
  printFormat,
  colours,
  programEnd,
  monthly,     // LISTEN → MONATLICH: its dialogue, the trips on the screen, the printing and keeping of the job
  dateRange,   // LISTEN → TAGESLISTE, alike for two dates
  masterList,  // LISTEN → STAMMDATEN: the printer wait and the keeping of the job, all it asks keys for
  kmList,      // LISTEN → PRIVAT-KM: the year, the table, the prompt to print, the printing
  infoPage,    // SONSTIGES → PROGRAMM-INFO and UPDATE
  feedback,    // SONSTIGES → VERBESSERUNG and REKLAMATION: as the master data list
  count
};
inline constexpr int ScreenCount = static_cast<int>(Screen::count);

inline constexpr const char* ScreenNames[ScreenCount] = {
    "-",           "other",           "start-up prompt",  "start screen", "main menu",
    "REISEN",      "REISE ÄNDERN",    "STAMMDATEN",       "ANLAß-TEXT",   "WEG-TEXT",
    "KOSTEN-TEXT", "DRUCKER-INSTALL", "DRUCK-FORMAT",     "FARB-AUSWAHL", "PROG.ENDE",
    "MONATLICH",   "TAGESLISTE",      "STAMMDATEN-Liste", "PRIVAT-KM",    "INFO-Seite",
    "Formular",
};

inline constexpr Screen WorkingScreens[] = {
    Screen::trips,     Screen::tripChange,   Screen::master,      Screen::purposeTexts, Screen::routeTexts,
    Screen::costTexts, Screen::printerCodes, Screen::printFormat, Screen::colours,      Screen::programEnd,
    Screen::monthly,   Screen::dateRange,    Screen::kmList,      Screen::infoPage};

// The lists that take over the menu's rows, by the menu item that started them.
inline bool isList(Screen s) {
  return s == Screen::monthly || s == Screen::dateRange || s == Screen::masterList || s == Screen::kmList ||
         s == Screen::feedback;
}

// Which list made a print job: the trip lists, the master data list, the km
// list and the two forms.
enum class ListKind { none, monthly, dateRange, masterList, kmList, suggestion, complaint, count };
inline constexpr int ListKindCount = static_cast<int>(ListKind::count);
inline constexpr const char* ListKindNames[ListKindCount] = {"-",         "MONATLICH",    "TAGESLISTE", "STAMMDATEN",
                                                             "PRIVAT-KM", "VERBESSERUNG", "REKLAMATION"};
inline bool isTripList(ListKind k) { return k == ListKind::monthly || k == ListKind::dateRange; }

// REISE ÄNDERN shows one stored trip at a time (browsing), or the form with
// the trip being changed, its confirmation, the warning before it is saved,
// or the notice that the working year has no trips.
enum class ChangeStep { none, browsing, noTrips, editing, confirming, warning };

// MONATLICH shows its dialogue (with notice 17 over it now and then), the
// message that the month has no trip, the month's trips one by one, or, on
// the way to the printer, the wait for a printer that is not ready and the
// prompt for a new sheet; once the list is back, the frame keeps the job
// and may ask what to do when that fails (or when the drive is not ready),
// and tells a printer that failed.
// PRIVAT-KM asks at its end whether to print the km list (kmPrompt).
enum class MonthStep {
  none,
  dialogue,
  nothing,
  view,
  printerWait,
  printerStalled,
  newSheet,
  jobSave,
  printerFailed,
  kmPrompt,
  other
};

inline bool isForm(Screen s) {
  return s == Screen::master || s == Screen::purposeTexts || s == Screen::routeTexts || s == Screen::costTexts ||
         s == Screen::printerCodes || s == Screen::printFormat;
}
inline bool atRest(Screen s) { return s == Screen::start || s == Screen::menu; }
inline bool inAScreen(Screen s) {
  return s != Screen::none && s != Screen::other && s != Screen::startUp && !atRest(s);
}

// What shows over a screen for a while: questions, notices, prompts.
enum class Moment { question, notice, driveNotReady, saveFailed, carChange, historyFailed, masterMissing, count };
inline constexpr int MomentCount = static_cast<int>(Moment::count);
inline constexpr const char* MomentNames[MomentCount] = {"J/N question",       "notice",     "drive not ready",
                                                         "save failed",        "car change", "history not written",
                                                         "master data missing"};

inline constexpr const char* MenuItemNames[4][6] = {
    {"REISEN", "STAMMDATEN", "ANLAß-TEXT", "WEG-TEXT", "KOSTEN-TEXT", "REISE ÄNDERN"},
    {"MONATLICH", "TAGESLISTE", "STAMMDATEN (Liste)", "PRIVAT-KM", nullptr, nullptr},
    {"DRUCKER-INSTALL", "DRUCK-FORMAT", "FARB-AUSWAHL", nullptr, nullptr, nullptr},
    {"PROG.ENDE", "PROGRAMM-INFO", "UPDATE", "VERBESSERUNG", "REKLAMATION", nullptr},
};

}  // namespace monkey
