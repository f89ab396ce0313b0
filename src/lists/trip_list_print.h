#pragma once
// The printed trip lists, monthly report and date-range list: their pages,
// carried totals, totals block and closing cost summary on the printer.
#include <functional>

#include "lists/trip_report.h"
#include "trips/trip_file.h"

struct App;

// Which records a list prints, and whether its page check follows every
// record of the file (the monthly report) or only the trips it lists.
struct TripListSelection {
  std::function<bool(const TripRecord&)> lists;
  bool pageCheckAfterEveryRecord = true;
};

// The print start, then every selected trip of the file in file order, the
// totals and the cost summary. ESC at the printer wait prints nothing; ESC
// at a new-sheet prompt stops where the list is.
void PrintTripList(App& app, const ListPeriod& period, const TripFile& file, const TripListSelection& selection);
