#include "lists/annual_km_list.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "app/app.h"
#include "master/vehicle_history.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "print/picture.h"
#include "print/sheet.h"
#include "trips/km_off_notice.h"
#include "ui/field_text.h"
#include "ui/form.h"
#include "ui/prompts.h"
#include "ui/read_failure.h"
#include "ui/screen_texts.h"
#include "util/cp437.h"
#include "util/number_formatter.h"
#include "util/textnum.h"

namespace {

using field::trimmed;

// ---- The rows ---------------------------------------------------------------

// One car of the list: a period of the history file, or the car in use.
struct KmRow {
  std::string vehicleType;
  std::string registrationPlate;
  float takeoverKm = 0, endKm = 0, totalKm = 0, businessKm = 0, privateKm = 0;
  float privateShare = 0;  // percent
};

float shareOf(float privateKm, float totalKm) { return totalKm == 0 ? 0 : privateKm * 100 / totalKm; }

KmRow historyRow(const VehicleRecord& r) {
  KmRow row{r.vehicleType, r.registrationPlate};
  row.takeoverKm = textToFloat(r.takeoverKm);
  row.endKm = textToFloat(r.endKm);
  row.totalKm = textToFloat(r.drivenKm);
  row.businessKm = textToFloat(r.businessKm);
  row.privateKm = textToFloat(r.privateKm);
  row.privateShare = shareOf(row.privateKm, row.totalKm);
  return row;
}

// The car in use, as the record that a change of car would write for it now.
KmRow currentRow(const MasterData& m) {
  KmRow row{m[item::vehicleType], m[item::registrationPlate]};
  row.businessKm = m.km.businessKmCurrent;
  row.privateKm = m.km.privateKmCurrent;
  row.totalKm = row.businessKm + row.privateKm;
  row.takeoverKm = textToFloat(m[item::takeoverKm]);
  row.endKm = row.takeoverKm + row.businessKm + row.privateKm;
  row.privateShare = row.privateKm > 0 ? shareOf(row.privateKm, row.totalKm) : 0;
  return row;
}

struct KmSums {
  float totalKm = 0, businessKm = 0, privateKm = 0;
  void add(const KmRow& row) {
    totalKm += row.totalKm;
    businessKm += row.businessKm;
    privateKm += row.privateKm;
  }
  float privateShare() const { return shareOf(privateKm, totalKm); }
};

// The car periods of the history file, in file order; no file, no rows. A
// file that is there but cannot be read must not pass for a year without a
// change of car: its error says so.
struct History {
  bool fileThere = false;
  std::vector<KmRow> rows;
  std::error_code error;
};

History readHistory(const std::string& file) {
  const platform::FileRead read = platform::readDataFile(file);
  History h{!read.missing(), {}, read.error};
  if (read.bytes)
    for (const VehicleRecord& r : vehicleRecordsOf(*read.bytes)) h.rows.push_back(historyRow(r));
  return h;
}

// The year being listed: its history and, for the working year, the car in use.
struct KmYear {
  std::string year;
  std::string historyFile;
  bool historyFileThere = false;
  std::vector<KmRow> history;
  std::optional<KmRow> current;
  std::error_code historyUnreadable;  // there, but cannot be read
};

KmYear kmYear(const App& app, const std::string& year) {
  KmYear y{year, vehicleHistoryFileName(year), false, {}, std::nullopt, {}};
  History h = readHistory(y.historyFile);
  y.historyUnreadable = h.error;
  y.historyFileThere = h.fileThere;
  y.history = std::move(h.rows);
  if (year == trimmed(app.master[item::currentYear])) y.current = currentRow(app.master);
  return y;
}

// A history file is data for its year, even one without a whole record: the
// user changed cars in it. Without one a year has data only as the working
// year, and only once some km have been counted in it.
bool hasData(const KmYear& y, const KmCounters& km) {
  if (y.historyFileThere) return true;
  const bool counted =
      km.businessKmEarlier != 0 || km.privateKmEarlier != 0 || km.businessKmCurrent != 0 || km.privateKmCurrent != 0;
  return y.current && counted;
}

// ---- The screen ---------------------------------------------------------------

// clang-format off
constexpr const char* TableHead[] = {
    "┌──────────────────────────────┬────────────┬───────┬──────────┬──────┬────────┐",
    "│Fahrzeug-Typ                  │KM Übernahme│gesamt │geschäftl.│privat│privat  │",
    "│pol.Kenzeichen                │KM Abgabe   │gef. KM│Kilometer │gef.KM│%-Anteil│",
    "├──────────────────────────────┼────────────┼───────┼──────────┼──────┼────────┤",
};
constexpr const char* EmptyBody = "│                              │            │       │          │      │        │";
constexpr const char* FootRule =  "├──────────────────────────────┼────────────┼───────┼──────────┼──────┼────────┤";
constexpr const char* FootEnd =   "└──────────────────────────────┴────────────┴───────┴──────────┴──────┴────────┘";
// clang-format on

constexpr int FirstRow = 8;
// Seven cars fill the table down to row 21.
constexpr int FullRow = 22;
constexpr int LastTableRow = 20, FootRows = 3;

constexpr ScreenText PromptTexts[] = {
    {24, 3, " D ", true},
    {24, 7, "KM-Liste drucken"},
    {24, 25, " ESC ", true},
    {24, 32, "Abbruch"},
};

const std::string Blank80(80, ' ');

// The top edge of a frame over rows 23 to 25, whose sides the key-help
// panel left there.
std::string frameEdge() { return "\xDA" + std::string(78, '\xC4') + "\xBF"; }

class KmScreen {
 public:
  explicit KmScreen(App& app) : app_(app), c_(app.colours) {}
  // The year with data to list, or nothing when the user left with ESC or
  // was told that its history file cannot be read.
  std::optional<KmYear> askYear();
  void showTable(const KmYear& y);
  // True for "d" or "D", false for ESC.
  bool printWanted();

