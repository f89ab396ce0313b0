/*
 * Runs the on-screen prompts against a simulated machine and checks their text, colours, tones and
 * the keys they take. A Rig holds the app with its settings and screen, and a machine that plays
 * back a script of ticks and keys and records the sounds. What is visible only while a prompt
 * waits is captured in an onTick callback, which has to be set before run() starts; what a prompt
 * leaves behind is read from the screen afterwards. Sounds add up over several runs on the same
 * Rig, so the tests that count them depend on where the Rig is created.
 */
#include "ui/prompts.h"

#include <gtest/gtest.h>

#include "support/rig.h"
#include "util/cp437.h"

namespace {

// The complete entry the machine records for one warning tone. Comparing against the whole list
// means that a changed note and a second sound both fail the test.
const std::string Tune = "tune:523/31,587/31,659/31,698/31,784/31";

}  // namespace

// Field 16 of the master data switches the tone. The whole field has to be E or e: "EE" starts
// with the right letter and still stays silent, as does an empty field.
TEST(WarningTone, SoundsOnlyForE) {
  for (const char* setting : {"E", "e", "A", "a", "", "EE", "x"}) {
    Rig rig;
    rig.app.master[16] = setting;
    WarningTone(rig.app.ui);
    bool on = std::string(setting) == "E" || std::string(setting) == "e";
    EXPECT_EQ(rig.machine.sounds, on ? std::vector<std::string>{Tune} : std::vector<std::string>{}) << setting;
  }
}

// The three prompts share one Rig, so their sounds add up: 3 with the tone on, 0 with it off. A
// prompt that played twice or not at all would change the sum. Each run gets its own key, since
// each prompt waits for one.
TEST(Prompts, EveryPromptPlaysTheTuneOnceBeforeWaitingWhenSwitchedOn) {
  for (const char* setting : {"e", "A"}) {
    Rig rig;
    rig.app.master[16] = setting;
    rig.run([](App& a) { NoticeWindow(a.ui, 10, 112, Notice::masterDataIncomplete); }, {"x"});
    rig.run([](App& a) { PressAnyKeyPrompt(a.ui, 10); }, {"x"});
    rig.run([](App& a) { DriveNotReadyPrompt(a.ui, 10); }, {"x"});
    size_t expected = std::string(setting) == "e" ? 3 : 0;
    EXPECT_EQ(rig.machine.sounds.size(), expected) << setting;
  }
}

TEST(PressAnyKeyPrompt, BlinksUntilAKeyAndLeavesRow24Blank) {
  Rig rig;
  rig.app.master[16] = "e";
  rig.app.screen.PrintAt(24, 1, std::string(80, 'x'), 7);
  std::vector<std::string> shown;
  // 99 is a count no correct run reaches, so the check below also fails if no tick ever came.
  size_t soundsAtFirstTick = 99;
  // Watch row 24 at every tick while the prompt blinks.
  rig.machine.onTick([&] {
    // Has to stand before the push_back: the list is empty only at the first tick, and that is
    // when the tone must already have sounded.
    if (shown.empty()) soundsAtFirstTick = rig.machine.sounds.size();
    shown.push_back(rig.text(24, 1, 80));
  });
  // Twenty ticks pass before the key arrives, enough for both phases of the blinking to be seen.
  // At 55 ms a tick that is 1100 ms, so the time limit below comes to 1350 ms.
  bool returned = rig.run([](App& a) { PressAnyKeyPrompt(a.ui, 10); }, {platform::Ticks{20}, "q"});
  EXPECT_TRUE(returned);
  EXPECT_EQ(soundsAtFirstTick, 1u);
  // One x and 22 blanks fill columns 1 to 23, so the text starts in column 24, the cell whose
  // colour is checked at the end.
  const std::string prompt = "x" + std::string(22, ' ') + "Bitte eine Taste drücken ...";
  // The x at each end survives from the filled row: the prompt clears only columns 2 to 79.
  const std::string blank = "x" + std::string(78, ' ') + "x";
  bool sawPrompt = false, sawBlank = false;
  for (const auto& row : shown) {
    // rfind with position 0 matches only at the start of the row, so this is a prefix test; what
    // follows the prompt text is not compared.
    sawPrompt |= row.rfind(prompt, 0) == 0;
    sawBlank |= row == blank;
  }
  EXPECT_TRUE(sawPrompt);
  EXPECT_TRUE(sawBlank);
  EXPECT_EQ(rig.text(24, 1, 80), blank);
  // The text is gone but its cell keeps the prompt's colour, not the 7 the row was filled with.
  EXPECT_EQ(rig.attr(24, 24), 10);
  // The key is seen within one blink cycle (0.24 s) of the wait ending.
  EXPECT_LE(rig.machine.elapsedMs, 20 * 55 + 250);
  EXPECT_TRUE(rig.machine.script.empty());  // the key was taken
}

