/*
 * Asks for a month, a year and an output, then shows or prints the matching trips from that year's
 * trip file. The form edits the dialogue's answers in place, and a check after each field decides
 * where the cursor goes next. The confirmed answers give a file name and a test on the month, and
 * the same test serves both the search and the listing, so the two agree on which trips count. If
 * nothing matches, a message appears and the dialogue starts afresh; ESC or an unreadable file
 * ends the list.
 */
#include "lists/monthly_report.h"

#include <array>
#include <optional>
#include <string>

#include "app/app.h"
#include "lists/trip_list_dialogue.h"
#include "trips/trip_file.h"
#include "ui/field_text.h"
#include "ui/form.h"
#include "ui/prompts.h"
#include "util/cp437.h"
#include "util/textnum.h"

namespace {

using field::trimmed;

// The answers of the dialogue: the month as two digits, the year as typed,
// and "m" (screen) or "d" (printer).
struct MonthChoice {
  std::string month;
  std::string year;
  char output = 'm';
};

// The month of a stored trip: characters 4 and 5 of its departure date.
int monthOf(std::string_view record) { return static_cast<int>(textToNumber(record.substr(3, 2))); }

class MonthDialogue {
 public:
  explicit MonthDialogue(App& app) : app_(app), c_(app.colours) {}
  // Nothing when the user left with ESC.
  std::optional<MonthChoice> ask();
  // The "kein Eintrag" message in the dialogue's frame, until a key.
  void nothingFor(const MonthChoice& choice);

 private:
  FieldVerdict check(int i, FieldExit exit);
  void print(int row, int col, std::string_view utf8) { app_.screen.PrintAt(row, col, cp437(utf8), c_.middleField); }

  App& app_;
  const ColourScheme& c_;
  // Month, year and output, in the order of the index constants below.
  std::array<std::string, 3> answers_;
};

constexpr FormField DialogueFields[] = {
    {11, 46, 2, FieldType::digits},
    {11, 55, 4, FieldType::digits},
    OutputChoiceField,
};
// These index DialogueFields and answers_ alike, so all three must keep the same order.
constexpr int Month = 0, Year = 1, Output = 2;

// The month is checked even on cursor up, because that way leads straight to the output field,
// where the dialogue can be finished.
FieldVerdict MonthDialogue::check(int i, FieldExit exit) {
  const bool up = exit == FieldExit::up;
  if (i == Month) {
    const double month = textToNumber(trimmed(answers_[Month]));
    if (month < 1 || month > 12) {
      NoticeWindow(app_.ui, c_.keyHelp, c_.highlight, Notice::noSuchMonth);
      return FieldVerdict::again();
    }
    const std::string digits = trimmed(answers_[Month]);
    // "7" becomes "07", the form the message and the period heading receive.
    answers_[Month] = digits.size() == 1 ? "0" + digits : digits;
    return FieldVerdict::at(up ? Output : Year);
  }
  if (i == Year) {
    // Only an empty year is stopped here; "26" passes and ends in the "kein Eintrag" message.
    if (trimmed(answers_[Year]).empty()) {
      WarningTone(app_.ui);
      return FieldVerdict::again();
    }
    return FieldVerdict::at(up ? Month : Output);
  }
  if (up) {
    answers_[Output].clear();  // the choice counts only when confirmed
    return FieldVerdict::at(Year);
  }
  if (trimmed(answers_[Output]).empty()) {
    WarningTone(app_.ui);
    return FieldVerdict::again();
  }
  return FieldVerdict::done();
}

std::optional<MonthChoice> MonthDialogue::ask() {
  KeyHelpPanel(app_.ui, c_.keyHelp, c_.highlight);
  // Set anew in every round: after a month without trips the month must be typed again, and the
  // year returns to that of the master data.
  answers_ = {"", app_.master[item::currentYear], ""};
  app_.screen.DrawBox(9, 18, 15, 62, 2, c_.middleField);
  print(11, 20, "Listen-Ausgabe für Monat     Jahr        ");
  drawOutputChoice(app_);
  // Shows the preset year before the form runs; the position must match the year entry in
  // DialogueFields.
  app_.screen.PrintAt(11, 55, answers_[Year], c_.middleField);

  Form form;
  form.fields = DialogueFields;
  form.value = [this](int i) -> std::string& { return answers_[static_cast<size_t>(i)]; };
  form.editColour = c_.inputField;
  form.restColour = c_.middleField;
  form.check = [this](int i, FieldExit exit) { return check(i, exit); };
  int current = Month;
  if (RunForm(app_.ui, form, current) == FormEnd::abandoned) return std::nullopt;
  // The month needs no trimming, since check has stored it trimmed.
  return MonthChoice{answers_[Month], trimmed(answers_[Year]), printerChosen(answers_[Output]) ? 'd' : 'm'};
}

void MonthDialogue::nothingFor(const MonthChoice& choice) {
  // Overwrites the prompt line; the next ask draws it again.
  app_.screen.PrintAt(11, 20, cp437("Für ") + choice.month + "/" + choice.year + cp437(" ist kein Eintrag vorhanden !"),
                      c_.middleField);
  awaitKeyAfterNothingFound(app_);
}

}  // namespace

void MonthlyReport(App& app) {
  MonthDialogue dialogue(app);
  for (;;) {
    const std::optional<MonthChoice> choice = dialogue.ask();
    if (!choice) return;
    // A year that is not four digits has no trip file.
    const std::string tripFile = tripFileName(choice->year).value_or("");
    const int month = static_cast<int>(textToNumber(choice->month));
    // The departure alone decides: a trip from 31.07. to 02.08. belongs to month 7. The year is
    // not compared, as the file stands for it.
    const TripListSelection ofTheMonth{[month](std::string_view record) { return monthOf(record) == month; }};
    const TripSearch search =
        tripFile.empty() ? TripSearch::nothingListed : searchListedTrip(app, tripFile, ofTheMonth);
    if (search == TripSearch::unreadable) return;
    if (search == TripSearch::nothingListed) {
      dialogue.nothingFor(*choice);
      continue;
    }
    showOrPrintTripList(app, monthPeriod(choice->month, choice->year), tripFile, ofTheMonth, choice->output == 'd');
    return;
  }
}
