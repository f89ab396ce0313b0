/*
 * Writes prompts, notices and key help into the bottom rows of the screen and waits for the key
 * that answers them. The message functions build on each other: the frame and the blanked rows
 * come first, then the text, then the tone, then the wait. Texts held here are UTF-8 and pass
 * through cp437 before printing, while texts handed in by callers are printed as they come. The
 * tone setting, the currency and the last weekday name live in the Console.
 */
#include "ui/prompts.h"

#include <algorithm>
#include <optional>

#include "platform/keys.h"
#include "ui/screen_texts.h"
#include "util/cp437.h"
#include "util/dates.h"
#include "util/wrap.h"

namespace {

// C D E F G of octave 4, sixty-fourth notes at 120 quarters a minute.
const std::vector<platform::Note> RisingNotes = {{523, 31}, {587, 31}, {659, 31}, {698, 31}, {784, 31}};

// Indexed by the number of the Notice, so the empty entries must stay: wrongYear is 14 and finds
// its text at index 14 only because the gaps at 3, 8 to 10 and 13 are filled.
constexpr std::string_view Notices[36] = {
    "",
    "Sie sind  V O R  dem Abfahrtstag zurückgekommen! Nicht doch !",
    "Sie können doch keine MINUS-Kilometer gefahren sein !",
    "",
    "KM-Endstand richtig ? Sie sind weniger als 20 Kilometer gefahren !",
    "Der Rückkehr-Zeitpunkt KANN NICHT VOR der Abfahrtszeit sein!",
    "Der Rückkehr-Zeitpunkt KANN NICHT GLEICH der Abfahrtszeit sein!",
    "So können Sie mich nicht überlisten! Eine Zeitangabe muß schon sein!",
    "",
    "",
    "",
    "Ihre Reisezeit liegt unter 5 Stunden. Dafür gibt es doch keinen Spesensatz!",
    "Falscher KM-Anfangs-Stand. Ist niedriger als letzter Endstand !",
    "",
    "Falsche Jahresangabe! Falls neues Jahr, dann erst Stammdaten ändern !",
    "Falsche Zeitangabe! Zeit liegt vor Rückkehr bei letzter Fahrt !",
    "Sie haben nicht ALLE Stammdaten-Angaben gemacht !",
    "Tut mir leid, aber den Monat gibt es nach unserer Zeitrechnung nicht !",
    "Na Na ! In diesem Jahr sind wir aber noch nicht !",
    "Falsche Jahres-Angabe! Nur Jahreszahl größer/gleich lt.bisheriger Angabe !",
    "Achtung ! Die Jahres-Angabe muß vier-stellig sein (z.B.: 1989)",
    "Falsche Monats-Angabe ! Der BIS-Monat muß größer als der VON-Monat sein !",
    "Der Vorsteuer-Satz ist aber viel zu hoch !",
    "Der Betrag ist zu hoch. Bitte nur UNTER 100,-- DM",
    "Bitte Vorsteuer-Satz angeben (0=ohne 1=volle MWST 2=halbe MWST)",
    "Dieses Datum liegt VOR der letzten gespeicherten Reise !",
    "Aber, aber ... Ohne Reise-Strecken-Angabe ist es unglaubwürdig !",
    "Aber, aber ... Ohne Reise-Anlass-Angabe ist es unglaubwürdig !",
    "Verschiedene Jahresangaben. Datumsangabe nur mit gleichem Jahr !",
    "Die Stunden-Angabe für Spesenpauschal-Sätze fehlt !",
    "Die Spesen-Pauschale für eintägige Reisen fehlt !",
    "Die Spesen-Pauschale für mehrtägige Reisen fehlt !",
    "Die Stunden-Angabe ist verkehrt ! Nur >= 00.00 oder <= 24.00 !",
    "Die Stunden-Angabe ist verkehrt ! BIS-Stunden nur größer als VON-Stunden!",
    "Stunden-Angabe ist falsch ! Neue VON-Stunden nur größer als BIS-Stunden!",
    "Spesen-Betrag ist falsch ! Neuer Betrag muß größer alter sein !",
};

constexpr ScreenText KeyHelpRows[] = {
    {22, 3, " INS ", true},
    {22, 9, "Einfügen EIN/AUS", false},
    {23, 3, " \u2191 ", true},
    {23, 7, "Feld hoch", false},
    {23, 17, " \u2193 ", true},
    {23, 21, "Feld tiefer", false},
    {23, 33, " \u2192 \u2190 ", true},
    {23, 39, "Cursor rechts/links", false},
    {23, 59, " DEL ", true},
    {23, 65, "Feld löschen", false},
    {24, 3, "HOME", true},
    {24, 8, "1.Zeichen", false},
    {24, 18, "END", true},
    {24, 22, "letztes Zeichen", false},
    {24, 38, "<-DEL", true},
    {24, 44, "Zeichen links löschen", false},
    {24, 66, "ESC", true},
    {24, 70, "Abbruch", false},
};

// From column 2 these reach column 79, which leaves the frame in columns 1 and 80 standing.
const std::string Blank78(78, ' ');

}  // namespace

std::string WaitKey(Console& ui) { return ui.machine.waitKey(); }

void WarningTone(Console& ui) {
  // Any setting other than E or e keeps the warning silent.
  if (ui.warnTone == "E" || ui.warnTone == "e") WarningTune(ui);
}

