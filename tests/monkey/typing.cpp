// The keys of a run: random ones weighted for each screen, and now and then
// a form filled in as a person would, so that trips get stored and changed
// and the lists get a month that has trips.
#include "monkey/keys.h"
#include "monkey/run.h"
#include "monkey/trip_form_view.h"
#include "util/cp437.h"
#include "util/textnum.h"

namespace monkey {

std::string Run::randomKey(Screen s) {
  // Relative weights. In the menu the keys that walk along the items come
  // first, so that the items far right are chosen as well as the first; in
  // a screen ESC is rare, so that long forms get filled in and confirmed.
  enum Kind { up, down, left, right, enter, esc, yes, no, digit, letter, umlaut, sign, fkey, edit, special, rare };
  using Weights = std::array<int, 16>;
  static constexpr Weights InMenu = {25, 40, 70, 90, 70, 15, 20, 10, 20, 20, 5, 10, 10, 20, 10, 5};
  static constexpr Weights InScreen = {50, 80, 50, 80, 140, 5, 40, 20, 80, 70, 10, 20, 25, 50, 30, 10};
  static constexpr Weights Elsewhere = {50, 80, 50, 80, 140, 40, 40, 20, 80, 70, 10, 20, 25, 50, 30, 10};
  static constexpr Weights InTrips = {50, 80, 50, 80, 140, 60, 40, 20, 80, 70, 10, 20, 25, 50, 30, 10};
  const Weights& weights = s == Screen::menu    ? InMenu
                           : s == Screen::trips ? InTrips
                           : inAScreen(s)       ? InScreen
                                                : Elsewhere;
  int total = 0;
  for (int w : weights) total += w;
  int pick = static_cast<int>(below(static_cast<unsigned>(total)));
  int kind = 0;
  while (pick >= weights[static_cast<size_t>(kind)]) pick -= weights[static_cast<size_t>(kind++)];
  switch (kind) {
    case up: return key::Up;
    case down: return key::Down;
    case left: return key::Left;
    case right: return key::Right;
    case enter: return key::Enter;
    case esc: return key::Esc;
    case yes: return below(2) ? "J" : "j";
    case no: return below(2) ? "N" : "n";
    case digit: return std::string(1, static_cast<char>('0' + below(10)));
    case letter: return std::string(1, static_cast<char>((below(2) ? 'a' : 'A') + below(26)));
    case umlaut: return Umlauts[below(Umlauts.size())];
    case sign: return std::string(1, " ,.-/\""[below(6)]);
    case fkey: return FunctionKeys[below(FunctionKeys.size())];
    case edit: return EditingKeys[below(EditingKeys.size())];
    case special: return std::string(1, "MEVA"[below(4)]);
    default: return RareKeys[below(RareKeys.size())];
  }
}

// Back to the menu: ESC leaves forms and prompts, N answers the questions;
// the trip form's one-day question takes nothing but ENTER or M.
std::string Run::drainKey() {
  static const std::string oneDay = cp437("Sie haben eine EINTÄGIGE");
  if (rowHas(22, oneDay)) return key::Enter;
  return below(10) < 7 ? key::Esc : std::string("N");
}

void Run::beginTripFill(bool forChange) {
  filling_ = true;
  fillForChange_ = forChange;
  fillConfirmed_ = false;
  fillKeysLeft_ = 200;
  fillField_ = 0;
  fillPlan_.clear();
}

// REISE ÄNDERN: browsing mostly pages, and now and then the trip shown is
// changed with F5, mostly filled in as a person would (tripFillKey), or
// left with ESC. The warning before the save is answered with ESC (not
// saved) or any other key (saved).
std::string Run::tripChangeKey(Screen s) {
  auto either = [&](const std::string& functionKey, const char* plain) {
    return below(2) ? functionKey : std::string(plain);
  };
  switch (changeStep_) {
    case ChangeStep::browsing: {
      filling_ = false;
      const unsigned r = below(100);
      if (r < 26) return either(key::F1, ";");
      if (r < 46) return either(key::F3, "=");
      if (r < 56) return either(key::F2, "<");
      if (r < 66) return either(key::F4, ">");
      if (r < 80) {
        // Browsing begins at the last trip: half of the changes there page
        // back instead, so that other trips get changed as well.
        if (visit_.shown == visit_.count && below(2) == 0) return either(key::F3, "=");
        if (below(4) != 0) beginTripFill(true);
        return either(key::F5, "?");
      }
      if (r < 87) return key::Esc;
      return randomKey(s);
    }
    case ChangeStep::warning: {
      if (below(4) == 0) return key::Esc;
      std::string k;
      do k = randomKey(s);
      while (k == key::Esc);
      return k;
    }
    default: return filling_ ? tripFillKey() : randomKey(s);
  }
}

// Every key typed in REISE ÄNDERN: where it went, and at the warning
// whether it saves the change of the record shown.
void Run::noteChangeKey(const std::string& k) {
  ChangeVisit& v = visit_;
  v.keyStep = changeStep_;
  v.key = k;
  if (changeStep_ == ChangeStep::browsing && key::code(k) == key::Code::f5) ++stats_.changesBegun;
  if (changeStep_ != ChangeStep::warning || k == key::Esc) return;
  ++stats_.changesToSave;
  v.toSave.insert(v.shown);
  v.saveKeyGiven = true;
  const std::string bytes = bytesOf(folder_.dir() / v.file).value_or("");
  const size_t at = static_cast<size_t>(std::max(v.shown - 1, 0)) * TripRecord::Size;
  v.recordBeforeSave = at < bytes.size() ? bytes.substr(at, TripRecord::Size) : std::string();
  v.formAtSave = formTexts();
  v.allowanceAtSave = allowanceShown();
}

// In a form, now and then a run of keys as a person fills a form in: a
// value of a few digits or letters and ENTER, or ENTER after ENTER to the
// end of the form. Without them a form of 38 fields would hardly ever be
// complete and confirmed. The keys go one by one, each seen by the checks,
// and the rest is dropped once the screen is another.
void Run::planBurst(Screen s) {
  burstScreen_ = s;
  if (below(2) == 0) {
    for (unsigned n = 5 + below(36); n > 0; --n) burst_.push_back(key::Enter);
    return;
  }
  const bool digits = below(2) == 0;
  for (unsigned n = 1 + below(6); n > 0; --n)
    burst_.push_back(std::string(1, static_cast<char>(digits ? '0' + below(10) : 'a' + below(26))));
  burst_.push_back(key::Enter);
}

std::string Run::someLetters(unsigned least, unsigned most) {
  std::string out;
  for (unsigned n = least + below(most - least + 1); n > 0; --n)
    out += below(6) == 0 ? ' ' : static_cast<char>((below(4) ? 'a' : 'A') + below(26));
  return out;
}

// The keys a person types into one field of the trip form: a value that
// passes the field's checks mostly, typed over what the field holds, and
// ENTER. Now and then a function key instead, a trip of several days, an
// office day, cost lines.
void Run::planTripField(int n) {
  namespace ti = tripItem;
  fillField_ = n;
  fillPlan_.clear();
  auto type = [&](const std::string& text) {
    for (char c : text) fillPlan_.emplace_back(1, c);
  };
  auto digits = [&](unsigned count) {
    std::string out(1, static_cast<char>('1' + below(9)));
    while (out.size() < count) out += static_cast<char>('0' + below(10));
    return out;
  };
  auto twoDigits = [&](unsigned from, unsigned to) {
    const unsigned v = from + below(to - from + 1);
    return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
  };
  const bool costText = n > ti::inputTaxCode(1) && n < ti::extraText1 && (n - ti::costText(2)) % 3 == 0;
  const bool costAmount = n >= ti::costAmount(1) && n < ti::extraText1 && (n - ti::costAmount(1)) % 3 == 0;
  const bool taxCode = n >= ti::inputTaxCode(1) && n < ti::extraText1 && (n - ti::inputTaxCode(1)) % 3 == 0;
  if (n == ti::departureDate || n == ti::returnDate) {
    // The date offered; F1 moves it on by a day, making a trip of several days.
    const unsigned forward = n == ti::departureDate ? (below(10) == 0) : below(4) == 0 ? 1 + below(3) : 0;
    for (unsigned i = 0; i < forward; ++i) fillPlan_.push_back(key::F1);
  } else if (n == ti::departureTime || n == ti::returnTime) {
    fillPlan_.push_back(key::Del);
    type((n == ti::departureTime ? twoDigits(6, 11) : twoDigits(12, 20)) + twoDigits(0, 59));
  } else if (n == ti::kmDriven) {
    fillPlan_.push_back(key::Del);
    type(digits(below(40) == 0 ? 6 : 1 + below(4)));
  } else if (n == ti::kmEnd) {
    if (below(4) == 0) fillPlan_.push_back(key::Del);  // the km driven then give the km at the end
  } else if (n == ti::route || n == ti::purpose) {
    const unsigned how = below(10);
    if (how < 3) {
      fillPlan_.push_back(key::F1);  // a text of the table
    } else if (how == 3) {
      fillPlan_.push_back(n == ti::route ? key::F7 : key::F8);  // DIENSTGANG, or an office day
    } else {
      fillPlan_.push_back(key::Del);
      type(someLetters(3, 20));
    }
  } else if (n == ti::costText(1)) {
    if (below(5) == 0) {  // a hotel bill instead of the flat amount
      fillPlan_.push_back(key::Del);
      type(someLetters(3, 12));
    }
  } else if (costText) {
    fillPlan_.push_back(key::Del);
    if (below(3) == 0) type(someLetters(3, 12));  // else empty: on to the extra texts
  } else if (costAmount) {
    fillPlan_.push_back(key::Del);
    type(digits(1 + below(3)) + (below(2) ? "." + twoDigits(0, 99) : ""));
  } else if (taxCode) {
    fillPlan_.push_back(key::Del);
    type(std::string(1, static_cast<char>('0' + below(3))));
  } else if (n == ti::extraText1 || n == ti::extraText2) {
    fillPlan_.push_back(key::Del);
    if (below(4) == 0) type(someLetters(3, 20));  // extra text 1 left empty ends the form
  } else if (n == AllowanceField && below(3) == 0) {
    fillPlan_.push_back(key::Del);  // an allowance of its own instead of the stored one
    type(digits(1 + below(3)) + (below(2) ? "." + twoDigits(0, 99) : ""));
  }
  fillPlan_.push_back(key::Enter);
}

// The next key of a trip being filled in: the questions and notices get
// their answers, each field its value, the form is confirmed with J now and
// then (the trip is stored) and the higher allowance accepted or not. Once
// the confirmation is answered and the form waits in a field again, or after
// 200 keys, the trip is done and random keys go on. A stored trip being
// changed keeps most of its values; its confirmation takes ENTER as yes too.
std::string Run::tripFillKey() {
  static const std::string confirm = "Sind alle Reise-Angaben richtig", higher = cp437("Sollen HÖHERE SPESEN"),
                           shortTrip = "Soll die Reisezeit so bleiben", oneDay = cp437("Sie haben eine EINTÄGIGE");
  auto showing = [&](Moment m) { return showing_[static_cast<size_t>(m)]; };
  if (--fillKeysLeft_ <= 0) filling_ = false;
  if (!filling_) return randomKey(current_);
  if (rowHas(23, confirm)) {
    const bool yes = below(10) != 0;
    fillConfirmed_ = fillConfirmed_ || yes;
    fillField_ = 0;
    fillPlan_.clear();
    if (yes && fillForChange_) return std::array<std::string, 3>{"J", "j", key::Enter}[below(3)];
    return yes ? "J" : "N";
  }
  if (rowHas(23, higher)) return below(2) ? "J" : "N";
  if (rowHas(21, shortTrip)) return below(4) ? "J" : "N";
  if (rowHas(22, oneDay)) return below(4) ? key::Enter : "M";
  if (showing(Moment::notice)) return key::Enter;
  if (showing(Moment::driveNotReady) || showing(Moment::saveFailed)) return below(4) ? key::Enter : key::Esc;
  const int n = tripFieldAtCursor();
  if (fillConfirmed_ && n == tripItem::departureDate && fillPlan_.empty()) {
    filling_ = false;
    return randomKey(current_);
  }
  if (n == 0) return key::Enter;
  if (n != fillField_ || fillPlan_.empty()) planTripField(n);
  std::string k = fillPlan_.front();
  fillPlan_.pop_front();
  return k;
}

// The keys a person types into a field of the dialogue: mostly a month
// that has trips, else any month, now and then one that is none; the year
// kept mostly; the monitor or the printer, now and then a letter that is
// neither. Each typed over what the field holds, then ENTER.
void Run::planDialogueField(int field) {
  dialoguePlanField_ = field;
  dialoguePlan_.clear();
  dialoguePlan_.push_back(key::Del);
  auto type = [&](const std::string& text) {
    for (char c : text) dialoguePlan_.emplace_back(1, c);
  };
  if (current_ == Screen::kmList) {
    // The year: mostly the working year it shows, now and then another.
    if (below(100) < 80) {
      dialoguePlan_.clear();
    } else {
      const int working = static_cast<int>(textToNumber(app_->master[item::currentYear]));
      type(
          std::array<std::string, 4>{std::to_string(working - 1), std::to_string(working + 1), "1989", "89"}[below(4)]);
    }
    dialoguePlan_.push_back(key::Enter);
    return;
  }
  if (current_ == Screen::dateRange && field < 2) {
    // A date of the working year, mostly: the first one early, the second
    // one late, so that the range mostly holds trips; now and then one of
    // another year (notice 28) or whatever.
    const std::string working = valueOf(app_->master[item::currentYear]);
    const std::string yy = working.size() >= 2 ? working.substr(working.size() - 2) : "89";
    const unsigned how = below(100);
    const int day = 1 + static_cast<int>(below(28)),
              month = field == 0 ? 1 + static_cast<int>(below(6)) : 3 + static_cast<int>(below(10));
    const auto twoDigits = [](int n) {
      return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
    };
    type(twoDigits(day) + "." + twoDigits(std::min(month, 12)) + "." + (how < 90 ? yy : how < 96 ? "90" : "88"));
    dialoguePlan_.push_back(key::Enter);
    return;
  }
  const std::string year = valueOf(screenText(11, 55, 4));
  if (field == 0) {
    const unsigned how = below(100);
    std::string month;
    if (how < 55) {
      const auto byMonth = tripsByMonth(year);
      if (!byMonth.empty()) {
        auto it = byMonth.begin();
        std::advance(it, below(static_cast<unsigned>(byMonth.size())));
        month = std::to_string(it->first);
      }
    }
    if (month.empty() && how < 88) month = std::to_string(1 + below(12));
    if (month.empty()) month = std::array<const char*, 6>{"0", "00", "13", "20", "99", ""}[below(6)];
    if (month.size() == 1 && below(3) == 0) month = "0" + month;
    type(month);
  } else if (field == 1) {
    const unsigned how = below(100);
    if (how < 85) {
      dialoguePlan_.clear();  // the working year stays
    } else if (how < 95) {
      const int working = static_cast<int>(textToNumber(app_->master[item::currentYear]));
      type(std::array<std::string, 4>{std::to_string(working - 1), std::to_string(working + 1),
                                      app_->master[item::currentYear], "89"}[below(4)]);
    }
  } else {
    const unsigned how = below(100);
    type(how < 50 ? (below(2) ? "m" : "M") : how < 92 ? (below(2) ? "d" : "D") : std::string(1, "xa1 "[below(4)]));
  }
  dialoguePlan_.push_back(key::Enter);
}

std::string Run::dialogueKey(Screen s) {
  if (showing_[static_cast<size_t>(Moment::notice)]) return below(4) ? key::Enter : randomKey(s);
  const unsigned r = below(100);
  if (r < 3) return key::Esc;
  if (r < 15) {
    dialoguePlan_.clear();
    return randomKey(s);
  }
  const int field = dialogueField();
  if (field < 0) return randomKey(s);
  if (field != dialoguePlanField_ || dialoguePlan_.empty()) planDialogueField(field);
  std::string k = dialoguePlan_.front();
  dialoguePlan_.pop_front();
  return k;
}

// The keys of MONATLICH: the dialogue filled in, F1 through the trips shown
// and ESC enough to leave them, a printer that is not ready mostly waited
// for, new sheets mostly put in, a job that could not be kept mostly tried
// again.
std::string Run::monthlyKey(Screen s) {
  auto notEsc = [&] {
    std::string k;
    do k = below(2) ? key::Enter : randomKey(s);
    while (k == key::Esc);
    return k;
  };
  const unsigned r = below(100);
  switch (monthStep_) {
    case MonthStep::dialogue: return dialogueKey(s);
    case MonthStep::view: return r < 62 ? key::F1 : r < 74 ? key::Esc : randomKey(s);
    case MonthStep::printerWait: return r < 25 ? key::Esc : notEsc();
    case MonthStep::printerStalled: return r < 30 ? key::Esc : notEsc();
    case MonthStep::newSheet: return r < 12 ? key::Esc : notEsc();
    case MonthStep::jobSave: return r < 25 ? key::Esc : r < 95 ? key::Enter : randomKey(s);
    case MonthStep::kmPrompt: return r < 45 ? (below(2) ? "d" : "D") : r < 75 ? key::Esc : randomKey(s);
    default: return randomKey(s);
  }
}

// Every key typed in MONATLICH: where it went, the dialogue's answers when
// it is confirmed, and how the prompts of printing were answered.
void Run::noteMonthlyKey(const std::string& k) {
  MonthVisit& v = month_;
  v.keyStep = isList(current_) ? monthStep_ : MonthStep::none;
  v.key = k;
  const bool esc = k == key::Esc;
  switch (v.keyStep) {
    case MonthStep::kmPrompt:
      ++stats_.kmPrompts;
      if (k == "d" || k == "D") {
        // Another km list goes into the same job; the printer settings are
        // those of the first.
        if (!v.chosen) v.printer = app_->printer;
        v.chosen = true;
        v.output = 'd';
        v.refusedAtStart = false;
        ++stats_.kmPrintsChosen;
        ++stats_.printsChosen;
      }
      break;
    case MonthStep::dialogue:
      if (current_ == Screen::kmList) break;
      if (current_ == Screen::dateRange) {
        if ((k == key::Enter || k == key::Down) && dialogueField() == 2 &&
            !showing_[static_cast<size_t>(Moment::notice)]) {
          const char output = screenText(13, 54, 1)[0];
          if (output == ' ') break;  // refused with a tone
          v.chosen = true;
          v.fromDate = valueOf(screenText(11, 39, 8));
          v.toDate = valueOf(screenText(11, 56, 8));
          // Dates given the wrong way round are taken the right way round.
          if (sortableDate(v.toDate) < sortableDate(v.fromDate)) std::swap(v.fromDate, v.toDate);
          const std::string yy = v.toDate.size() >= 2 ? v.toDate.substr(v.toDate.size() - 2) : "";
          v.year = (yy.size() == 2 && yy[0] >= '8' ? "19" : "20") + yy;
          v.output = output == 'd' || output == 'D' ? 'd' : 'm';
          v.printer = app_->printer;
          if (v.output == 'd') ++stats_.printsChosen;
        }
        break;
      }
      // ENTER or cursor down in the last field confirms the dialogue.
      if ((k == key::Enter || k == key::Down) && dialogueField() == 2 &&
          !showing_[static_cast<size_t>(Moment::notice)]) {
        const char output = screenText(13, 54, 1)[0];
        if (output != 'm' && output != 'M' && output != 'd' && output != 'D') break;  // refused with a tone
        v.chosen = true;
        v.monthText = valueOf(screenText(11, 46, 2));
        v.month = static_cast<int>(textToNumber(v.monthText));
        v.year = valueOf(screenText(11, 55, 4));
        v.output = output == 'd' || output == 'D' ? 'd' : 'm';
        v.printer = app_->printer;
        if (v.output == 'd') ++stats_.printsChosen;
      }
      break;
    case MonthStep::printerWait:
      if (esc && app_->printChannel.isOpen()) ++v.sheetsRefused;
      if (esc && !app_->printChannel.isOpen()) v.refusedAtStart = true;
      break;
    case MonthStep::newSheet:
      ++stats_.newSheets;
      if (esc) {
        v.stoppedAtSheet = true;
        ++stats_.sheetsGivenUp;
      } else {
        ++v.sheetsContinued;
      }
      break;
    case MonthStep::jobSave:
      if (esc) v.saveGivenUp = true;
      break;
    default: break;
  }
}

}  // namespace monkey
