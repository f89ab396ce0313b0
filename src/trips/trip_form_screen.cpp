/*
 * Joins the trip model to the console. editAndConfirm runs the form and passes arrivals, exits and
 * the final check to the model; the model answers through the TripView methods, which paint
 * values, show notices or ask questions. The form edits the model's values directly, so there is
 * no second copy to keep in step. Form fields count from 0 and trip items from 1, hence the + 1 in
 * the form's callbacks and the - 1 when a field is looked up. Two helpers for the trip screens
 * follow: one wraps a write in the save prompts, the other checks the allowance table.
 */
#include "trips/trip_form_screen.h"

#include <optional>

#include "app/app.h"
#include "master/master_check.h"
#include "platform/keys.h"
#include "trips/allowance_screens.h"
#include "trips/input_tax_code.h"
#include "trips/trip_field_keys.h"
#include "trips/trip_form.h"
#include "ui/field_text.h"
#include "ui/prompts.h"
#include "ui/save.h"
#include "ui/yes_no.h"
#include "util/cp437.h"
#include "util/number_formatter.h"
#include "util/textnum.h"

namespace {

using field::blanks;
using field::trimmed;
namespace ti = tripItem;

// "#####.##" of the widest allowance the record holds, with its overflow mark.
constexpr int MaxAmountShown = 11;

using ti::costLineOf;
using ti::isCostItem;
// The test for a cost item comes first, so costLineOf is not asked about other items.
bool isCostAmount(int n) { return isCostItem(n) && n == ti::costAmount(costLineOf(n)); }

}  // namespace

TripFormScreen::TripFormScreen(App& app, const TripPolicy& policy)
    : app_(app), model_(policy, app.master, app.kmAccountingOff, app.multiDayFlag, *this) {}

// --- what the rules want shown ---------------------------------------------------

void TripFormScreen::show(int n) {
  // The position comes from the policy's table, the one the form edits with, so a value is painted
  // where it is entered.
  const FormField& f = policy().fields[static_cast<size_t>(n - 1)];
  const int colour = app_.colours.middleField;
  const std::string& v = model_.value(n);
  // An amount too wide for its picture shows whole with its overflow mark,
  // over whatever stands beside it; the next one shown clears that again.
  if (n == AllowanceItem) {
    // Padding to the widest form wipes the rest of a longer amount shown before.
    const std::string shown = NumberFormatter("#####.##", textToNumber(v));
    app_.screen.PrintAt(f.row, f.col, field::padded(shown, MaxAmountShown), colour);
    return;
  }
  if (isCostAmount(n)) {
    // On a cost line the code is the item right after the amount.
    const std::string& code = model_.value(n + 1);
    // The separators go first: an amount too wide for its field runs over them from column 68 on,
    // and drawing them later would cut it.
    tripForm::ShowAmountTail(app_.ui, colour, f.row, policy().codesHoldRates || code.empty() ? ' ' : code[0]);
    app_.screen.PrintAt(f.row, f.col, tripForm::amountShown(v), colour);
    return;
  }
  app_.screen.PrintAt(f.row, f.col, field::padded(v, f.length), colour);
  // An empty or partly filled date has no weekday to work out.
  if ((n == ti::departureDate || n == ti::returnDate) && v.size() == 8)
    WeekdayName(app_.ui, v, f.row, tripForm::WeekdayColumn, colour);
}

void TripFormScreen::showRate(int n) {
  // Taking the row from the entry table is enough, as a change moves the overnight code's column
  // but not its row.
  const int row = tripForm::fieldOf(n).row, colour = app_.colours.middleField;
  const std::string& code = model_.value(n);
  const InputTaxRates rates = inputTaxRatesOf(app_.master);
  if (policy().codesHoldRates) {
    // The rate the record will get; the code cell is no longer the field.
    app_.screen.PrintAt(row, tripForm::CodeColumn, blanks(1), colour);
    // Where the code items hold rates, a "0" on a line after the overnight one is shown as code 0
    // is; other values, and a "0" on the overnight line, are shown as the rate they hold.
    const bool none = trimmed(code) == "0" && costLineOf(n) > 1;
    app_.screen.PrintAt(row, tripForm::RateColumn, none ? codeShown(rates, "0") : rateShown(code), colour);
    return;
  }
  // The overnight line's own code 3 shows no rate.
  const bool flat = costLineOf(n) == 1 && trimmed(code) == "3";
  app_.screen.PrintAt(row, tripForm::RateColumn, flat ? blanks(7) : codeShown(rates, code), colour);
}

