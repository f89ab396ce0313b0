// The function keys of the trip form. They act by the screen row of the field:
// rows 5 and 6 hold the departure and return dates, row 8 the route, row 9 the
// purpose, row 10 the overnight line and rows 11-15 the other cost lines, each
// cost line with its text at column 18 and its input-tax code at column 71.
#include <array>

#include "ui/field_editing.h"
#include "ui/prompts.h"
#include "util/cp437.h"
#include "util/dates.h"
#include "util/number_formatter.h"
#include "util/textnum.h"

namespace field {

namespace {

constexpr int DepartureRow = 5, ReturnRow = 6, RouteRow = 8, PurposeRow = 9, OvernightRow = 10;
constexpr int FirstCostRow = 11, LastCostRow = 15;
constexpr int DateColumn = 14, WeekdayColumn = 23, TextColumn = 18;
constexpr int CodeColumn = 71, RateColumn = 73;
// A cost-line field reaching past this column is the input-tax code field.
constexpr int CodeFieldFrom = 65;

constexpr int TextsPerTable = 14;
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

// The function keys belong to the fields of the trip form. Other screens
// have fields on the same rows (the text tables at column 17); there a key
// must neither turn a text into a date or a tax code nor draw over the frame.
bool onTripFormField(int row, int col) {
  if (row == DepartureRow || row == ReturnRow) return col == DateColumn;
  if (row == RouteRow || row == PurposeRow) return col == TextColumn;
  if (row >= OvernightRow && row <= LastCostRow) return col == TextColumn || col == CodeColumn;
  return false;
}

}  // namespace

void Editing::functionKey(int code) {
  const int row = f_.row;
  if (!onTripFormField(row, f_.col)) return;
  if (row == DepartureRow || row == ReturnRow) return dateKey(code);
  if (row == RouteRow || row == PurposeRow) return textKey(code);
  if (row == OvernightRow) return overnightKey(code);
  if (row >= FirstCostRow && row <= LastCostRow) return costLineKey(code);
}

// F1 / F3: one day later / earlier, but never out of the working year. An
// empty return date starts from the departure date.
void Editing::dateKey(int code) {
  if (code == scan::F1) {
    const bool startFromDeparture = f_.row == ReturnRow && textToNumber(f_.value) == 0;
    stepDate(+1, startFromDeparture ? look_.departureDate : f_.value);
  }
  if (code == scan::F3) stepDate(-1, f_.value);
}

void Editing::stepDate(int days, std::string_view date) {
  const std::string stepped = DateOfDayNumber(DayNumber(date) + days);
  if (lastTwo(stepped) != lastTwo(trimmed(look_.workingYear))) return;
  f_.value = padded(stepped, f_.length);
  show(DateColumn, f_.value, f_.restColour);
  WeekdayName(ui_, stepped, f_.row, WeekdayColumn, f_.restColour);
}

void Editing::textKey(int code) {
  const int firstText = f_.row == RouteRow ? FirstRouteText : FirstPurposeText;
  switch (code) {
    case scan::F1: return browse(+1, firstText);
    case scan::F3: return browse(-1, firstText);
    case scan::F5: return append(firstText);
    case scan::F7:
      if (f_.row == RouteRow) return markAsOfficialErrand();
      return fixedText("Fahrt zwischen Wohnung und Arbeit", TextColumn);
    case scan::F8:
      if (f_.row == PurposeRow) fixedText("Büro-Tätigkeit", TextColumn);
      return;
    default: return;
  }
}

void Editing::overnightKey(int code) {
  if (code == scan::F1) stepCode(+1);
  if (code == scan::F3) fixedText("Übernachtungs-Pauschale", TextColumn);
}

void Editing::costLineKey(int code) {
  if (code != scan::F1 && code != scan::F3) return;
  const int direction = code == scan::F1 ? +1 : -1;
  if (f_.col + f_.cursor > CodeFieldFrom) return stepCode(direction);
  browse(direction, FirstCostText);
}

// A fixed text replaces the value; typing goes on behind it.
void Editing::fixedText(std::string_view utf8, int col) {
  std::string text = cp437(utf8);
  if (text.size() > static_cast<size_t>(f_.length)) text.resize(static_cast<size_t>(f_.length));
  f_.cursor = static_cast<int>(text.size()) + 1;
  f_.contentLength = static_cast<int>(text.size());
  f_.value = padded(text, f_.length);
  redraw(col, f_.editColour);
}

// A shorter field keeps as much of the mark as fits.
void Editing::markAsOfficialErrand() {
  for (size_t i = 0; i < OfficialErrand.size(); ++i) {
    const size_t at = OfficialErrandFrom - 1 + i;
    if (at < f_.value.size()) f_.value[at] = OfficialErrand[i];
  }
  redraw(TextColumn, f_.editColour);
}

const std::string& Editing::textOf(int number) const {
  static const std::string none;
  if (!look_.texts || number < 1 || number >= static_cast<int>(look_.texts->size())) return none;
  return (*look_.texts)[static_cast<size_t>(number)];
}

bool Editing::blank(int number) const { return trimmed(textOf(number)).empty(); }

// Texts are looked for at most once round the table: when all are empty the
// key does nothing.
void Editing::browse(int direction, int firstText) {
  int index = browseIndex_;
  for (int tries = 0; tries < TextsPerTable; ++tries) {
    index = nextIndex(index, direction);
    if (!blank(firstText - 1 + index)) break;
  }
  if (blank(firstText - 1 + index)) return;
  browseIndex_ = index;
  // Behind an appended part only the browsed text changes.
  const std::string value = (f_.value.substr(0, static_cast<size_t>(appendPosition_)) + textOf(firstText - 1 + index))
                                .substr(0, static_cast<size_t>(f_.length));
  f_.cursor = static_cast<int>(trimmed(value).size()) + 1;
  f_.contentLength = static_cast<int>(value.size());
  f_.value = padded(value, f_.length);
  redraw(TextColumn, f_.editColour);
}

// "Text anhängen": the current text goes behind what the field holds; it shows
// at the next redraw, and browsing from here on changes only the appended part.
void Editing::append(int firstText) {
  const int used = static_cast<int>(trimmed(f_.value).size());
  if (used != f_.length) appendPosition_ = used;
  // Before any text was browsed there is none to append.
  const std::string text = browseIndex_ == 0 ? std::string() : textOf(firstText - 1 + browseIndex_);
  f_.value = padded(f_.value.substr(0, static_cast<size_t>(appendPosition_)) + text, f_.length);
  f_.cursor = appendPosition_ + 1;
  f_.contentLength = appendPosition_;
}

// Input-tax codes: 1 full rate, 2 half rate, 0 none. The rate shows beside
// the field; the code itself shows when editing ends.
void Editing::stepCode(int direction) {
  show(CodeColumn, " ", f_.editColour);
  browseIndex_ = (browseIndex_ % 3 + (direction > 0 ? 1 : 2)) % 3;
  std::string rate = cp437(" ohne  ");
  if (browseIndex_ == 1) rate = NumberFormatter("##.##", textToNumber(look_.vatRateFull)) + " %";
  if (browseIndex_ == 2) rate = NumberFormatter("##.##", textToNumber(look_.vatRateHalf)) + " %";
  show(RateColumn, rate, f_.restColour);
  f_.value = padded(std::string(1, static_cast<char>('0' + browseIndex_)), f_.length);
}

}  // namespace field
