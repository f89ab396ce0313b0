#include "trips/trip_change.h"

#include <array>
#include <string>

#include "app/app.h"
#include "master/master_check.h"
#include "platform/keys.h"
#include "trips/allowance.h"
#include "trips/input_tax_code.h"
#include "trips/store_trip.h"
#include "trips/trip_file.h"
#include "trips/trip_form.h"
#include "trips/trip_form_screen.h"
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

// "EUR" takes the blank behind "DM"; the field begins after it.
constexpr InCurrency AllowanceLabel = {"SPESEN-BETRAG für diese Reise = DM            ",
                                       "SPESEN-BETRAG für diese Reise = EUR           "};

class ChangeScreen {
 public:
  explicit ChangeScreen(App& app) : app_(app), m_(app.master), c_(app.colours) {}
  void run();

 private:
  enum class Browse { toMenu, restart, stay };
  Browse browse();
  Browse change(const TripRecord& stored);
  bool laterTripsWarning();
  // Three lines in rows 22-24 with the warning tone; the key that was pressed.
  std::string warning(const std::array<const char*, 3>& lines);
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

void ChangeScreen::showBrowseHelp() {
  ClearKeyHelpRows(app_.ui, c_.keyHelp);
  PrintTexts(app_.screen, BrowseHelp, c_.keyHelp, c_.inputField);
}

std::string ChangeScreen::warning(const std::array<const char*, 3>& lines) {
  ClearKeyHelpRows(app_.ui, c_.keyHelp);
  for (int row = 22; row <= 24; ++row)
    app_.screen.PrintAt(row, 3, cp437(lines[static_cast<size_t>(row - 22)]), c_.keyHelp);
  WarningTone(app_.ui);
  return WaitKey(app_.ui);
}

void ChangeScreen::noTrips() {
  warning({"Achtung ! Vom Bearbeitungs-Jahr sind keine Daten vorhanden !",
           "          Also können Sie keine Daten ändern !", "          Bitte drücken Sie eine Taste ..."});
  app_.screen.ClearScreen();
}

// The form is drawn afresh for every trip: what a value too wide for its
// field drew over the labels and the frame goes with it. A cost line shows
// only with an amount.
void ChangeScreen::showTrip(const TripItems& items, const std::string& allowance) {
  const bool withKm = app_.kmAccountingOff == 0;
  tripForm::DrawFormBody(app_.ui, c_, withKm);
  for (int n = ti::departureDate; n <= ti::extraText2; ++n) {
    const bool kmItem = n >= ti::kmStart && n <= ti::kmDriven;
    if ((kmItem && !withKm) || (n >= ti::costText(1) && n < ti::extraText1)) continue;
    const FormField& f = tripForm::fieldOf(n);
    print(f.row, f.col, padded(items[n], f.length));
    if (n != ti::departureDate && n != ti::returnDate) continue;
    print(f.row, tripForm::WeekdayColumn, blanks(10));
    if (trimmed(items[n]).size() == 8 && field::couldHold(FieldType::date, items[n]))
      WeekdayName(app_.ui, items[n], f.row, tripForm::WeekdayColumn, c_.middleField);
  }
  if (!withKm) print(tripForm::fieldOf(ti::kmStart).row, 2, blanks(78));
  const int overnightRow = tripForm::fieldOf(ti::costText(1)).row;
  const int days = tripDayCount(items[ti::departureDate], items[ti::returnDate]);
  if (days > 1) {
    tripForm::DrawOvernightRow(app_.ui, c_.middleField, true);
    const FormField& text = tripForm::fieldOf(ti::costText(1));
    print(text.row, text.col, padded(items[ti::costText(1)], text.length));
  } else {
    print(overnightRow, 2, blanks(78));
  }
  for (int k = 1; k <= ti::CostLineCount; ++k) {
    const FormField& text = tripForm::fieldOf(ti::costText(k));
    const FormField& amountField = tripForm::fieldOf(ti::costAmount(k));
    const double amount = textToNumber(items[ti::costAmount(k)]);
    const bool shown = amount > 0;
    print(text.row, text.col, shown ? padded(items[ti::costText(k)], text.length) : blanks(text.length));
    print(amountField.row, amountField.col, shown ? NumberFormatter("####.##", amount) : blanks(amountField.length));
    print(text.row, tripForm::RateColumn, shown ? rateShown(items[ti::inputTaxCode(k)]) : blanks(7));
  }
  const FormField& allowanceField = tripForm::ChangeFields[AllowanceItem - 1];
  print(allowanceField.row, 18, cp437(AllowanceLabel(app_.ui.currency)));
  print(allowanceField.row, allowanceField.col, NumberFormatter("#####.##", textToNumber(allowance)));
}

ChangeScreen::Browse ChangeScreen::browse() {
  for (;;) {
    const TripRecord record = readTripRecord(file_, current_);
    showTrip(itemsOfRecord(record), record.allowance);
    showBrowseHelp();
    for (bool shown = false; !shown;) {
      const std::string k = WaitKey(app_.ui);
      shown = true;
      // By the key's last byte, as the rest of the program compares keys.
      switch (key::code(k)) {
        case key::Code::esc: return Browse::toMenu;
        case key::Code::f1: current_ = current_ >= count_ ? 1 : current_ + 1; break;
        case key::Code::f3: current_ = current_ <= 1 ? count_ : current_ - 1; break;
        case key::Code::f2: current_ = 1; break;
        case key::Code::f4: current_ = count_; break;
        case key::Code::f5: {
          const Browse after = change(record);
          if (after != Browse::stay) return after;
          break;
        }
        default: shown = false; break;
      }
    }
  }
}

bool ChangeScreen::laterTripsWarning() {
  return warning({"Achtung ! Sie haben eine gespeicherte Reise geändert ! Daten nachfolgender",
                  "Reisen werden nicht automatisch geändert. Bitte berücksichtigen Sie dies !",
                  " <ESC>=Abbruch, ohne speichern                   <ANDERE TASTE>=speichern"}) != key::Esc;
}

// The shown trip edited on the form with the checks of trip entry, from the
// stored values and without presets, and once confirmed (ENTER counts as
// yes) written into its own record; only a change of the last trip moves
// the master data.
ChangeScreen::Browse ChangeScreen::change(const TripRecord& stored) {
  // The editing keys stand below even while the missing table is told.
  KeyHelpPanel(app_.ui, c_.keyHelp, c_.highlight);
  if (MissingAllowanceTable(app_)) return Browse::toMenu;
  TripFormScreen form(app_, ChangePolicy);
  TripModel& trip = form.model();
  trip.beginStored(itemsOfRecord(stored), stored.allowance);
  int field = 0;
  if (!form.editAndConfirm(field)) return Browse::restart;
  if (!laterTripsWarning()) return Browse::restart;
  const ChangedTrip changed{file_, current_, stored, current_ == count_};
  // A save given up was told at its prompt; the record is then as it was.
  const StoreOutcome done =
      storeTrip(m_, app_.kmAccountingOff, trip.items(), trip.allowance(), promptedStoreStep(app_), &changed);
  static_cast<void>(done);
  for (int row = 19; row <= 20; ++row) app_.screen.PrintAt(row, 1, blanks(80), c_.middleField);
  return Browse::stay;
}

void ChangeScreen::run() {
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

void TripChange(App& app) { ChangeScreen(app).run(); }
