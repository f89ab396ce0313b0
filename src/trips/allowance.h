#pragma once
// The per-diem allowance of a trip: durations, the table of the master data,
// the errand rule, the short-trip condition and the higher-allowance offer.
// Pure rules; what the screen shows of them is in allowance_screens.h.
//
// Hours values (times of day, durations, table bounds) are texts hh.mm that
// are compared and subtracted as the decimal numbers they read as: 8 h 30 min
// reads 8.30.
#include <optional>
#include <string>
#include <string_view>

#include "master/master_data.h"
#include "trips/trip_texts.h"

// The six values of a trip the allowance depends on (texts as on the form).
struct TripTimes {
  std::string departureDate;  // dd.mm.yy
  std::string departureTime;  // hh.mm
  std::string returnDate;
  std::string returnTime;  // hh.mm, or " h.mm" after a higher-allowance offer
  std::string route;       // up to 60 characters; an errand ends in "DIENSTGANG"
  std::string purpose;
  // An errand whose route no longer shows it: a calculation before found it
  // too short for its amount and took the marker off the route.
  bool errand = false;
};

// The route ends with the errand marker "DIENSTGANG".
bool isErrand(std::string_view route);
// The route with the errand marker in characters 51-60, as F7 puts it there.
std::string withErrandMarker(std::string_view route);

// The duration between two times of day as "hh.mm": the later minus the
// earlier, hours taken modulo 24. "24.00" stands for midnight at the end of
// a day.
std::string timeDifference(std::string_view a, std::string_view b);

// Calendar days of a trip, both days included; below 1 when the return lies
// before the departure. A two-digit return year is read in the century
// nearest to the departure year: 31.12.99 to 01.01.00 is a two-day trip.
int tripDayCount(std::string_view departureDate, std::string_view returnDate);

// The toHours (blanks removed) of the last table row, looked at from row 5
// down, whose two amounts both read 0: a one-day trip of at most that long
// earns nothing. Empty when no row has two zero amounts.
std::string minimumHours(const MasterData& master);

// A one-day trip that lasted no longer than the minimum hours, both times
// read as hours values: the user is asked whether it really was that short.
bool isShortTrip(std::string_view departureTime, std::string_view returnTime, std::string_view minimumHours);

enum class AllowanceColumn { oneDay, multiDay };
struct AppliedRow {
  int row;  // 1..5
  AllowanceColumn column;
  bool operator==(const AppliedRow&) const = default;
};

// How the amount came about; it decides what the trip screen shows.
enum class AllowanceBasis {
  none,    // commute or office day: nothing is shown
  errand,  // only the amount is shown
  table,   // the durations and the amount are shown
};

struct AllowanceResult {
  AllowanceBasis basis = AllowanceBasis::none;
  int dayCount = 0;
  float firstDayHours = 0;   // a one-day trip, or the departure day
  float lastDayHours = 0;    // the return day of a longer trip
  std::string firstDayText;  // the same durations as shown, "hh.mm"
  std::string lastDayText;
  int middleDays = 0;
  // The amounts as the decimal values of the table's texts, so that their
  // sum is the amount meant and not one a hair beside it.
  double firstDayAmount = 0;
  double middleAmount = 0;
  double lastDayAmount = 0;
  std::optional<AppliedRow> appliedRow;  // the row that paid the last (or only) day
  bool multiDay = false;                 // a one-day trip paid as a day of a longer one
  float total = 0;                       // the trip's allowance
  // An errand too short for its amount loses its marker: the route it must
  // then carry (characters 51-60 blanked). An errand long enough whose route
  // had lost the marker gets it back. Empty when the route stays.
  std::optional<std::string> routeWithoutMarker;
  std::optional<std::string> routeWithMarker;
};

// The allowance of a trip of dayCount days (tripDayCount). multiDayFlag is
// read only for one-day trips and pays them from the multi-day column.
AllowanceResult computeAllowance(const TripTimes& trip, const MasterData& master, int dayCount, bool multiDayFlag);

// The overnight flat amount of a trip: one night per day after the first,
// worked out on the decimal value of the master data's amount (12.1 DM for
// three nights is 36.3, as its shortest text says).
float overnightFlatAmount(const MasterData& master, int dayCount);

// What the higher-allowance offer proposes: a later return time on the same
// return date, "##.##" (a blank in front of an hour below 10), and the
// allowance it would earn.
struct HigherAllowance {
  std::string returnTime;
  float allowance = 0;
  bool operator==(const HigherAllowance&) const = default;
};

// The offer for a trip whose allowance came from a table row below row 5;
// none for commutes, errands, row 5, or a new return time past 24.00.
std::optional<HigherAllowance> higherAllowanceOffer(const TripTimes& trip, const MasterData& master,
                                                    const AllowanceResult& result);
