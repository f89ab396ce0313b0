// Which screen shows, and where in it the program is, read off the cells
// alone, the way a person looking at the screen would tell.
#include "monkey/run.h"
#include "monkey/trip_form_view.h"
#include "platform/printer_device.h"
#include "trips/trip_form.h"
#include "ui/prompts.h"
#include "util/cp437.h"
#include "util/textnum.h"

namespace monkey {

bool Run::rowHas(int row, const std::string& text) const {
  const auto& cells = machine_->video.cells[static_cast<size_t>(row - 1)];
  std::string line(80, ' ');
  for (size_t c = 0; c < 80; ++c) line[c] = static_cast<char>(cells[c].ch);
  return line.find(text) != std::string::npos;
}

bool Run::rowBlank(int row, int from, int to) const {
  for (int c = from; c <= to; ++c)
    if (machine_->video.at(row, c).ch != ' ') return false;
  return true;
}

// Which screen shows, by texts only that screen draws.
Screen Run::classify() const {
  static const std::string version = "Version", street = cp437("Straße  ░"), carChange = "ACHTUNG ! Fahrzeug-Wechsel",
                           textNo = "Text-Nr.:", reset = "Drucker - Reset", paper = "Einzelblatt oder Endlos-Vordrucke",
                           colourTable = "Bildschirm-Teil", titles = " Eingeben  Listen  Hilfsprg.  Sonstiges",
                           endQuestion = cp437("Möchten Sie wirklich das Programm beenden"),
                           notSaved = "konnte nicht gespeichert werden", drive = "Laufwerk/Diskette nicht bereit",
                           tripFrom = cp437("Fahrt vom ░"), tripUntil = cp437("Fahrt bis ░");
  static const auto shade = static_cast<unsigned char>(cp437("░")[0]);
  if (rowHas(19, version)) return Screen::start;
  // The lists and the pages of SONSTIGES draw over the menu, the trip lists
  // their trips on the trip form of REISEN; the menu itself leaves rows 4-21
  // blank. The lists that go straight to the printer show nothing there:
  // they are known by the printer wait and the frame's job keeping.
  if (const Screen item = listScreenOfMenu(); item != Screen::none && rowHas(2, titles)) {
    for (int r = 4; r <= 21; ++r)
      if (!rowBlank(r)) return item;
    static const std::string wait = "Drucker bitte startklar machen", notSaved = "konnte nicht gespeichert werden",
                             drive = "Laufwerk/Diskette nicht bereit",
                             failed = std::string("Der Drucker ") + platform::PrinterPortName,
                             folder = std::string("Der Ordner ") + platform::PrintFolderName + " kann nicht";
    // A list that prints at once waits for its printer over the menu: the
    // program is not at rest while the printer is fed.
    if (textAt(24, 10, wait) || rowHas(22, notSaved) || rowHas(23, drive) || rowHas(22, failed) || rowHas(22, folder) ||
        textAt(24, 10, "Drucker nimmt keine Daten an"))
      return item;
  }
  // REISE ÄNDERN draws the trip form of REISEN.
  if (rowHas(5, tripFrom) && rowHas(6, tripUntil))
    return app_->menu.title == 1 && app_->menu.item == 6 ? Screen::tripChange : Screen::trips;
  if (rowHas(4, street) || rowHas(5, carChange)) return Screen::master;
  if (rowHas(6, textNo)) {
    // The cost texts have 37 characters, the others 60: the shade after the field shows which.
    const bool cost = machine_->video.at(6, 17 + 37).ch == shade;
    const bool long60 = machine_->video.at(6, 17 + 60).ch == shade;
    if (cost && app_->menu.title == 1 && app_->menu.item == 5) return Screen::costTexts;
    if (long60 && app_->menu.title == 1 && app_->menu.item == 3) return Screen::purposeTexts;
    if (long60 && app_->menu.title == 1 && app_->menu.item == 4) return Screen::routeTexts;
    return Screen::other;
  }
  if (rowHas(13, reset)) return Screen::printerCodes;
  if (rowHas(15, paper)) return Screen::printFormat;
  if (rowHas(8, colourTable)) return Screen::colours;
  if (rowHas(2, titles)) {
    for (int r = 4; r <= 21; ++r)
      if (!rowBlank(r)) return Screen::other;
    if (rowHas(24, endQuestion) || rowBlank(24, 2, 79) || rowHas(22, notSaved)) return Screen::programEnd;
    return Screen::menu;
  }
  if (rowHas(23, drive) && rowBlank(2)) return Screen::startUp;
  return Screen::other;
}

// The list or page the menu's position starts, if it is one.
Screen Run::listScreenOfMenu() const {
  switch (app_->menu.title * 10 + app_->menu.item) {
    case 21: return Screen::monthly;
    case 22: return Screen::dateRange;
    case 23: return Screen::masterList;
    case 24: return Screen::kmList;
    case 42:
    case 43: return Screen::infoPage;
    case 44:
    case 45: return Screen::feedback;
    default: return Screen::none;
  }
}

std::string Run::screenText(int row, int col, int width) const {
  std::string out;
  for (int c = col; c < col + width && c <= 80; ++c) out += static_cast<char>(machine_->video.at(row, c).ch);
  return out;
}

bool Run::textAt(int row, int col, const std::string& text) const {
  return screenText(row, col, static_cast<int>(text.size())) == text;
}

// Where REISE ÄNDERN is, by the texts of rows 22-24 (and the notice of
// missing master data, which leaves them as they were).
ChangeStep Run::changeStep() const {
  static const std::string noTrips = cp437("Achtung ! Vom Bearbeitungs-Jahr sind keine Daten vorhanden !"),
                           next = cp437("1 Reise vorblättern"), back = cp437("1 Reise zurückblättern"),
                           change = cp437("Angezeigte Reise ändern"), end = "Datei-Ende",
                           confirm = "Sind alle Reise-Angaben richtig (J/N) ?",
                           warning1 = cp437("Achtung ! Sie haben eine gespeicherte Reise geändert !"),
                           warning2 = cp437("Reisen werden nicht automatisch geändert."),
                           warning3 = cp437(" <ESC>=Abbruch, ohne speichern"),
                           masterMissing = "Die Datei mit den STAMMDATEN";
  if (rowHas(12, masterMissing)) return ChangeStep::editing;
  if (textAt(22, 3, noTrips)) return ChangeStep::noTrips;
  if (textAt(22, 5, " F1 ") && textAt(22, 10, next) && textAt(23, 10, back) && textAt(24, 10, change) &&
      textAt(23, 60, end))
    return ChangeStep::browsing;
  if (textAt(22, 3, warning1) && textAt(23, 3, warning2) && textAt(24, 3, warning3)) return ChangeStep::warning;
  if (textAt(23, 20, confirm)) return ChangeStep::confirming;
  return ChangeStep::editing;
}

void Run::noteMoments() {
  static const std::string question = "(J/N)", notice = cp437("Bitte drücken Sie eine Taste und berichtigen"),
                           drive = "Laufwerk/Diskette nicht bereit", notSaved = "konnte nicht gespeichert werden",
                           carChange = "ACHTUNG ! Fahrzeug-Wechsel", history = "Die Fahrzeug-Daten",
                           masterMissing = "Die Datei mit den STAMMDATEN";
  const std::array<bool, MomentCount> now = {rowHas(23, question) || rowHas(24, question),
                                             rowHas(24, notice),
                                             rowHas(23, drive),
                                             rowHas(22, notSaved),
                                             rowHas(5, carChange),
                                             rowHas(22, history),
                                             rowHas(12, masterMissing)};
  for (int m = 0; m < MomentCount; ++m) {
    if (now[static_cast<size_t>(m)] && !showing_[static_cast<size_t>(m)]) {
      ++stats_.moments[static_cast<size_t>(m)];
      if (m == static_cast<int>(Moment::question)) ++stats_.questions[static_cast<size_t>(current_)];
      if (m == static_cast<int>(Moment::notice) && current_ == Screen::monthly) {
        // MONATLICH's one notice: a month outside 1..12.
        ++stats_.monthNotices;
        const std::string month = screenText(11, 46, 2);
        const double value = textToNumber(trim(month));
        if (value >= 1 && value <= 12)
          fail("MONATLICH gives a notice for the month '" + month + "', which is one");
        else if (!rowHas(23, cp437(std::string(noticeText(Notice::noSuchMonth)))))
          fail("MONATLICH refuses the month '" + month + "' with another notice than 17");
      }
      if (m == static_cast<int>(Moment::notice) && current_ == Screen::dateRange) {
        // TAGESLISTE's one notice: the two dates of different years.
        ++stats_.rangeNotices;
        const std::string from = valueOf(screenText(11, 39, 8)), to = valueOf(screenText(11, 56, 8));
        const auto yy = [](const std::string& d) { return d.size() >= 2 ? d.substr(d.size() - 2) : d; };
        if (yy(from) == yy(to))
          fail("TAGESLISTE gives a notice for " + from + " and " + to + ", which are of one year");
        else if (!rowHas(23, cp437(std::string(noticeText(Notice::differentYears)))))
          fail("TAGESLISTE refuses " + from + " and " + to + " with another notice than 28");
      }
    }
    showing_[static_cast<size_t>(m)] = now[static_cast<size_t>(m)];
  }
}

// ENTER while an item of the menu is highlighted (row 3 then shows another
// colour somewhere) starts that item.
void Run::noteMenuChoice(const std::string& k) {
  if (k != key::Enter) return;
  const int rest = machine_->video.at(3, 80).attr;
  bool itemShown = false;
  for (int c = 1; c < 80; ++c) itemShown = itemShown || machine_->video.at(3, c).attr != rest;
  const int t = app_->menu.title, i = app_->menu.item;
  // With the highlight in the colour of the menu rows (FARB-AUSWAHL allows
  // it) the screen cannot tell the item row from the title bar: an item
  // that prints straight away may then have been chosen.
  const bool unseen = !itemShown && app_->colours.highlight == app_->colours.menuRows;
  if ((!itemShown && !unseen) || t < 1 || t > 4 || i < 1 || i > 6) return;
  if (itemShown) {
    ++stats_.chosen[t - 1][i - 1];
    itemChosen_ = true;
  }
  // The master data list and the forms print as soon as they are chosen,
  // with the printer settings of now.
  const ListKind direct = t == 2 && i == 3   ? ListKind::masterList
                          : t == 4 && i == 4 ? ListKind::suggestion
                          : t == 4 && i == 5 ? ListKind::complaint
                                             : ListKind::none;
  if (direct == ListKind::none) return;
  month_.list = direct;
  month_.chosen = true;
  month_.output = 'd';
  month_.printer = app_->printer;
  ++stats_.printsChosen;
}

void Run::noteScreen(Screen s) {
  // An item that asked for no key (a list printed straight away) is back
  // at the menu by the next key.
  const bool itemBack = itemChosen_ && atRest(s) && atRest(current_);
  itemChosen_ = false;
  if (s == current_ && !itemBack) return;
  if (s != current_) ++stats_.entered[static_cast<size_t>(s)];
  if (s == Screen::tripChange) changeScreenRan_ = true;
  const bool cameToRest = atRest(s) && (!atRest(current_) || itemBack);
  current_ = s;
  if (cameToRest) {
    // Right after start-up the program holds what it has just read, or
    // that caught up with the trip file.
    checkAtRest(!kind_.faults || (firstRestOfSession_ && !caughtUpTold_), true);
    firstRestOfSession_ = false;
  }
}

std::vector<std::string> Run::formTexts() const {
  std::vector<std::string> texts;
  for (const TripFieldShown& f : TripFieldsShown)
    if (!f.km || app_->kmAccountingOff == 0) texts.push_back(screenText(f.row, f.col, f.width));
  return texts;
}

// The allowance at row 19 as the picture "#####.##" shows it, or as % and
// all its digits when it is too wide.
double Run::allowanceShown() const {
  std::string text = screenText(19, 53, 28);
  const size_t first = text.find_first_not_of(' ');
  if (first != std::string::npos && text[first] == '%') text[first] = ' ';
  return textToNumber(text);
}

std::vector<std::string> recordTexts(const TripRecord& r, bool km) {
  std::vector<std::string> texts;
  for (const TripFieldShown& f : TripFieldsShown)
    if (!f.km || km) texts.push_back(padded(r.*f.field, static_cast<size_t>(f.width)));
  return texts;
}

// The trip item whose field the cursor is in, 0 when none.
int Run::tripFieldAtCursor() const {
  const platform::Cursor& c = machine_->video.cursor;
  if (fillForChange_ && c.row == 19 && c.col >= 53 && c.col <= 61) return AllowanceField;
  for (int n = 1; n <= TripItems::ItemCount; ++n) {
    const FormField& f = tripForm::fieldOf(n);
    if (c.row == f.row && c.col >= f.col && c.col <= f.col + f.length) return n;
  }
  return 0;
}

// Where MONATLICH is, by the texts it and the frame's job keeping show.
MonthStep Run::monthStep() const {
  static const std::string printerFailed = std::string("Der Drucker ") + platform::PrinterPortName +
                                           " konnte nicht beschrieben werden",
                           notSaved = "konnte nicht gespeichert werden", drive = "Laufwerk/Diskette nicht bereit",
                           wait = "Drucker bitte startklar machen", sheet = "Bitte neues Blatt in Drucker einlegen!",
                           nothing = " ist kein Eintrag vorhanden !", ask = cp437("Listen-Ausgabe für Monat"),
                           next = cp437("1 Reise VOR blättern"), nothingInRange = " kein Eintrag vorhanden!",
                           askRange = "Listen-Ausgabe vom", askYear = cp437("Kilometer-Liste für das Jahr"),
                           kmPrompt = "KM-Liste drucken",
                           folder = std::string("Der Ordner ") + platform::PrintFolderName + " kann nicht";
  if (rowHas(22, printerFailed)) return MonthStep::printerFailed;
  // The frame keeps the job; the dialogue tests no drive.
  if (rowHas(22, notSaved) || rowHas(23, drive)) return MonthStep::jobSave;
  if (textAt(24, 10, wait) || rowHas(22, folder)) return MonthStep::printerWait;
  if (textAt(24, 10, "Drucker nimmt keine Daten an")) return MonthStep::printerStalled;
  if (textAt(24, 5, sheet)) return MonthStep::newSheet;
  if (textAt(22, 2, " F1 ") && textAt(22, 7, next)) return MonthStep::view;
  if (current_ == Screen::monthly && rowHas(11, nothing)) return MonthStep::nothing;
  if (current_ == Screen::dateRange && rowHas(11, nothingInRange)) return MonthStep::nothing;
  if (current_ == Screen::kmList && textAt(24, 7, kmPrompt)) return MonthStep::kmPrompt;
  if (current_ == Screen::monthly && textAt(11, 20, ask)) return MonthStep::dialogue;
  if (current_ == Screen::dateRange && textAt(11, 20, askRange)) return MonthStep::dialogue;
  if (current_ == Screen::kmList && textAt(11, 20, askYear)) return MonthStep::dialogue;
  return MonthStep::other;
}

// The dialogue's field at the cursor: 0 month, 1 year, 2 monitor or printer; -1 none.
int Run::dialogueField() const {
  const platform::Cursor& c = machine_->video.cursor;
  if (current_ == Screen::dateRange) {
    if (c.row == 11 && c.col >= 39 && c.col <= 47) return 0;
    if (c.row == 11 && c.col >= 56 && c.col <= 64) return 1;
    if (c.row == 13 && c.col >= 54 && c.col <= 55) return 2;
    return -1;
  }
  if (current_ == Screen::kmList) return c.row == 11 && c.col >= 49 && c.col <= 53 ? 0 : -1;
  if (c.row == 11 && c.col >= 46 && c.col <= 48) return 0;
  if (c.row == 11 && c.col >= 55 && c.col <= 59) return 1;
  if (c.row == 13 && c.col >= 54 && c.col <= 55) return 2;
  return -1;
}

}  // namespace monkey
