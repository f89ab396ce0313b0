#include "trips/trip_field_keys.h"

#include <string_view>

#include "trips/input_tax_code.h"
#include "trips/trip_fields.h"
#include "trips/trip_texts.h"
#include "ui/field_text.h"
#include "ui/prompts.h"
#include "util/cp437.h"
#include "util/dates.h"
#include "util/number_formatter.h"
#include "util/textnum.h"

namespace {

using field::padded;
using field::trimmed;

// A cost-line field reaching past this column is the input-tax code field.
constexpr int CodeFieldFrom = 65;

constexpr int FirstPurposeText = 1, FirstRouteText = 15, FirstCostText = 29;

constexpr std::string_view OfficialErrand = "DIENSTGANG";
constexpr int OfficialErrandFrom = 51;  // characters 51-60 of the route

std::string lastTwo(std::string_view s) { return std::string(s.size() < 2 ? s : s.substr(s.size() - 2)); }

// 1-14 round and round; a first step back from 0 lands on 1.
int nextIndex(int index, int direction) {
  if (direction > 0) return index >= TextsPerTable ? 1 : index + 1;
  if (index == 0) return 1;
  return index == 1 ? TextsPerTable : index - 1;
}

class TripKeys {
 public:
  TripKeys(EditingField& e, const TripKeyLookups& look) : e_(e), f_(e.field), look_(look) {}

  void date(FunctionKey k, bool fromDeparture);
  void text(FunctionKey k, int firstText);
  void costText(FunctionKey k);
  void overnightText(FunctionKey k);
  void code(FunctionKey k);

 private:
  void stepDate(int days, std::string_view date);
  void fixedText(std::string_view utf8);
  void markAsOfficialErrand();
  void browse(int direction, int firstText);
  void append(int firstText);
  void stepCode(int direction);
  const std::string& textOf(int number) const;
  bool blank(int number) const { return trimmed(textOf(number)).empty(); }
  void redraw() { e_.show(f_.col, f_.value, f_.editColour); }