// The two colours passed in are told apart here: 112 for the keys, 10 for the frame's labels. The
// blanks around a key name belong to the key and carry its colour too, which is why they are part
// of the strings.
TEST(KeyHelpPanel, DrawsEveryLabelAndKeyInItsColour) {
  Rig rig;
  KeyHelpPanel(rig.app.ui, 10, 112);
  EXPECT_EQ(rig.text(21, 1, 3), "┌──");
  EXPECT_EQ(rig.text(25, 80, 1), "┘");
  struct Label {
    int row, col;
    const char* text;
    bool key;
  } labels[] = {
      {22, 3, " INS ", true},  {22, 9, "Einfügen EIN/AUS", false},
      {23, 3, " ↑ ", true},    {23, 7, "Feld hoch", false},
      {23, 17, " ↓ ", true},   {23, 21, "Feld tiefer", false},
      {23, 33, " → ← ", true}, {23, 39, "Cursor rechts/links", false},
      {23, 59, " DEL ", true}, {23, 65, "Feld löschen", false},
      {24, 3, "HOME", true},   {24, 8, "1.Zeichen", false},
      {24, 18, "END", true},   {24, 22, "letztes Zeichen", false},
      {24, 38, "<-DEL", true}, {24, 44, "Zeichen links löschen", false},
      {24, 66, "ESC", true},   {24, 70, "Abbruch", false},
  };
  for (const auto& l : labels) {
    // The length has to be counted in screen cells, not in UTF-8 bytes. " ↑ " is 5 bytes long but
    // covers 3 cells, and cp437() gives one byte for each cell.
    int len = static_cast<int>(cp437(l.text).size());
    EXPECT_EQ(rig.text(l.row, l.col, len), l.text);
    EXPECT_TRUE(rig.spanHasAttr(l.row, l.col, len, l.key ? 112 : 10)) << l.text;
  }
  // The label " ↑ " starts in column 3, so its arrow is in column 4; " → ← " starts in column 33,
  // which puts the left arrow in column 36.
  EXPECT_EQ(rig.machine.video.at(23, 4).ch, 24);  // the arrows are codes 24-27
  EXPECT_EQ(rig.machine.video.at(23, 36).ch, 27);
}

TEST(NoticeWindow, ShowsTheTextWaitsAndRestoresThePanel) {
  Rig rig;
  rig.app.master[16] = "E";
  // Filling all five rows makes visible which cells the window clears and, later, that the panel
  // has been drawn again over them.
  for (int r = 21; r <= 25; ++r) rig.app.screen.PrintAt(r, 1, std::string(80, 'x'), 7);
  std::string line22, line23, line24;
  size_t soundsWhileWaiting = 99;
  // This tick is queued ahead of the key, so the callback runs once while the window is still
  // waiting. Without it the key would be taken at once and the texts would stay empty.
  rig.machine.script.emplace_back(platform::Ticks{1});
  rig.machine.onTick([&] {
    line22 = rig.text(22, 1, 80);
    line23 = rig.text(23, 2, 78);
    line24 = rig.text(24, 2, 78);
    soundsWhileWaiting = rig.machine.sounds.size();
  });
  rig.run([](App& a) { NoticeWindow(a.ui, 30, 112, Notice::masterDataIncomplete); }, {"x"});
  // Row 22 is cleared between its edges, while columns 1 and 80 keep what was there.
  EXPECT_EQ(line22, "x" + std::string(78, ' ') + "x");
  // The text starts in column 3 after one blank: 1 + 49 + 28 characters make up the 78 cells
  // between the edges.
  EXPECT_EQ(line23, " Sie haben nicht ALLE Stammdaten-Angaben gemacht !" + std::string(28, ' '));
  EXPECT_EQ(line24, " Bitte drücken Sie eine Taste und berichtigen den Fehler !" + std::string(20, ' '));
  EXPECT_EQ(soundsWhileWaiting, 1u);  // the tone comes before the wait
  // The panel is back, in the window colour with the keys in the key colour.
  EXPECT_EQ(rig.text(22, 3, 5), " INS ");
  EXPECT_EQ(rig.attr(22, 3), 112);
  EXPECT_EQ(rig.attr(22, 9), 30);
  EXPECT_EQ(rig.attr(21, 1), 30);
  EXPECT_EQ(rig.text(21, 1, 1), "┌");
}

