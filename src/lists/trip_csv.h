#pragma once
// The trips of a year as a CSV file that German spreadsheets open as it is:
// UTF-8 with a byte-order mark, ";" between fields, a decimal comma, dates
// dd.mm.yyyy, times hh:mm and CR LF line ends. One header row of German
// column names, then one row per trip with every field of its record and
// the amounts the monthly report computes for it.
#include <string>
#include <vector>

#include "trips/trip_record.h"
#include "util/currency.h"

// The number of fields of every row.
constexpr int TripCsvColumnCount = 37;

// The whole file. The trips' two-digit years are read in the century that
// puts them nearest to the year of their trip file (REIS1999.DAT: 31.12.99
// is 1999, 02.01.00 is 2000). A date or time that is none is written as the
// text it is, and so is every text field: in UTF-8, trailing blanks left
// off, a leading "=", "+", "-" or "@" behind an apostrophe, so that a
// spreadsheet never takes a route for a formula. The amounts' column names
// end in the currency's label ("Spesen DM", "Spesen EUR").
std::string tripsCsv(const std::vector<TripRecord>& trips, int fileYear, Currency currency = Currency::DM);