// Clears both places a code can show in: the cell at column 71 and the seven columns from 73 to
// 79.
void TripFormScreen::clearRate(int n) {
  const int row = tripForm::fieldOf(n).row, colour = app_.colours.middleField;
  app_.screen.PrintAt(row, tripForm::CodeColumn, blanks(1), colour);
  app_.screen.PrintAt(row, tripForm::RateColumn, blanks(7), colour);
}

void TripFormScreen::overnightRow(bool shown) { tripForm::DrawOvernightRow(app_.ui, app_.colours.middleField, shown); }
void TripFormScreen::clearAllowance() { clearAllowanceDisplay(app_.ui, app_.colours.middleField); }
// The leading :: below picks the free function; without it the name would find this class's own
// members.
void TripFormScreen::showAllowance(const AllowanceResult& calculation) {
  ::showAllowance(app_.ui, app_.colours.hintWindow, calculation);
}

void TripFormScreen::showPrivateShare(const tripCheck::PrivateShare& share) {
  ScreenKit& s = app_.screen;
  const int colour = app_.colours.hintWindow;
  // The texts leave gaps for the numbers, which are printed into them afterwards: columns 35 to
  // 40, 52 to 57 and 63 to 67.
  s.PrintAt(19, 30, "     GESAMT-KM    davon PRIVAT-KM-Anteil ", colour);
  s.PrintAt(20, 30, "            km               km =      % ", colour);
  s.PrintAt(20, 35, NumberFormatter("######", share.totalKm), colour);
  s.PrintAt(20, 52, NumberFormatter("######", share.privateKm), colour);
  s.PrintAt(20, 63, NumberFormatter("###.#", share.percent), colour);
}

// Works the share out from the model's present kilometre items, so a caller can have it painted
// without a rule being run.
void TripFormScreen::showPrivateShare() {
  const TripItems& t = model_.items();
  showPrivateShare(tripCheck::privateShare(app_.master, t[ti::kmStart], t[ti::kmDriven]));
}

// The hint is drawn again once the notice is done, for the item the caller names, which need not
// be the one being edited.
void TripFormScreen::notice(Notice notice, int hintItem) {
  NoticeWindow(app_.ui, app_.colours.keyHelp, app_.colours.highlight, notice);
  tripForm::ShowHint(app_.ui, app_.colours, hintItem);
}

void TripFormScreen::beep() { app_.machine.beep(); }

bool TripFormScreen::shortTripConfirmed(const std::string& minimumHours) {
  return shortTripQuestion(app_.ui, app_.colours, minimumHours);
}

bool TripFormScreen::multiDayChosen() {
  const ColourScheme& c = app_.colours;
  ClearKeyHelpRows(app_.ui, c.keyHelp);
  ScreenKit& s = app_.screen;
  s.PrintAt(22, 5, cp437("Sie haben eine EINTÄGIGE Reise eingegeben"), c.highlight);
  s.PrintAt(23, 20, cp437("[ ENTER ] .. Reise ist EINTÄGIG"), c.highlight);
  s.PrintAt(24, 20, cp437("  [ M ] .... Reise ist MEHRTÄGIG"), c.highlight);
  s.PrintAt(24, 60, cp437("Bitte wählen ..."), c.highlight);
  s.SetCursor(24, 77);
  bool multiDay = false;
  // Enter or M ends the loop. Any other key, ESC included, sounds the tone again, so the question
  // cannot be left without an answer.
  for (;;) {
    WarningTone(app_.ui);
    const std::string k = WaitKey(app_.ui);
    if (k == key::Enter) break;
    if (k == "M" || k == "m") {
      multiDay = true;
      break;
    }
  }
  // The question took the place of the key help, so the panel is put back whichever answer was
  // given.
  KeyHelpPanel(app_.ui, c.keyHelp, c.highlight);
  return multiDay;
}

// --- the form loop ---------------------------------------------------------------

