#include "trips/trip_change.h"

#include <string>

#include "app/app.h"
#include "master/master_check.h"
#include "platform/keys.h"
#include "trips/allowance.h"
#include "trips/store_trip.h"
#include "trips/trip_entry.h"
#include "trips/trip_file.h"
#include "trips/trip_form.h"
#include "ui/field_text.h"
#include "ui/field_types.h"
#include "ui/prompts.h"
#include "ui/read_failure.h"
#include "ui/save.h"
#include "ui/screen_texts.h"
#include "util/cp437.h"
#include "util/number_formatter.h"
#include "util/textnum.h"

namespace {

using field::padded;
using field::trimmed;
namespace ti = tripItem;

using field::blanks;

constexpr ScreenText BrowseHelp[] = {
    {22, 5, " F1 ", true},   {22, 10, "1 Reise vorblättern", false},
    {23, 5, " F3 ", true},   {23, 10, "1 Reise zurückblättern", false},
    {24, 5, " F5 ", true},   {24, 10, "Angezeigte Reise ändern", false},
    {22, 55, " F2 ", true},  {22, 60, "Datei-Anfang", false},
    {23, 55, " F4 ", true},  {23, 60, "Datei-Ende", false},
    {24, 54, " ESC ", true}, {24, 60, "Abbruch", false},
};

// The trip's items as the form holds them: the record's fields with their
// blanks, each cost line's third item its stored rate text.
TripItems itemsOf(const TripRecord& r) {
  TripItems items;
  items[ti::departureDate] = r.departureDate;
  items[ti::departureTime] = r.departureTime;
  items[ti::returnDate] = r.returnDate;
  items[ti::returnTime] = r.returnTime;
  items[ti::kmStart] = r.kmStart;
  items[ti::kmEnd] = r.kmEnd;
  items[ti::kmDriven] = r.kmDriven;
  items[ti::route] = r.route;
  items[ti::purpose] = r.purpose;
  for (int k = 1; k <= ti::CostLineCount; ++k) {
    const CostLine& line = r.costLines[static_cast<size_t>(k - 1)];
    items[ti::costText(k)] = line.costText;
    items[ti::costAmount(k)] = line.costAmount;
    items[ti::inputTaxCode(k)] = line.costVatRate;
  }
  items[ti::extraText1] = r.extraText1;
  items[ti::extraText2] = r.extraText2;
  return items;
}

// The record of the changed trip: the items as edited, their rate texts as
// they stand, the allowance as typed with the allowance rate in force now.
TripRecord recordOfChange(const MasterData& m, const TripItems& items, const std::string& allowance) {
  TripRecord r;
  r.departureDate = items[ti::departureDate];
  r.departureTime = items[ti::departureTime];
  r.returnDate = items[ti::returnDate];
  r.returnTime = items[ti::returnTime];
  r.kmStart = items[ti::kmStart];
  r.kmEnd = items[ti::kmEnd];
  r.kmDriven = items[ti::kmDriven];
  r.route = items[ti::route];
  r.purpose = items[ti::purpose];
  for (int k = 1; k <= ti::CostLineCount; ++k) {
    CostLine& line = r.costLines[static_cast<size_t>(k - 1)];
    line.costText = items[ti::costText(k)];
    line.costAmount = items[ti::costAmount(k)];
    // A line cleared on the form keeps the record's "0" for no rate.
    const std::string& rate = items[ti::inputTaxCode(k)];
    line.costVatRate = trimmed(rate).empty() ? "0" : rate;
  }
  r.extraText1 = items[ti::extraText1];
  r.extraText2 = items[ti::extraText2];
  r.allowance = numberText(static_cast<float>(textToNumber(allowance)));
  r.allowanceVatRate = m[item::allowanceInputTaxRate];
  return r;
}

class TripChange {
 public:
  explicit TripChange(App& app) : app_(app), m_(app.master), c_(app.colours) {}
  void run();

