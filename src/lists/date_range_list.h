#pragma once
// LISTEN → TAGESLISTE: the expense report for the trips between two dates
// of one year, on the trip form or printed like the monthly report.
#include <string>
#include <string_view>

struct App;

void DateRangeList(App& app);

// The trip file of a date dd.mm.yy: years 80-99 are 1980-1999, 00-79 are
// 2000-2079, as everywhere in the program; "REIS2026.DAT" for 26. Empty
// when the date has no two-digit year.
std::string tripFileOfDate(std::string_view date);

// Whether a trip (its record's 570 bytes) lies in the range: departure on
// or after `from`, return on or before `to`.
bool tripInRange(std::string_view record, std::string_view from, std::string_view to);
