#pragma once
// The printed trip lists, monthly report and date-range list: their pages,
// carried totals, totals block and closing cost summary on the printer.
#include <functional>
#include <string>
#include <string_view>

#include "lists/trip_report.h"
#include "trips/trip_file.h"

struct App;

// Which records a list prints, judged on the record's 570 bytes so that a
// year of trips need not all be taken apart.
struct TripListSelection {
  std::function<bool(std::string_view record)> lists;
};

// The print start, then every selected trip of the trip file in file order,
// the totals and the cost summary. ESC at the printer wait prints nothing;
// ESC at a new-sheet prompt stops where the list is. A trip file that
// cannot be read is told with its reason; the pages printed before are the
// printout.
void PrintTripList(App& app, const ListPeriod& period, const std::string& tripFile, const TripListSelection& selection);