void WarningTune(Console& ui) { ui.machine.playTune(RisingNotes); }

// The key is polled once per round, after the blanks are printed, so the question is already wiped
// when the key is returned. A blankWidth shorter than the text would leave its tail standing; it
// must not be negative, as it is cast to an unsigned size.
std::string BlinkUntilKey(Console& ui, int row, int col, std::string_view text, int blankWidth, int colour) {
  const std::string blank(static_cast<size_t>(blankWidth), ' ');
  for (;;) {
    ui.screen.PrintAt(row, col, text, colour);
    ui.machine.pause(120);
    ui.screen.PrintAt(row, col, blank, colour);
    ui.machine.pause(120);
    if (auto k = ui.machine.pollKey()) return *k;
  }
}

// The blanks cover the row from column 2 to 79, not just the prompt, so anything else there goes
// too. The key pressed is dropped.
void PressAnyKeyPrompt(Console& ui, int colour) {
  WarningTone(ui);
  static const std::string prompt = cp437("Bitte eine Taste drücken ...");
  for (;;) {
    ui.screen.PrintAt(24, 24, prompt, colour);
    ui.machine.pause(120);
    ui.screen.PrintAt(24, 2, Blank78, colour);
    ui.machine.pause(120);
    if (ui.machine.pollKey()) return;
  }
}

void KeyHelpPanel(Console& ui, int textColour, int keyColour) {
  DrawKeyPanel(ui.screen, KeyHelpRows, textColour, keyColour);
}

void ClearKeyHelpRows(Console& ui, int colour) {
  for (int row = 22; row <= 24; ++row) ui.screen.PrintAt(row, 2, Blank78, colour);
}

void MessageRows(Console& ui, int colour) {
  ui.screen.DrawBox(21, 1, 25, 80, 1, colour);
  ClearKeyHelpRows(ui, colour);
}

void MessageLine(Console& ui, int row, int col, std::string_view text, int colour) {
  ui.screen.PrintAt(row, 2, Blank78, colour);
  // The text is cut to end at column 79: from column 19 there is room for 61 characters. The max
  // matters for a column past 80, where a negative count would turn into a huge size and let the
  // whole text through.
  ui.screen.PrintAt(row, col, std::string(text.substr(0, static_cast<size_t>(std::max(0, 80 - col)))), colour);
}

void FramedMessage(Console& ui, int colour, const std::vector<std::string>& rows) {
  MessageRows(ui, colour);
  // Rows after the third are ignored, and missing ones stay blank. 76 characters from column 3 end
  // at column 78.
  for (size_t i = 0; i < rows.size() && i < 3; ++i)
    ui.screen.PrintAt(22 + static_cast<int>(i), 3, rows[i].substr(0, 76), colour);
}

std::vector<std::string> noteRows(std::string_view note, std::string_view last) {
  std::vector<std::string> rows = wrapped(note, 76, 2);
  // Keeps the note at exactly two rows, adding an empty one after a short note, so that the last
  // text always lands on row 24.
  rows.resize(2);
  rows.emplace_back(last);
  return rows;
}

std::string_view noticeText(Notice notice, Currency currency) {
  if (notice == Notice::amountTooHigh && currency == Currency::EUR)
    return "Der Betrag ist zu hoch. Bitte nur UNTER 100,-- EUR";
  // A number outside the table gives an empty text; a negative one becomes a huge unsigned value
  // and fails the same test.
  const auto number = static_cast<size_t>(notice);
  return number < std::size(Notices) ? Notices[number] : std::string_view();
}

// Takes over the rows of the key help and draws the panel again after the key, so it suits screens
// that show that panel.
void NoticeWindow(Console& ui, int windowColour, int keyColour, Notice notice) {
  ClearKeyHelpRows(ui, windowColour);
  ui.screen.PrintAt(23, 3, cp437(noticeText(notice, ui.currency)), windowColour);
  ui.screen.PrintAt(24, 3, cp437("Bitte drücken Sie eine Taste und berichtigen den Fehler !"), windowColour);
  WarningTone(ui);
  WaitKey(ui);
  KeyHelpPanel(ui, windowColour, keyColour);
}

std::string DriveNotReadyPrompt(Console& ui, int colour) {
  ui.screen.PrintAt(23, 2, cp437("Laufwerk/Diskette nicht bereit. Überprüfen und Taste drücken! ESC=Abbruch"), colour);
  WarningTone(ui);
  return WaitKey(ui);
}

// Only ESC gives up. After another key the drive is not tested again, so done does not prove that
// it is ready and the read can still fail.
Status driveCheckBeforeReading(Console& ui, int colour) {
  if (ui.screen.DriveReadyForReading(ui.screen.CurrentDrive())) return Status::done;
  return DriveNotReadyPrompt(ui, colour) == key::Esc ? Status::gaveUp : Status::done;
}

void WeekdayName(Console& ui, std::string_view date, int row, int col, int colour) {
  // A date without a weekday leaves the stored name alone, and the name of the previous date is
  // printed again.
  if (auto wd = weekdayOf(date)) ui.lastWeekdayName = weekdayName(*wd);
  ui.screen.PrintAt(row, col, ui.lastWeekdayName, colour);
}