// These numbers are the gaps between 1 and 35 in the table of notices further down. The window
// still opens and waits for its key, but row 23 stays blank.
TEST(NoticeWindow, NumberWithoutTextShowsOnlyTheSecondLine) {
  for (int number : {3, 8, 9, 10, 13}) {
    Rig rig;
    std::string line23;
    rig.machine.script.emplace_back(platform::Ticks{1});
    rig.machine.onTick([&] { line23 = rig.text(23, 2, 78); });
    rig.run([=](App& a) { NoticeWindow(a.ui, 10, 112, static_cast<Notice>(number)); }, {"x"});
    EXPECT_EQ(line23, std::string(78, ' ')) << number;
  }
  EXPECT_EQ(noticeText(Notice::allowanceNotAboveLast),
            "Spesen-Betrag ist falsch ! Neuer Betrag muß größer alter sein !");
  EXPECT_EQ(noticeText(Notice::returnBeforeDepartureDay),
            "Sie sind  V O R  dem Abfahrtstag zurückgekommen! Nicht doch !");
  // The named empty notice and a number beyond the table both give an empty text, so a caller need
  // not check the range first.
  EXPECT_EQ(noticeText(Notice::none), "");
  EXPECT_EQ(noticeText(static_cast<Notice>(99)), "");
}

// The screens name a notice, the users know it by its number: each name
// stands for the number its text has always had.
TEST(NoticeWindow, EveryNoticeHasItsNumberAndItsText) {
  // Keeps name, number and text together, so inserting a notice in the middle of the enum, which
  // would shift the numbers after it, shows up here.
  const struct {
    Notice notice;
    int number;
    const char* text;
  } notices[] = {
      {Notice::returnBeforeDepartureDay, 1, "Sie sind  V O R  dem Abfahrtstag zurückgekommen! Nicht doch !"},
      {Notice::negativeKm, 2, "Sie können doch keine MINUS-Kilometer gefahren sein !"},
      {Notice::fewerThan20Km, 4, "KM-Endstand richtig ? Sie sind weniger als 20 Kilometer gefahren !"},
      {Notice::returnBeforeDeparture, 5, "Der Rückkehr-Zeitpunkt KANN NICHT VOR der Abfahrtszeit sein!"},
      {Notice::returnAtDeparture, 6, "Der Rückkehr-Zeitpunkt KANN NICHT GLEICH der Abfahrtszeit sein!"},
      {Notice::timeMissing, 7, "So können Sie mich nicht überlisten! Eine Zeitangabe muß schon sein!"},
      {Notice::underFiveHours, 11, "Ihre Reisezeit liegt unter 5 Stunden. Dafür gibt es doch keinen Spesensatz!"},
      {Notice::kmStartBelowLastEnd, 12, "Falscher KM-Anfangs-Stand. Ist niedriger als letzter Endstand !"},
      {Notice::wrongYear, 14, "Falsche Jahresangabe! Falls neues Jahr, dann erst Stammdaten ändern !"},
      {Notice::timeBeforeLastReturn, 15, "Falsche Zeitangabe! Zeit liegt vor Rückkehr bei letzter Fahrt !"},
      {Notice::masterDataIncomplete, 16, "Sie haben nicht ALLE Stammdaten-Angaben gemacht !"},
      {Notice::noSuchMonth, 17, "Tut mir leid, aber den Monat gibt es nach unserer Zeitrechnung nicht !"},
      {Notice::yearNotYet, 18, "Na Na ! In diesem Jahr sind wir aber noch nicht !"},
      {Notice::yearBelowEarlier, 19, "Falsche Jahres-Angabe! Nur Jahreszahl größer/gleich lt.bisheriger Angabe !"},
      {Notice::yearNotFourDigits, 20, "Achtung ! Die Jahres-Angabe muß vier-stellig sein (z.B.: 1989)"},
      {Notice::toMonthNotAfterFrom, 21, "Falsche Monats-Angabe ! Der BIS-Monat muß größer als der VON-Monat sein !"},
      {Notice::taxRateTooHigh, 22, "Der Vorsteuer-Satz ist aber viel zu hoch !"},
      {Notice::amountTooHigh, 23, "Der Betrag ist zu hoch. Bitte nur UNTER 100,-- DM"},
      {Notice::taxRateMissing, 24, "Bitte Vorsteuer-Satz angeben (0=ohne 1=volle MWST 2=halbe MWST)"},
      {Notice::dateBeforeLastTrip, 25, "Dieses Datum liegt VOR der letzten gespeicherten Reise !"},
      {Notice::routeMissing, 26, "Aber, aber ... Ohne Reise-Strecken-Angabe ist es unglaubwürdig !"},
      {Notice::purposeMissing, 27, "Aber, aber ... Ohne Reise-Anlass-Angabe ist es unglaubwürdig !"},
      {Notice::differentYears, 28, "Verschiedene Jahresangaben. Datumsangabe nur mit gleichem Jahr !"},
      {Notice::allowanceHoursMissing, 29, "Die Stunden-Angabe für Spesenpauschal-Sätze fehlt !"},
      {Notice::oneDayAllowanceMissing, 30, "Die Spesen-Pauschale für eintägige Reisen fehlt !"},
      {Notice::multiDayAllowanceMissing, 31, "Die Spesen-Pauschale für mehrtägige Reisen fehlt !"},
      {Notice::hoursOutsideTheDay, 32, "Die Stunden-Angabe ist verkehrt ! Nur >= 00.00 oder <= 24.00 !"},
      {Notice::toHoursNotAboveFrom, 33, "Die Stunden-Angabe ist verkehrt ! BIS-Stunden nur größer als VON-Stunden!"},
      {Notice::fromHoursNotAboveLastTo, 34, "Stunden-Angabe ist falsch ! Neue VON-Stunden nur größer als BIS-Stunden!"},
      {Notice::allowanceNotAboveLast, 35, "Spesen-Betrag ist falsch ! Neuer Betrag muß größer alter sein !"},
  };
  for (const auto& n : notices) {
    // Adds the notice number to the message of a failure inside the loop.
    SCOPED_TRACE(n.number);
    EXPECT_EQ(static_cast<int>(n.notice), n.number);
    // Called without a currency, noticeText gives the DM wording, as the row for number 23 shows.
    EXPECT_EQ(noticeText(n.notice), n.text);
    // Only the sum of notice 23 is named in a currency.
    EXPECT_EQ(noticeText(n.notice, Currency::EUR),
              n.number == 23 ? "Der Betrag ist zu hoch. Bitte nur UNTER 100,-- EUR" : n.text);
  }
}

