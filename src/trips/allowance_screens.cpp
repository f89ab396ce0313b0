/*
 * Draws what the trip screen shows of an AllowanceResult and asks the two J/N questions about it.
 * Later prints overlay earlier ones, so backgrounds and labels come before the values placed in
 * them. shortTripQuestion puts back the window area it covered, while offerHigherAllowance
 * restores nothing itself and writes to its reference parameters only on J.
 */
#include "trips/allowance_screens.h"

#include <string>

#include "ui/field_text.h"
#include "ui/prompts.h"
#include "ui/yes_no.h"
#include "util/cp437.h"
#include "util/number_formatter.h"
#include "util/textnum.h"

namespace {

// clearAllowanceDisplay blanks columns 47-79 and 3-19 with these; showDurations and showAmount
// print at plain numbers, which must stay inside those areas.
constexpr int DurationRow = 5, DurationCol = 47, DurationWidth = 33;
constexpr int AmountRow = 19, AmountCol = 3, AmountWidth = 17;
// "EUR" takes the blank in front of the amount.
constexpr InCurrency AmountLabel = {"  DM             ", "  EUR            "};

// A number as the old screens printed it: a blank in front of a positive one.
std::string withSign(int n) { return (n < 0 ? "" : " ") + numberText(static_cast<float>(n)); }

using field::blanks;

void showDurations(ScreenKit& s, int colour, const AllowanceResult& r) {
  if (r.dayCount == 1) {
    s.PrintAt(5, 55, cp437(r.multiDay ? " MEHRTÄGIGE REISE   " : " REISEDAUER         "), colour);
    s.PrintAt(6, 55, " 1 Tag =            ", colour);
    s.PrintAt(6, 64, r.firstDayText + " Std.", colour);
    return;
  }
  s.PrintAt(5, 47, "REISEDAUER" + blanks(22), colour);
  s.PrintAt(6, 47, blanks(32), colour);
  s.PrintAt(5, 59, "1.Tag = " + r.firstDayText + " Std.", colour);
  // The day count is also the number of the last day, so one text serves both " 3 Tage" and "
  // 3.Tag".
  const std::string days = withSign(r.dayCount);
  s.PrintAt(6, 47, days + " Tage", colour);
  s.PrintAt(6, 58, days + ".Tag = " + r.lastDayText + " Std.", colour);
}

void showAmount(ScreenKit& s, int colour, Currency currency, float total) {
  s.PrintAt(19, 3, "  SPESEN-BETRAG  ", colour);
  s.PrintAt(20, 3, AmountLabel(currency), colour);
  // Printed after the label, whose trailing blanks would wipe it. The amount starts at column 8,
  // right behind "EUR" in columns 5-7.
  s.PrintAt(20, 8, NumberFormatter("#######.##", total), colour);
}

void drawShortTripWindow(ScreenKit& s, const ColourScheme& c, std::string_view minimumHours) {
  for (int row = 15; row <= 21; ++row) s.PrintAt(row, 16, blanks(49), c.inputField);
  for (int row = 22; row <= 24; ++row) s.PrintAt(row, 2, blanks(78), c.keyHelp);
  // The frame comes after the blanked key help rows, as both cover row 22 and the blanks would
  // erase its lower edge.
  s.DrawBox(14, 15, 22, 65, 2, c.inputField);
  s.PrintAt(15, 17, "A C H T U N G !", c.inputField);
  s.PrintAt(17, 17, "Ihre Reisezeit liegt UNTER " + std::string(minimumHours) + " Stunden !", c.inputField);
  s.PrintAt(18, 17, std::string(38, '-'), c.inputField);
  s.PrintAt(19, 17, cp437("Dafür kann kein Spesenbetrag anerkannt werden !"), c.inputField);
  s.PrintAt(21, 17, "Soll die Reisezeit so bleiben ( J/N ) ?", c.inputField);
  s.PrintAt(23, 3, " J ", c.inputField);
  s.PrintAt(23, 7, "Ja, die Reisezeit soll so bleiben.", c.keyHelp);
  s.PrintAt(24, 3, " N ", c.inputField);
  s.PrintAt(24, 7, cp437("Nein, ich bin doch länger unterwegs gewesen und möchte die Zeit ändern!"), c.keyHelp);
}

void drawOffer(ScreenKit& s, const ColourScheme& c, Currency currency, const std::string& returnDate,
               const HigherAllowance& offer) {
  for (int row = 19; row <= 20; ++row) s.PrintAt(row, 30, blanks(50), c.inputField);
  // Behind the amount, in the blanks of the window up to column 79.
  s.PrintAt(19, 31, cp437("Der erhöhte Spesenbetrag beträgt          ") + std::string(currencyLabel(currency)),
            c.inputField);
  // The amount lands in the ten blanks that end the text before it, columns 63-72; the currency
  // label starts at 73.
  s.PrintAt(19, 64, NumberFormatter("#####.##", offer.allowance), c.inputField);
  // The gaps leave columns 50-59 for the date and 62-68 for the time; changing the wording means
  // moving both prints below.
  s.PrintAt(20, 31, cp437("Rückkehr hierbei am          um       Uhr"), c.inputField);
  s.PrintAt(20, 51, returnDate, c.inputField);
  s.PrintAt(20, 63, offer.returnTime, c.inputField);
  for (int row = 22; row <= 24; ++row) s.PrintAt(row, 2, blanks(78), c.keyHelp);
  s.PrintAt(23, 17, cp437("Sollen HÖHERE SPESEN übernommen werden (J/N)"), c.keyHelp);
}

}  // namespace

