#pragma once
// The trip form as the monkey reads it, in REISEN, while browsing in REISE
// ÄNDERN and in the trip lists' view.
#include <string>
#include <vector>

#include "trips/trip_record.h"

namespace monkey {

// The fields browsing and the change form show of a trip, as the record
// holds them padded to their width.
struct TripFieldShown {
  const char* name;
  int row, col, width;
  std::string TripRecord::*field;
  bool km;  // only with km accounting
};
inline constexpr TripFieldShown TripFieldsShown[] = {
    {"departure date", 5, 14, 8, &TripRecord::departureDate, false},
    {"departure time", 5, 39, 5, &TripRecord::departureTime, false},
    {"return date", 6, 14, 8, &TripRecord::returnDate, false},
    {"return time", 6, 39, 5, &TripRecord::returnTime, false},
    {"km start", 7, 20, 6, &TripRecord::kmStart, true},
    {"km end", 7, 39, 6, &TripRecord::kmEnd, true},
    {"km driven", 7, 64, 6, &TripRecord::kmDriven, true},
    {"route", 8, 18, 60, &TripRecord::route, false},
    {"purpose", 9, 18, 60, &TripRecord::purpose, false},
    {"extra text 1", 16, 18, 50, &TripRecord::extraText1, false},
    {"extra text 2", 17, 18, 50, &TripRecord::extraText2, false},
};

// The change form's allowance field, after the trip's items.
inline constexpr int AllowanceField = TripItems::ItemCount + 1;

// What the fields show of a record, with or without the km fields.
std::vector<std::string> recordTexts(const TripRecord& r, bool km);

}  // namespace monkey