// The window shows the notice in the currency of the settings.
TEST(NoticeWindow, TheAmountNoticeNamesTheCurrencyOfTheSettings) {
  for (const Currency currency : {Currency::DM, Currency::EUR}) {
    Rig rig;
    rig.app.settings.currency = currency;
    std::string line23;
    rig.machine.script.emplace_back(platform::Ticks{1});
    // 52 cells from column 3 hold the longer EUR text of 50 characters and 2 blanks, or the DM
    // text of 49 and 3 blanks. The trailing blanks prove that nothing is left behind the text.
    rig.machine.onTick([&] { line23 = rig.text(23, 3, 52); });
    rig.run([](App& a) { NoticeWindow(a.ui, 10, 112, Notice::amountTooHigh); }, {"x"});
    EXPECT_EQ(line23, currency == Currency::EUR ? "Der Betrag ist zu hoch. Bitte nur UNTER 100,-- EUR  "
                                                : "Der Betrag ist zu hoch. Bitte nur UNTER 100,-- DM   ");
  }
}

// A ready drive is passed without a prompt or a key. Otherwise one key decides: ESC gives up,
// while any other returns done although the drive is still not ready, so done does not promise
// that reading will work.
TEST(DrivePrompt, BeforeReadingAsksOnceAndEscGivesUp) {
  struct Case {
    bool ready;
    const char* key;
    Status status;
    int keysTaken;
  } cases[] = {{true, nullptr, Status::done, 0}, {false, "x", Status::done, 1}, {false, "\x1b", Status::gaveUp, 1}};
  for (const auto& c : cases) {
    Rig rig;
    rig.machine.readableOverride = c.ready;
    Status status{-1};
    if (c.key) rig.script({c.key});
    rig.run([&](App& a) { status = driveCheckBeforeReading(a.ui, 10); });
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(rig.machine.keysTaken, c.keysTaken);
    // One test even after a key was pressed: unlike the save, this check does not go round again.
    EXPECT_EQ(rig.machine.readTests, 1);
    if (!c.ready) {
      // The prompt is still on the screen after the return; it is not cleared here.
      EXPECT_EQ(rig.text(23, 2, 73), "Laufwerk/Diskette nicht bereit. Überprüfen und Taste drücken! ESC=Abbruch");
    }
  }
}

// All calls use the same Rig because the name shown last is carried from one call to the next.
TEST(WeekdayName, PrintsTheNameOrTheOneShownBefore) {
  Rig rig;
  WeekdayName(rig.app.ui, "30.02.89", 5, 23, 10);  // nothing shown yet
  EXPECT_EQ(rig.text(5, 23, 10), std::string(10, ' '));
  WeekdayName(rig.app.ui, "01.01.89", 5, 23, 10);
  EXPECT_EQ(rig.text(5, 23, 10), "Sonntag   ");
  // 30 February has no weekday, so the earlier Sonntag appears again, but at the new row and in
  // the new colour: only the name is remembered.
  WeekdayName(rig.app.ui, "30.02.89", 6, 23, 12);
  EXPECT_EQ(rig.text(6, 23, 10), "Sonntag   ");
  EXPECT_EQ(rig.attr(6, 23), 12);
  WeekdayName(rig.app.ui, "24.12.26", 6, 23, 12);  // today's years have weekdays too
  EXPECT_EQ(rig.text(6, 23, 10), "Donnerstag");
}
