#include "support/python_csv.h"

#include <cmath>
#include <stdexcept>

#include "support/shell.h"

namespace {

// Fields come back separated by unit separators and rows ended by record
// separators, after "OK", so that a failed run is never taken for an empty
// file.
constexpr const char* Reader =
    "import csv, sys\n"
    "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
    "    rows = list(csv.reader(f, delimiter=';', strict=True))\n"
    "sys.stdout.buffer.write(b'OK' + b''.join('\\x1f'.join(r).encode() + b'\\x1e' for r in rows))\n";

}  // namespace

std::optional<CsvRows> pythonCsvRows(const std::filesystem::path& file) {
  const std::string out =
      commandOutput("python3 -c " + shellQuoted(Reader) + " " + shellQuoted(file.string()) + " 2>/dev/null");
  if (!out.starts_with("OK")) return std::nullopt;
  CsvRows rows;
  std::vector<std::string> row{""};
  for (size_t i = 2; i < out.size(); ++i) {
    if (out[i] == '\x1e') {
      rows.push_back(std::move(row));
      row = {""};
    } else if (out[i] == '\x1f') {
      row.emplace_back();
    } else {
      row.back() += out[i];
    }
  }
  return rows;
}

long long pfennigsOf(const std::string& field) {
  std::string text = field;
  for (char& c : text)
    if (c == ',') c = '.';
  size_t used = 0;
  const double value = std::stod(text, &used);
  if (used != text.size()) throw std::invalid_argument("not a number: " + field);
  return std::llround(value * 100);
}
