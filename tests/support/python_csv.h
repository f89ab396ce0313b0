#pragma once
// A CSV file read back the way a spreadsheet's import does it, by a reader
// that is not the program's: Python's csv module, ";" between fields,
// strict quoting, the byte-order mark taken off.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using CsvRows = std::vector<std::vector<std::string>>;

// The rows of the file, each field in UTF-8; nothing when python3 cannot
// run or refuses the file as malformed.
std::optional<CsvRows> pythonCsvRows(const std::filesystem::path& file);

// A field with a decimal comma ("1201,20") in whole pfennigs.
long long pfennigsOf(const std::string& field);
