#pragma once
// The command line's --csv: the trips of a year as a CSV file for a
// spreadsheet, made without the screen.
#include <optional>
#include <string>

// Writes the trips of REIS<year>.DAT in the current folder as a whole into
// the file given, by default REIS<year>.csv beside it, and names the file
// and the number of trips on standard output. The exit status: 0 written,
// 1 when the year is not four digits, the trip file is missing or cannot be
// read, or the CSV file cannot be written (told on standard error, in
// German; a CSV file there before stays as it was).
int CsvCommand(const std::string& year, const std::optional<std::string>& csvFile);