 private:
  void print(int row, int col, std::string_view utf8) { app_.screen.PrintAt(row, col, cp437(utf8), c_.middleField); }
  void number(int row, int col, const char* mask, float value) {
    app_.screen.PrintAt(row, col, NumberFormatter(mask, value), c_.middleField);
  }
  // False for ESC.
  bool noData();
  void vehicle(int r, const KmRow& row);
  void moreToCome();
  void foot(int r, const KmSums& sums);
  void keyHelpRowsWithEdge();

  App& app_;
  const ColourScheme& c_;
};

constexpr FormField YearField[] = {{11, 49, 4, FieldType::digits}};

std::optional<KmYear> KmScreen::askYear() {
  KeyHelpPanel(app_.ui, c_.keyHelp, c_.highlight);
  std::string answer = app_.master[item::currentYear];
  app_.screen.DrawBox(9, 18, 13, 57, 2, c_.middleField);
  print(11, 20, "Kilometer-Liste für das Jahr        ");
  Form form;
  form.fields = YearField;
  form.value = [&answer](int) -> std::string& { return answer; };
  form.editColour = c_.inputField;
  form.restColour = c_.middleField;
  form.check = [&](int, FieldExit) {
    if (isFourDigitYear(trimmed(answer))) return FieldVerdict::done();
    WarningTone(app_.ui);
    return FieldVerdict::again();
  };
  for (;;) {
    int current = 0;
    if (RunForm(app_.ui, form, current) == FormEnd::abandoned) return std::nullopt;
    KmYear y = kmYear(app_, trimmed(answer));
    if (y.historyUnreadable) {
      UnreadableFileMessage(app_.ui, y.historyFile, y.historyUnreadable, c_.keyHelp);
      return std::nullopt;
    }
    if (hasData(y, app_.master.km)) return y;
    if (!noData()) return std::nullopt;
    KeyHelpPanel(app_.ui, c_.keyHelp, c_.highlight);
  }
}

void KmScreen::keyHelpRowsWithEdge() {
  ScreenKit& s = app_.screen;
  s.PrintAt(21, 1, Blank80, c_.keyHelp);
  s.PrintAt(22, 1, Blank80, c_.keyHelp);
  s.PrintAt(23, 1, frameEdge(), c_.keyHelp);
}

bool KmScreen::noData() {
  keyHelpRowsWithEdge();
  app_.screen.PrintAt(24, 2, cp437("Für das angegebene Jahr sind keine Daten vorhanden. Bitte eine Taste drücken!"),
                      c_.keyHelp);
  WarningTone(app_.ui);
  return WaitKey(app_.ui) != key::Esc;
}

void KmScreen::vehicle(int r, const KmRow& row) {
  app_.screen.PrintAt(r, 1, cp437(EmptyBody), c_.middleField);
  app_.screen.PrintAt(r + 1, 1, cp437(EmptyBody), c_.middleField);
  app_.screen.PrintAt(r, 2, field::padded(row.vehicleType, 30), c_.middleField);
  number(r, 33, "############", row.takeoverKm);
  app_.screen.PrintAt(r + 1, 2, field::padded(row.registrationPlate, 12), c_.middleField);
  number(r + 1, 33, "############", row.endKm);
  number(r + 1, 46, "#######", row.totalKm);
  number(r + 1, 54, "##########", row.businessKm);
  number(r + 1, 65, "######", row.privateKm);
  app_.screen.PrintAt(r + 1, 73, NumberFormatter("###.#", row.privateShare) + " %", c_.middleField);
}

// The table is full: the user reads it, and it empties for the cars that follow.
void KmScreen::moreToCome() {
  MessageLine(app_.ui, 24, 3, cp437("Es folgen noch weitere Daten! Bitte eine Taste drücken ..."), c_.keyHelp);
  WarningTone(app_.ui);
  WaitKey(app_.ui);
  for (int r = FirstRow; r < FullRow; ++r) app_.screen.PrintAt(r, 1, cp437(EmptyBody), c_.middleField);
}

void KmScreen::foot(int r, const KmSums& sums) {
  print(r, 1, FootRule);
  print(r + 1, 1, EmptyBody);
  print(r + 1, 2, "G E S A M T");
  number(r + 1, 46, "#######", sums.totalKm);
  number(r + 1, 54, "##########", sums.businessKm);
  number(r + 1, 65, "######", sums.privateKm);
  app_.screen.PrintAt(r + 1, 73, NumberFormatter("###.#", sums.privateShare()) + " %", c_.middleField);
  print(r + 2, 1, FootEnd);
}

void KmScreen::showTable(const KmYear& y) {
  for (int r = 9; r <= 18; ++r) app_.screen.PrintAt(r, 18, std::string(40, ' '), c_.middleField);
  for (int r = 0; r < 4; ++r) print(4 + r, 1, TableHead[r]);
  KmSums sums;
  int r = FirstRow;
  for (const KmRow& row : y.history) {
    vehicle(r, row);
    sums.add(row);
    r += 2;
    if (r == FullRow) {
      moreToCome();
      r = FirstRow;
    }
  }
  // The prompt below the table takes rows 21 to 24: when the car in use and
  // the foot would reach them, the user reads the table first, and they
  // begin a fresh one.
  if (r + (y.current ? 2 : 0) + FootRows - 1 > LastTableRow) {
    moreToCome();
    r = FirstRow;
  }
  if (y.current) {
    vehicle(r, *y.current);
    sums.add(*y.current);
    r += 2;
  }
  foot(r, sums);
}

bool KmScreen::printWanted() {
  keyHelpRowsWithEdge();
  MessageLine(app_.ui, 24, 2, "", c_.keyHelp);
  PrintTexts(app_.screen, PromptTexts, c_.keyHelp, c_.highlight);
  for (;;) {
    WarningTune(app_.ui);
    const std::string k = WaitKey(app_.ui);
    if (k == "d" || k == "D") return true;
    if (k == key::Esc) return false;
  }
}

// ---- The printout -------------------------------------------------------------

// The picture templates of the printout, in UTF-8 as the paper shows them.
// clang-format off
namespace tmpl {
constexpr const char* TaxNumber = " * Steuer-Nummer : ";
constexpr const char* Title = "Kilometer-Aufstellung für das Jahr ";
constexpr const char* TitleRule = "=======================================";
constexpr const char* Heads[] = {
    "Fahrzeug-Typ                  │KM-Stand Übernahme │              │             │  privat gef.KM │",
    "KFZ-Kennzeichen               │   KM-Stand Abgabe │gesamt gef.KM │geschäftl.KM │privat %-Anteil │",
    "──────────────────────────────┼───────────────────┼──────────────┼─────────────┼────────────────┤",
};
constexpr const char* TypeLine =    "\\                            \\│   ############ km │              │             │  ########## km │";
constexpr const char* PlateLine =   "\\           \\                 │   ############ km │########## km │######### km │       ###.# %  │";
constexpr const char* Spacer =      "                              │                   │              │             │                │";
constexpr const char* FootRule =    "──────────────────────────────┴───────────────────┼──────────────┼─────────────┼────────────────┤";
constexpr const char* FootPrivate = "                                                  │              │             │  ########## km │";
constexpr const char* FootTotals =  "G E S A M T                                       │########## km │######### km │       ###.# %  │";
constexpr const char* FootEnd =     "══════════════════════════════════════════════════╧══════════════╧═════════════╧════════════════╛";
}  // namespace tmpl
// clang-format on

constexpr int FootLines = 4;

// The list fills its sheet and has no page breaks of its own. When the cars
// need more than one sheet, a sheet is filled to its length before the next
// car would push the foot past it, and the next sheet begins with the
// heading again.
class KmPrintout {
 public:
  KmPrintout(App& app, const KmYear& y) : app_(app), y_(y), sheet_(app.printing()) {}
  // False when the user gave up at the printer wait or at a new sheet, or
  // was told that the history file can no longer be read.
  bool run();