  EditingField& e_;
  FieldEdit& f_;
  const TripKeyLookups& look_;
};

// F1 / F3: one day later / earlier, but never out of the working year.
void TripKeys::date(FunctionKey k, bool fromDeparture) {
  if (k == FunctionKey::f1) {
    const bool startFromDeparture = fromDeparture && textToNumber(f_.value) == 0;
    stepDate(+1, startFromDeparture ? look_.departureDate : f_.value);
  }
  if (k == FunctionKey::f3) stepDate(-1, f_.value);
}

void TripKeys::stepDate(int days, std::string_view date) {
  const std::string stepped = DateOfDayNumber(DayNumber(date) + days);
  if (lastTwo(stepped) != lastTwo(trimmed(look_.workingYear))) return;
  f_.value = padded(stepped, f_.length);
  e_.show(f_.col, f_.value, f_.restColour);
  WeekdayName(e_.ui, stepped, f_.row, tripForm::WeekdayColumn, f_.restColour);
}

void TripKeys::text(FunctionKey k, int firstText) {
  const bool route = firstText == FirstRouteText;
  switch (k) {
    case FunctionKey::f1: return browse(+1, firstText);
    case FunctionKey::f3: return browse(-1, firstText);
    case FunctionKey::f5: return append(firstText);
    case FunctionKey::f7:
      if (route) return markAsOfficialErrand();
      return fixedText(tripText::commute);
    case FunctionKey::f8:
      if (!route) fixedText(tripText::officeDay);
      return;
  }
}

void TripKeys::overnightText(FunctionKey k) {
  if (k == FunctionKey::f3) fixedText(tripText::overnightFlat);
}

void TripKeys::costText(FunctionKey k) {
  if (k != FunctionKey::f1 && k != FunctionKey::f3) return;
  const int direction = k == FunctionKey::f1 ? +1 : -1;
  if (f_.col + f_.cursor > CodeFieldFrom) return stepCode(direction);
  browse(direction, FirstCostText);
}

void TripKeys::code(FunctionKey k) {
  if (k == FunctionKey::f1) stepCode(+1);
  if (k == FunctionKey::f3) stepCode(-1);
}

// A fixed text replaces the value; typing goes on behind it.
void TripKeys::fixedText(std::string_view utf8) {
  std::string text = cp437(utf8);
  if (text.size() > static_cast<size_t>(f_.length)) text.resize(static_cast<size_t>(f_.length));
  f_.cursor = static_cast<int>(text.size()) + 1;
  f_.contentLength = static_cast<int>(text.size());
  f_.value = padded(text, f_.length);
  redraw();
}

// A shorter field keeps as much of the mark as fits.
void TripKeys::markAsOfficialErrand() {
  for (size_t i = 0; i < OfficialErrand.size(); ++i) {
    const size_t at = OfficialErrandFrom - 1 + i;
    if (at < f_.value.size()) f_.value[at] = OfficialErrand[i];
  }
  redraw();
}

const std::string& TripKeys::textOf(int number) const {
  static const std::string none;
  if (!look_.texts || number < 1 || number > TextTables::Count) return none;
  return (*look_.texts)[number];
}

// Texts are looked for at most once round the table: when all are empty the
// key does nothing.
void TripKeys::browse(int direction, int firstText) {
  int index = e_.browseIndex;
  for (int tries = 0; tries < TextsPerTable; ++tries) {
    index = nextIndex(index, direction);
    if (!blank(firstText - 1 + index)) break;
  }
  if (blank(firstText - 1 + index)) return;
  e_.browseIndex = index;
  // Behind an appended part only the browsed text changes.
  const std::string value = (f_.value.substr(0, static_cast<size_t>(e_.appendPosition)) + textOf(firstText - 1 + index))
                                .substr(0, static_cast<size_t>(f_.length));
  f_.cursor = static_cast<int>(trimmed(value).size()) + 1;
  f_.contentLength = static_cast<int>(value.size());
  f_.value = padded(value, f_.length);
  redraw();
}

// "Text anhängen": the current text goes behind what the field holds; it shows
// at the next redraw, and browsing from here on changes only the appended part.
void TripKeys::append(int firstText) {
  const int used = static_cast<int>(trimmed(f_.value).size());
  if (used != f_.length) e_.appendPosition = used;
  // Before any text was browsed there is none to append.
  const std::string text = e_.browseIndex == 0 ? std::string() : textOf(firstText - 1 + e_.browseIndex);
  f_.value = padded(f_.value.substr(0, static_cast<size_t>(e_.appendPosition)) + text, f_.length);
  f_.cursor = e_.appendPosition + 1;
  f_.contentLength = e_.appendPosition;
}

// Input-tax codes: 1 full rate, 2 half rate, 0 none. The rate shows beside
// the code's column 71, at 73 (where the wider code field of a trip change
// starts, too); the code itself shows when editing ends.
void TripKeys::stepCode(int direction) {
  e_.show(tripForm::CodeColumn, " ", f_.editColour);
  e_.browseIndex = (e_.browseIndex % 3 + (direction > 0 ? 1 : 2)) % 3;
  const std::string code(1, static_cast<char>('0' + e_.browseIndex));
  e_.show(tripForm::RateColumn, codeShown(look_.rates, code), f_.restColour);
  f_.value = padded(code, f_.length);
}

}  // namespace

FunctionKeyAction tripFieldKeys(TripField field, TripKeyLookups lookups) {
  return [field, look = std::move(lookups)](EditingField& e, FunctionKey k) {
    TripKeys keys(e, look);
    switch (field) {
      case TripField::departureDate: return keys.date(k, false);
      case TripField::returnDate: return keys.date(k, true);
      case TripField::route: return keys.text(k, FirstRouteText);
      case TripField::purpose: return keys.text(k, FirstPurposeText);
      case TripField::overnightText: return keys.overnightText(k);
      case TripField::costText: return keys.costText(k);
      case TripField::inputTaxCode: return keys.code(k);
    }
  };
}
