#pragma once
// The rules of the trip form's fields, without the screen: completions,
// defaults and the numbered notices a value earns. Trip entry runs them when
// a field is left and once more on every field before its question; trip
// change shares them.
#include <string>
#include <string_view>

#include "master/master_data.h"
#include "ui/notices.h"

namespace tripCheck {

// A shorter typed value completed from a model: the typed part followed by
// the model from the next position on ("15" and "14.03.91" give "15.03.91").
std::string completed(std::string_view typed, std::string_view model);
// Times are completed from "00.00", dates to their 8 characters.
std::string completedTime(std::string_view typed);
std::string completedDate(std::string_view typed, std::string_view model);

// The last return date of the master data with its year: an old "dd.mm."
// gets the last two digits of the working year.
std::string lastReturnDate(const MasterData& master);
// The day after the last return, unless that lies in another year than the
// working year: then the last return date itself.
std::string defaultDepartureDate(const MasterData& master);
// The day after a date.
std::string dayAfter(std::string_view date);

// Notice for a departure date of 8 characters: 25 before the last return,
// 14 outside the working year, else 0.
[[nodiscard]] Notice departureDateNotice(std::string_view date, const MasterData& master);
// A stored trip's departure date is not held against the last return:
// notice 14 outside the working year, else 0.
[[nodiscard]] Notice storedDepartureDateNotice(std::string_view date, const MasterData& master);
// Notice for a completed departure time: 7 empty, 15 on the day of the last
// return not after its time, else 0.
[[nodiscard]] Notice departureTimeNotice(std::string_view date, std::string_view time, const MasterData& master);
// Notice for a completed return time: 7 empty; on a one-day trip 6 equal to
// and 5 before the departure time; else 0.
[[nodiscard]] Notice returnTimeNotice(std::string_view departureTime, std::string_view returnTime, int dayCount);

// takeoverKm + businessKmCurrent + privateKmCurrent.
float odometerReading(const MasterData& master);
// Notice 12 for a km start below the odometer reading, else 0.
[[nodiscard]] Notice kmStartNotice(std::string_view kmStart, const MasterData& master);

// The share of private km in the year's km with this trip.
struct PrivateShare {
  float totalKm = 0, privateKm = 0, percent = 0;
};
PrivateShare privateShare(const MasterData& master, std::string_view kmStart, std::string_view kmDriven);

// Cost lines 2..6 take amounts up to 9999.99.
[[nodiscard]] bool costAmountTooHigh(std::string_view amount);

}  // namespace tripCheck