 private:
  enum class Browse { toMenu, restart, stay };
  Browse browse();
  Browse change(const TripRecord& stored);
  bool laterTripsWarning();
  void showTrip(const TripItems& items, const std::string& allowance);
  void showBrowseHelp();
  void noTrips();
  void print(int row, int col, const std::string& text) { app_.screen.PrintAt(row, col, text, c_.middleField); }

  App& app_;
  MasterData& m_;
  const ColourScheme& c_;
  TripFile file_;
  int count_ = 0;
  int current_ = 0;
};

void TripChange::showBrowseHelp() {
  ClearKeyHelpRows(app_.ui, c_.keyHelp);
  PrintTexts(app_.screen, BrowseHelp, c_.keyHelp, c_.inputField);
}

void TripChange::noTrips() {
  ClearKeyHelpRows(app_.ui, c_.keyHelp);
  ScreenKit& s = app_.screen;
  s.PrintAt(22, 3, cp437("Achtung ! Vom Bearbeitungs-Jahr sind keine Daten vorhanden !"), c_.keyHelp);
  s.PrintAt(23, 3, cp437("          Also können Sie keine Daten ändern !"), c_.keyHelp);
  s.PrintAt(24, 3, cp437("          Bitte drücken Sie eine Taste ..."), c_.keyHelp);
  WarningTone(app_.ui);
  WaitKey(app_.ui);
  s.ClearScreen();
}

// The form is drawn afresh for every trip: what a value too wide for its
// field drew over the labels and the frame goes with it.
void TripChange::showTrip(const TripItems& items, const std::string& allowance) {
  ScreenKit& s = app_.screen;
  tripForm::DrawFormBody(app_.ui, c_, app_.kmAccountingOff == 0);
  const auto date = [&](int n, int row) {
    print(row, 14, padded(items[n], 8).substr(0, 8));
    s.PrintAt(row, 23, blanks(10), c_.middleField);
    if (trimmed(items[n]).size() == 8 && field::couldHold(FieldType::date, items[n]))
      WeekdayName(app_.ui, items[n], row, 23, c_.middleField);
  };
  date(ti::departureDate, 5);
  print(5, 39, padded(items[ti::departureTime], 5).substr(0, 5));
  date(ti::returnDate, 6);
  print(6, 39, padded(items[ti::returnTime], 5).substr(0, 5));
  if (app_.kmAccountingOff == 0) {
    print(7, 20, padded(items[ti::kmStart], 6).substr(0, 6));
    print(7, 39, padded(items[ti::kmEnd], 6).substr(0, 6));
    print(7, 64, padded(items[ti::kmDriven], 6).substr(0, 6));
  } else {
    print(7, 2, blanks(78));
  }
  print(8, 18, padded(items[ti::route], 60).substr(0, 60));
  print(9, 18, padded(items[ti::purpose], 60).substr(0, 60));
  const int days = tripDayCount(items[ti::departureDate], items[ti::returnDate]);
  if (days > 1) {
    print(10, 4, cp437("Übernachtung ░                                     ░ DM ░       ░ ░ ░"));
    print(10, 18, padded(items[ti::costText(1)], 37).substr(0, 37));
  } else {
    print(10, 2, blanks(78));
  }
  for (int k = 1; k <= ti::CostLineCount; ++k) {
    const int row = 9 + k;
    const double amount = textToNumber(items[ti::costAmount(k)]);
    if (amount > 0) {
      print(row, 18, padded(items[ti::costText(k)], 37).substr(0, 37));
      print(row, 61, NumberFormatter("####.##", amount));
      print(row, 73, NumberFormatter("##.##", textToNumber(items[ti::inputTaxCode(k)])) + " %");
    } else {
      print(row, 18, blanks(37));
      print(row, 61, blanks(7));
      print(row, 73, blanks(7));
    }
  }
  print(16, 18, padded(items[ti::extraText1], 50).substr(0, 50));
  print(17, 18, padded(items[ti::extraText2], 50).substr(0, 50));
  print(19, 18, cp437("SPESEN-BETRAG für diese Reise = DM            "));
  print(19, 53, NumberFormatter("#####.##", textToNumber(allowance)));
}

TripChange::Browse TripChange::browse() {
  for (;;) {
    const TripRecord record = readTripRecord(file_, current_);
    showTrip(itemsOf(record), record.allowance);
    showBrowseHelp();
    for (bool shown = false; !shown;) {
      const std::string k = WaitKey(app_.ui);
      shown = true;
      switch (k.empty() ? 0 : static_cast<unsigned char>(k.back())) {
        case 27: return Browse::toMenu;
        case 59: current_ = current_ >= count_ ? 1 : current_ + 1; break;
        case 61: current_ = current_ <= 1 ? count_ : current_ - 1; break;
        case 60: current_ = 1; break;
        case 62: current_ = count_; break;
        case 63: {
          const Browse after = change(record);
          if (after != Browse::stay) return after;
          break;
        }
        default: shown = false; break;
      }
    }
  }
}

bool TripChange::laterTripsWarning() {
  ClearKeyHelpRows(app_.ui, c_.keyHelp);
  ScreenKit& s = app_.screen;
  s.PrintAt(22, 3, cp437("Achtung ! Sie haben eine gespeicherte Reise geändert ! Daten nachfolgender"), c_.keyHelp);
  s.PrintAt(23, 3, cp437("Reisen werden nicht automatisch geändert. Bitte berücksichtigen Sie dies !"), c_.keyHelp);
  s.PrintAt(24, 3, cp437(" <ESC>=Abbruch, ohne speichern                   <ANDERE TASTE>=speichern"), c_.keyHelp);
  WarningTone(app_.ui);
  return WaitKey(app_.ui) != key::Esc;
}

// The shown trip edited, and once confirmed written into its own record;
// only a change of the last trip moves the master data.
TripChange::Browse TripChange::change(const TripRecord& stored) {
  if (missingAllowanceTable(app_)) return Browse::toMenu;
  TripItems items = itemsOf(stored);
  std::string allowance = stored.allowance;
  if (!changeStoredTrip(app_, items, allowance)) return Browse::restart;
  if (!laterTripsWarning()) return Browse::restart;
  const TripRecord changed = recordOfChange(m_, items, allowance);
  SaveRequest tripSave{file_.name, [] { return std::string(); }, "", c_.keyHelp};
  tripSave.write = [&] { return writeTripRecord(file_, current_, changed); };
  if (SaveFile(app_.ui, tripSave).ok() && current_ == count_) {
    advanceAfterChangedLastTrip(m_, app_.kmAccountingOff, stored, items);
    SaveRequest masterSave{MasterDataFile, [&] { return masterDataFileText(m_); }, "", c_.keyHelp};
    masterSave.afterSave = [&] { removeConvertedFile(m_); };
    SaveFile(app_.ui, masterSave);
  }
  for (int row = 19; row <= 20; ++row) app_.screen.PrintAt(row, 1, blanks(80), c_.middleField);
  return Browse::stay;
}

void TripChange::run() {
  if (checkMasterData(app_) == Status::gaveUp) return;
  for (;;) {
    tripForm::DrawForm(app_.ui, c_, app_.kmAccountingOff == 0);
    const std::optional<std::string> name = tripFileName(m_);
    file_ = name ? readTripFile(*name) : TripFile{};
    // A file that is there but cannot be read holds trips all the same:
    // the user is told why they cannot be changed, not that there are none.
    if (file_.error) return UnreadableFileMessage(app_.ui, file_.name, file_.error, c_.keyHelp);
    count_ = file_.recordCount();
    if (count_ < 1) return noTrips();
    current_ = count_;
    if (browse() == Browse::toMenu) return;
  }
}

}  // namespace

void TripChangeScreen(App& app) { TripChange(app).run(); }
