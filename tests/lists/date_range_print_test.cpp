// The printed date-range list, run through the menu from the start screen
// (LISTEN → TAGESLISTE, from-date, to-date, "D") and compared byte for byte
// with printouts written out by hand: the June trips of 1991 over a page
// break, and a week that cuts trips off at both ends on short sheets.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frame/program.h"
#include "platform/keys.h"
#include "support/rig.h"
#include "util/cp437.h"

namespace fs = std::filesystem;

namespace {

const fs::path TripFixtures = ZELVAN_TEST_FIXTURES;
const fs::path ListFixtures = TripFixtures.parent_path().parent_path() / "lists" / "fixtures";
const fs::path RangeFixtures = ListFixtures / "range";

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The rig's clock names the job.
const char* const JobFile = "DRUCK/1989-06-15_130509.PRN";

// The job's lines, split at CR LF; control bytes stay where they were sent.
std::vector<std::string> linesOf(const std::string& job) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at; (at = job.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(job.substr(from, at - from));
  if (from < job.size()) lines.push_back(job.substr(from));
  return lines;
}

// "" when the jobs are the same bytes, otherwise the first line that differs.
std::string firstDifference(const std::string& got, const std::string& want) {
  if (got == want) return "";
  const auto g = linesOf(got), w = linesOf(want);
  for (size_t n = 0; n < std::max(g.size(), w.size()); ++n) {
    const std::string a = n < g.size() ? utf8FromCp437(g[n]) : "(none)",
                      b = n < w.size() ? utf8FromCp437(w[n]) : "(none)";
    if (a != b) return "line " + std::to_string(n + 1) + "\n got: " + a + "\nwant: " + b;
  }
  return "the same lines but for the last line end";
}

// DRUCKER.DAT with the defaults and some items changed.
std::string printerFile(const std::map<int, std::string>& items) {
  std::array<std::string, 21> item = {
      "", "27,64,27,82,2", "27,15", "27,67", "27,108", "12", "27,114", "18", "", "", "", "V", "10", "72", "3"};
  for (const auto& [n, value] : items) item[static_cast<size_t>(n)] = value;
  std::string out;
  for (int n = 1; n <= 20; ++n) out += "\"" + item[static_cast<size_t>(n)] + "\"\r\n";
  return out;
}

int pagesOf(const std::string& job, int sheetLength) {
  const auto n = static_cast<int>(linesOf(job).size());
  return n % sheetLength == 0 ? n / sheetLength : -1;
}

// A data folder with the user's name, the master data of 1991 and the ten
// June trips of that year.
struct Desk {
  Rig rig;
  Desk() {
    rig.writeFile("ANWENDER.DAT", fileBytes(ListFixtures / "ANWENDER.DAT"));
    rig.writeFile("STAMM4.DAT", fileBytes(TripFixtures / "STAMM4.DAT"));
    rig.writeFile("REIS1991.DAT", fileBytes(TripFixtures / "REIS1991.DAT"));
  }
  // From the start screen: LISTEN → TAGESLISTE, the two dates typed as
  // digits, "D" for the printer. False when the keys ran out before the
  // program was back at the menu.
  bool print(const char* from, const char* to) {
    for (const Step& s : {Step("x"), Step(key::Right), Step(key::Down), Step(key::Right), Step(key::Enter), Step(from),
                          Step(key::Enter), Step(to), Step(key::Enter), Step("d"), Step(key::Enter)})
      rig.script({s});
    rig.run([](App& app) { runProgram(app); });
    // The list is over when the menu waits for a key again, its print job closed.
    return rig.machine.script.empty() && !rig.app.printChannel.isOpen() &&
           rig.text(24, 7, 67).find("Ausgabe verschiedener Listen auf den Drucker") != std::string::npos;
  }
  std::string job() const { return rig.readFile(JobFile); }
};

TEST(DateRangePrint, TheJuneTripsOverAPageBreakAsWrittenOut) {
  // Every trip of the month lies in the range: the first page breaks after
  // the eighth, the totals block ends the second page and the cost summary
  // has the third. Given backwards, the dates are put the right way round.
  const std::string expected = fileBytes(RangeFixtures / "0106-3006.PRN");
  ASSERT_EQ(pagesOf(expected, 72), 3);
  const struct { const char *from, *to; } cases[] = {{"010691", "300691"}, {"300691", "010691"}};
  for (const auto& c : cases) {
    Desk desk;
    ASSERT_TRUE(desk.print(c.from, c.to)) << c.from;
    const std::string job = desk.job();
    EXPECT_EQ(firstDifference(job, expected), "") << c.from;
    // The printer port had the same bytes.
    EXPECT_EQ(desk.rig.machine.printed, job) << c.from;
  }
}

TEST(DateRangePrint, AWeekThatCutsTripsOffOnShortSheets) {
  // 12.06.91 to 18.06.91: the fair trip returns on the 12th but left on the
  // 10th, the trip to Ulm leaves on the 18th but returns on the 19th;
  // neither is listed. Sheets of 36 lines with 16 empty top lines: a page
  // begun after a break is full at once (line 25 + 12 >= 36), so each of the
  // three listed trips ends its page. The records after the last of them
  // are passed over without a page check: the fourth page has the carry-over
  // and the totals block, whose signature lines end on line 35, so the cost
  // summary follows on a fifth page.
  const std::string expected = fileBytes(RangeFixtures / "1206-1806.PRN");
  ASSERT_EQ(pagesOf(expected, 36), 5);
  Desk desk;
  desk.rig.writeFile("DRUCKER.DAT", printerFile({{13, "36"}, {14, "16"}}));
  ASSERT_TRUE(desk.print("120691", "180691"));
  EXPECT_EQ(firstDifference(desk.job(), expected), "");
}

}  // namespace
