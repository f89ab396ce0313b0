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
#include "support/fixtures.h"
#include "support/rig.h"
#include "util/cp437.h"

namespace fs = std::filesystem;

namespace {

const fs::path TripFixtures = tripFixtures();
const fs::path ListFixtures = listFixtures();
const fs::path RangeFixtures = ListFixtures / "range";

// The rig's clock names the job.
const char* const JobFile = "DRUCK/1989-06-15_130509.PRN";

int pagesOf(const std::string& job, int sheetLength) {
  const auto n = static_cast<int>(jobLines(job).size());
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
  desk.rig.writeFile("DRUCKER.DAT", printerFileWith({{13, "36"}, {14, "16"}}));
  ASSERT_TRUE(desk.print("120691", "180691"));
  EXPECT_EQ(firstDifference(desk.job(), expected), "");
}

}  // namespace
