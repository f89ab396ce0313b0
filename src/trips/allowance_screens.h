#pragma once
// What the trip screen shows of the allowance: the duration and amount
// displays, the short-trip question and the higher-allowance offer.
#include <string>
#include <string_view>

#include "master/master_data.h"
#include "trips/allowance.h"
#include "ui/colours.h"
#include "ui/console.h"

// Blanks the two display areas: rows 5 and 6 from column 47 (33 cells) and
// rows 19 and 20 from column 3 (17 cells).
void clearAllowanceDisplay(Console& ui, int colour);

// The durations (rows 5-6 from column 47; not for errands) and the amount
// (rows 19-20, columns 3-19) of a calculation; nothing for a commute or an
// office day. Drawn over what is there: clear the areas first.
void showAllowance(Console& ui, int colour, const AllowanceResult& result);

// The warning for a one-day trip no longer than minimumHours, in a framed
// window over rows 14-22; the rows beneath are restored and the editing key
// help shown again. True for J (the time stays), false for N.
[[nodiscard]] bool shortTripQuestion(Console& ui, const ColourScheme& colours, std::string_view minimumHours);

// Offers the higher allowance of the next table row, when there is one
// (higherAllowanceOffer), and asks J/N. On J the return time and the
// allowance take the offer and the form's return date and time are shown
// again; true then. False when nothing was offered or N was answered.
bool offerHigherAllowance(Console& ui, const ColourScheme& colours, const TripTimes& trip, const MasterData& master,
                          const AllowanceResult& result, std::string& returnTime, float& allowance);
