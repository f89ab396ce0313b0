#pragma once
// The trips a list selects, one at a time on the trip form with their
// amounts: F1 shows the next, after the last the first again; ESC ends.
#include <functional>
#include <string_view>

#include "trips/trip_file.h"

struct App;

void ShowTripList(App& app, const TripFile& file, const std::function<bool(std::string_view record)>& lists);
