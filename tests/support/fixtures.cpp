/*
 * Reads expected output as raw bytes and cuts print jobs at CR LF, so that a test can compare
 * whole jobs and name the line where they part.
 */
#include "support/fixtures.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "print/printer_settings.h"
#include "util/cp437.h"

std::filesystem::path tripFixtures() { return ZELVAN_TEST_FIXTURES; }
// Goes up two levels from trips/fixtures to the tests folder. A trailing slash on the configured
// path would make the first step up remove only the slash.
std::filesystem::path listFixtures() { return tripFixtures().parent_path().parent_path() / "lists" / "fixtures"; }

std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string tripFixture(const char* name) { return fileBytes(tripFixtures() / name); }

std::string printerFileWith(const std::map<int, std::string>& items) {
  PrinterSettings printer;
  for (const auto& [n, value] : items) printer[n] = value;
  return printerFileText(printer);
}

std::vector<std::string> jobPieces(const std::string& job) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at; (at = job.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(job.substr(from, at - from));
  lines.push_back(job.substr(from));
  return lines;
}

std::vector<std::string> jobLines(const std::string& job) {
  std::vector<std::string> lines = jobPieces(job);
  // jobPieces gives at least one piece, even for an empty job, so back() has something to refer
  // to.
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

std::string firstDifference(const std::string& got, const std::string& want) {
  if (got == want) return "";
  const auto g = jobPieces(got), w = jobPieces(want);
  for (size_t n = 0; n < std::max(g.size(), w.size()); ++n) {
    const std::string a = n < g.size() ? utf8FromCp437(g[n]) : "(none)",
                      b = n < w.size() ? utf8FromCp437(w[n]) : "(none)";
    if (a != b) return "line " + std::to_string(n + 1) + "\n got: " + a + "\nwant: " + b;
  }
  // Reached when the bytes differ but each pair of lines looks the same as UTF-8.
  return "the same lines";
}