 private:
  bool pages(const std::vector<KmRow>& history);
  void line(std::string_view utf8Template, std::initializer_list<PictureValue> values) {
    sheet_.line(picture(cp437(utf8Template), values));
  }
  std::string nameLine() const;
  void heading();
  bool roomFor(int lines);
  void vehicle(const KmRow& row);
  void foot();

  App& app_;
  const KmYear& y_;
  Sheet sheet_;
  KmSums sums_;
  bool carOnPage_ = false;
};

std::string KmPrintout::nameLine() const {
  std::string text = trimmed(app_.identity.identityLine) + ", ";
  const std::string& town = app_.master[item::postcodeTown];
  text += town.substr(std::min(town.size(), town.find_first_not_of(' ')));
  const std::string& taxNumber = app_.master[item::taxNumber];
  if (!trimmed(taxNumber).empty()) text += tmpl::TaxNumber + taxNumber;
  return text;
}

void KmPrintout::heading() {
  sheet_.emptyLines(sheet_.format().topLines());
  sheet_.line(nameLine());
  sheet_.line(std::string(static_cast<size_t>(std::max(0, 134 - sheet_.format().leftMargin())), '-'));
  sheet_.line();
  sheet_.line(cp437(tmpl::Title) + y_.year);
  sheet_.line(tmpl::TitleRule);
  sheet_.line();
  for (const char* head : tmpl::Heads) sheet_.line(cp437(head));
  carOnPage_ = false;
}

// Before the lines of the next car: a new sheet when they and the foot would
// not fit on this one any more. A sheet shorter than its heading and one car
// takes one car all the same.
bool KmPrintout::roomFor(int lines) {
  if (!carOnPage_ || sheet_.fits(lines + FootLines)) return true;
  if (!sheet_.turn()) return false;
  heading();
  return true;
}

void KmPrintout::vehicle(const KmRow& row) {
  line(tmpl::TypeLine, {row.vehicleType, row.takeoverKm, row.privateKm});
  line(tmpl::PlateLine, {row.registrationPlate, row.endKm, row.totalKm, row.businessKm, row.privateShare});
  sums_.add(row);
  carOnPage_ = true;
}

void KmPrintout::foot() {
  sheet_.line(cp437(tmpl::FootRule));
  line(tmpl::FootPrivate, {sums_.privateKm});
  line(tmpl::FootTotals, {sums_.totalKm, sums_.businessKm, sums_.privateShare()});
  sheet_.line(cp437(tmpl::FootEnd));
}

bool KmPrintout::run() {
  // The history is read afresh for every printout, before the print start:
  // a file that can no longer be read begins no printout.
  const History history = readHistory(y_.historyFile);
  if (history.error) {
    UnreadableFileMessage(app_.ui, y_.historyFile, history.error, app_.colours.keyHelp);
    return false;
  }
  if (!sheet_.start(LeftMargin::on)) return false;
  const bool whole = pages(history.rows);
  sheet_.end();
  return whole;
}

// False when the user gave up at a new sheet.
bool KmPrintout::pages(const std::vector<KmRow>& history) {
  heading();
  for (const KmRow& row : history) {
    if (!roomFor(3)) return false;
    vehicle(row);
    sheet_.line(cp437(tmpl::Spacer));
  }
  if (y_.current) {
    if (!roomFor(2)) return false;
    vehicle(*y_.current);
  }
  foot();
  sheet_.close();
  sheet_.controlCodes(printerItem::condensedOff);
  return true;
}

}  // namespace

void AnnualKmList(App& app) {
  if (app.kmAccountingOff != 0) {
    kmOffNotice(app.ui, app.colours.hintWindow);
    return;
  }
  KmScreen screen(app);
  const std::optional<KmYear> y = screen.askYear();
  if (!y) return;
  screen.showTable(*y);
  while (screen.printWanted())
    if (!KmPrintout(app, *y).run()) return;
}