bool TripFormScreen::editAndConfirm(int& current) {
  const ColourScheme& c = app_.colours;
  Form form;
  form.fields = policy().fields;
  // A reference into the model: what is typed is in the trip at once, before the check on leaving
  // the field.
  form.value = [&](int i) -> std::string& { return model_.value(i + 1); };
  form.editColour = c.inputField;
  form.restColour = c.middleField;
  form.arrive = [&](int i) {
    tripForm::ShowHint(app_.ui, c, i + 1);
    model_.arrive(i + 1, false);
  };
  form.check = [&](int i, FieldExit exit) { return model_.leave(i + 1, exit, false); };
  form.finalCheck = [&]() -> std::optional<int> { return model_.finalCheck(); };
  // Offers browsing and appending only when there are texts for them. With an empty route table
  // just F7 is left, for the purpose F7 and F8, since fixed texts need no table.
  form.functionKeySet = [&](int i) -> FunctionKeySet {
    using FK = FunctionKey;
    const int n = i + 1;
    const TextTables& texts = app_.texts;
    if (n == ti::route)
      return nonEmptyTexts(texts, TextTable::Route) > 0 ? FunctionKeySet{FK::f1, FK::f3, FK::f5, FK::f7}
                                                        : FunctionKeySet{FK::f7};
    if (n == ti::purpose)
      return nonEmptyTexts(texts, TextTable::Purpose) > 0 ? FunctionKeySet{FK::f1, FK::f3, FK::f5, FK::f7, FK::f8}
                                                          : FunctionKeySet{FK::f7, FK::f8};
    const bool costText = isCostItem(n) && n == ti::costText(costLineOf(n));
    // The overnight text is exempt, because its F3 puts in a fixed text; the other cost texts have
    // no keys without a table.
    if (costText && costLineOf(n) > 1 && nonEmptyTexts(texts, TextTable::Cost) == 0) return {};
    return policy().fields[static_cast<size_t>(i)].functionKeys;
  };
  form.functionKeys = [&](int i) -> FunctionKeyAction {
    const int n = i + 1;
    const MasterData& m = app_.master;
    // The text tables go along as a pointer, so they must outlive the action; the other values are
    // the lookups' own.
    TripKeyLookups look{inputTaxRatesOf(m), m[item::currentYear], model_.items()[ti::departureDate], &app_.texts};
    // Stays empty for fields such as times and kilometres, which then get an empty action.
    std::optional<TripField> role;
    if (n == ti::departureDate) role = TripField::departureDate;
    if (n == ti::returnDate) role = TripField::returnDate;
    if (n == ti::route) role = TripField::route;
    if (n == ti::purpose) role = TripField::purpose;
    if (n == ti::costText(1)) role = TripField::overnightText;
    if (isCostItem(n) && n == ti::costText(costLineOf(n)) && costLineOf(n) > 1) role = TripField::costText;
    if (isCostItem(n) && n == ti::inputTaxCode(costLineOf(n))) role = TripField::inputTaxCode;
    return role ? tripFieldKeys(*role, std::move(look)) : FunctionKeyAction{};
  };
  // Left in two ways: false when the form is abandoned, true when the question is answered yes.
  for (;;) {
    if (RunForm(app_.ui, form, current) == FormEnd::abandoned) return false;
    YesNoQuestion question{23, 20, "Sind alle Reise-Angaben richtig (J/N) ?", c.keyHelp};
    question.enterMeansYes = policy().enterMeansYes;
    if (AskYesNo(app_.ui, question)) return true;
    // After a no the key help replaces the question and editing starts again at the first field.
    KeyHelpPanel(app_.ui, c.keyHelp, c.highlight);
    current = 0;
  }
}

// The step keeps a reference to app, so it must not be used after app is gone.
StoreStep promptedStoreStep(App& app) {
  return [&app](const std::string& file, const std::function<std::error_code()>& write) {
    SaveRequest request{file, [] { return std::string(); }, "", app.colours.keyHelp};
    request.write = write;
    const SaveOutcome saved = SaveFile(app.ui, request);
    if (saved.ok()) return std::error_code{};
    // A save given up without a reason still needs an error, because an empty error_code would
    // tell the caller that the file was stored.
    return saved.reason ? saved.reason : std::make_error_code(std::errc::operation_canceled);
  };
}

bool MissingAllowanceTable(App& app) {
  // Runs over the item numbers in one go, so it relies on the table's items being numbered without
  // others in between. The start is the second row's hours; the first row's are not asked for. An
  // item of blanks counts as empty, and the first one found ends the search, so there is one
  // notice however many are missing.
  for (int n = item::fromHours(2); n <= item::multiDayAmount(5); ++n) {
    if (!trimmed(app.master[n]).empty()) continue;
    MasterDataMissingNotice(app.ui, app.colours.hintWindow);
    return true;
  }
  return false;
}
