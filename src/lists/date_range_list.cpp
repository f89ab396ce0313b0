#include "lists/date_range_list.h"

#include <array>
#include <optional>
#include <utility>

#include "app/app.h"
#include "lists/trip_list_dialogue.h"
#include "trips/allowance.h"
#include "trips/trip_file.h"
#include "ui/field_text.h"
#include "ui/form.h"
#include "ui/prompts.h"
#include "util/cp437.h"
#include "util/dates.h"

namespace {

using field::trimmed;

// The answers of the dialogue: the two dates as typed, in order, and "m"
// (screen) or "d" (printer).
struct RangeChoice {
  std::string from;
  std::string to;
  char output = 'm';
};

constexpr FormField DialogueFields[] = {
    {11, 39, 8, FieldType::date},
    {11, 56, 8, FieldType::date},
    OutputChoiceField,
};
constexpr int From = 0, To = 1, Output = 2;

std::string_view yearOf(std::string_view date) { return date.size() >= 2 ? date.substr(date.size() - 2) : date; }

class RangeDialogue {
 public:
  explicit RangeDialogue(App& app) : app_(app), c_(app.colours) {}
  // Nothing when the user left with ESC.
  std::optional<RangeChoice> ask();
  void nothingFor(const RangeChoice& choice);

 private:
  FieldVerdict check(int i, FieldExit exit);
  bool toldNoDate(int i);
  bool toldOtherYear();
  void print(int row, int col, std::string_view utf8) { app_.screen.PrintAt(row, col, cp437(utf8), c_.middleField); }
  FieldVerdict emptyAgain() {
    WarningTone(app_.ui);
    return FieldVerdict::again();
  }

  App& app_;
  const ColourScheme& c_;
  std::array<std::string, 3> answers_;  // empty when the list starts
};

// True when the date answer i is no whole date, after telling the user: a
// month that does not exist by its notice, anything else by the tone. The
// editor judges each digit as it comes, so a 31st of June, a month whose
// first digit was typed last or a date left half typed get this far.
bool RangeDialogue::toldNoDate(int i) {
  switch (dateFault(trimmed(answers_[static_cast<size_t>(i)]))) {
    case DateFault::none: return false;
    case DateFault::month: NoticeWindow(app_.ui, c_.keyHelp, c_.highlight, Notice::noSuchMonth); return true;
    case DateFault::other: WarningTone(app_.ui); return true;
  }
  return true;
}

// Both dates must be of the year whose trip file is listed.
bool RangeDialogue::toldOtherYear() {
  if (yearOf(trimmed(answers_[From])) == yearOf(trimmed(answers_[To]))) return false;
  NoticeWindow(app_.ui, c_.keyHelp, c_.highlight, Notice::differentYears);
  return true;
}

FieldVerdict RangeDialogue::check(int i, FieldExit exit) {
  const bool up = exit == FieldExit::up;
  if (i == From) {
    if (trimmed(answers_[From]).empty()) return emptyAgain();
    if (up) return FieldVerdict::at(Output);
    if (toldNoDate(From)) return FieldVerdict::again();
    return FieldVerdict::at(To);
  }
  if (i == To) {
    if (trimmed(answers_[To]).empty()) return emptyAgain();
    if (up) return FieldVerdict::at(From);
    if (toldNoDate(To) || toldOtherYear()) return FieldVerdict::again();
    return FieldVerdict::at(Output);
  }
  if (up) return FieldVerdict::at(To);
  if (trimmed(answers_[Output]).empty()) return emptyAgain();
  // Cursor up leaves a date before its check, so the list must not start
  // from a date that was never checked, nor without a to-date at all.
  if (toldNoDate(From)) return FieldVerdict::at(From);
  if (toldNoDate(To) || toldOtherYear()) return FieldVerdict::at(To);
  return FieldVerdict::done();
}

std::optional<RangeChoice> RangeDialogue::ask() {
  KeyHelpPanel(app_.ui, c_.keyHelp, c_.highlight);
  app_.screen.DrawBox(9, 18, 15, 66, 2, c_.middleField);
  print(11, 20, "Listen-Ausgabe vom          bis zum          ");
  drawOutputChoice(app_);
  // After a period without trips the dialogue is asked again with what was
  // typed, so that one date can be corrected without typing both again.
  for (size_t i = 0; i < answers_.size(); ++i) {
    const FormField& f = DialogueFields[i];
    app_.screen.PrintAt(f.row, f.col, field::padded(answers_[i], f.length), c_.middleField);
  }

  Form form;
  form.fields = DialogueFields;
  form.value = [this](int i) -> std::string& { return answers_[static_cast<size_t>(i)]; };
  form.editColour = c_.inputField;
  form.restColour = c_.middleField;
  form.check = [this](int i, FieldExit exit) { return check(i, exit); };
  int current = From;
  if (RunForm(app_.ui, form, current) == FormEnd::abandoned) return std::nullopt;
  RangeChoice choice{trimmed(answers_[From]), trimmed(answers_[To]), printerChosen(answers_[Output]) ? 'd' : 'm'};
  // Dates given the wrong way round are taken the right way round.
  if (tripDayCount(choice.from, choice.to) < 1) std::swap(choice.from, choice.to);
  return choice;
}

void RangeDialogue::nothingFor(const RangeChoice& choice) {
  app_.screen.PrintAt(11, 20, cp437("Für ") + choice.from + "/" + choice.to + cp437(" kein Eintrag vorhanden!"),
                      c_.middleField);
  awaitKeyAfterNothingFound(app_);
}

}  // namespace

std::string tripFileOfDate(std::string_view date) {
  const std::string given = trimmed(std::string(date));
  const std::string_view yy = yearOf(given);
  if (yy.size() != 2 || yy[0] < '0' || yy[0] > '9' || yy[1] < '0' || yy[1] > '9') return {};
  return tripFileName((yy[0] >= '8' ? "19" : "20") + std::string(yy)).value_or("");
}

bool tripInRange(std::string_view record, std::string_view from, std::string_view to) {
  const std::string_view departure = record.substr(0, 8), returned = record.substr(13, 8);
  return tripDayCount(from, departure) >= 1 && tripDayCount(to, returned) <= 1;
}

void DateRangeList(App& app) {
  RangeDialogue dialogue(app);
  for (;;) {
    const std::optional<RangeChoice> choice = dialogue.ask();
    if (!choice) return;
    const std::string tripFile = tripFileOfDate(choice->to);
    const TripListSelection inRange{
        [&choice](std::string_view record) { return tripInRange(record, choice->from, choice->to); }};
    const TripSearch search = tripFile.empty() ? TripSearch::nothingListed : searchListedTrip(app, tripFile, inRange);
    if (search == TripSearch::unreadable) return;
    if (search == TripSearch::nothingListed) {
      dialogue.nothingFor(*choice);
      continue;
    }
    showOrPrintTripList(app, dateRangePeriod(choice->from, choice->to), tripFile, inRange, choice->output == 'd');
    return;
  }
}