void clearAllowanceDisplay(Console& ui, int colour) {
  for (int row = DurationRow; row <= DurationRow + 1; ++row)
    ui.screen.PrintAt(row, DurationCol, blanks(DurationWidth), colour);
  for (int row = AmountRow; row <= AmountRow + 1; ++row) ui.screen.PrintAt(row, AmountCol, blanks(AmountWidth), colour);
}

void showAllowance(Console& ui, int colour, const AllowanceResult& result) {
  if (result.basis == AllowanceBasis::none) return;
  if (result.basis == AllowanceBasis::table) showDurations(ui.screen, colour, result);
  // An errand below its minimum gets here too and shows an amount of 0.
  showAmount(ui.screen, colour, ui.currency, result.total);
}

bool shortTripQuestion(Console& ui, const ColourScheme& colours, std::string_view minimumHours) {
  // The rectangle must be taken before drawing. It covers the frame only, so the key help rows
  // blanked below it come back through KeyHelpPanel.
  ui.screen.SaveRect(14, 15, 22, 65);
  drawShortTripWindow(ui.screen, colours, minimumHours);
  const bool keep = AskYesNo(ui, {23, 3, {}, colours.keyHelp, ToneRule::once});
  ui.screen.RestoreRect(14, 15, 22, 65);
  KeyHelpPanel(ui, colours.keyHelp, colours.highlight);
  return keep;
}

bool offerHigherAllowance(Console& ui, const ColourScheme& colours, const TripTimes& trip, const MasterData& master,
                          const AllowanceResult& result, std::string& returnTime, float& allowance) {
  const std::optional<HigherAllowance> offer = higherAllowanceOffer(trip, master, result);
  if (!offer) return false;
  drawOffer(ui.screen, colours, ui.currency, trip.returnDate, *offer);
  // On N the caller's return time and allowance keep their values.
  if (!AskYesNo(ui, {23, 17, {}, colours.keyHelp, ToneRule::once})) return false;
  returnTime = offer->returnTime;
  allowance = offer->allowance;
  ui.screen.PrintAt(6, 14, trip.returnDate, colours.middleField);
  ui.screen.PrintAt(6, 39, returnTime, colours.middleField);
  return true;
}
