#include "lists/monthly_report.h"

#include <array>
#include <optional>
#include <string>

#include "app/app.h"
#include "lists/trip_list_print.h"
#include "lists/trip_list_screen.h"
#include "platform/fatal.h"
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
  std::array<std::string, 3> answers_;
};

constexpr FormField DialogueFields[] = {
    {11, 46, 2, FieldType::digits},
    {11, 55, 4, FieldType::digits},
    {13, 54, 1, FieldType::output},
};
constexpr int Month = 0, Year = 1, Output = 2;

FieldVerdict MonthDialogue::check(int i, FieldExit exit) {
  const bool up = exit == FieldExit::up;
  if (i == Month) {
    const double month = textToNumber(trimmed(answers_[Month]));
    if (month < 1 || month > 12) {
      NoticeWindow(app_.ui, c_.keyHelp, c_.highlight, 17);
      return FieldVerdict::again();
    }
    const std::string digits = trimmed(answers_[Month]);
    answers_[Month] = digits.size() == 1 ? "0" + digits : digits;
    return FieldVerdict::at(up ? Output : Year);
  }
  if (i == Year) {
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
  answers_ = {"", app_.master[item::currentYear], ""};
  app_.screen.DrawBox(9, 18, 15, 62, 2, c_.middleField);
  print(11, 20, "Listen-Ausgabe für Monat     Jahr        ");
  print(13, 20, "( M ) Monitor  oder ( D ) Drucker");
  app_.screen.PrintAt(11, 55, answers_[Year], c_.middleField);

  Form form;
  form.fields = DialogueFields;
  form.value = [this](int i) -> std::string& { return answers_[static_cast<size_t>(i)]; };
  form.editColour = c_.inputField;
  form.restColour = c_.middleField;
  form.check = [this](int i, FieldExit exit) { return check(i, exit); };
  int current = Month;
  if (RunForm(app_.ui, form, current) == FormEnd::abandoned) return std::nullopt;
  const char output = answers_[Output].empty() ? 'm' : answers_[Output][0];
  return MonthChoice{answers_[Month], trimmed(answers_[Year]), output == 'd' || output == 'D' ? 'd' : 'm'};
}

void MonthDialogue::nothingFor(const MonthChoice& choice) {
  app_.screen.PrintAt(11, 20, cp437("Für ") + choice.month + "/" + choice.year + cp437(" ist kein Eintrag vorhanden !"),
                      c_.middleField);
  print(13, 20, "Bitte eine Taste drücken ...             ");
  WarningTone(app_.ui);
  WaitKey(app_.ui);
}

// Whether the trip file holds a trip of the month. A file that is there
// but cannot be read ends the program rather than pass for an empty one.
bool hasTripIn(const std::string& tripFile, int month) {
  bool found = false;
  const std::error_code error = forEachTripRecord(tripFile, [&](int, std::string_view record) {
    found = monthOf(record) == month;
    return !found;
  });
  if (error) platform::fatalFileRead(tripFile, error);
  return found;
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
    if (tripFile.empty() || !hasTripIn(tripFile, month)) {
      dialogue.nothingFor(*choice);
      continue;
    }
    ClearKeyHelpRows(app.ui, app.colours.keyHelp);
    if (choice->output == 'd') {
      PrintTripList(app, monthPeriod(choice->month, choice->year), tripFile,
                    {[month](std::string_view record) { return monthOf(record) == month; }, true});
    } else {
      const TripFile file = readTripFile(tripFile);
      if (file.error) platform::fatalFileRead(tripFile, file.error);
      ShowTripList(app, file, [month](std::string_view record) { return monthOf(record) == month; });
    }
    return;
  }
}
