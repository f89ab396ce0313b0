#include "lists/trip_list_print.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/date_range_list.h"
#include "lists/monthly_report.h"
#include "master/master_load.h"
#include "master/master_test_support.h"
#include "platform/files.h"
#include "support/fixtures.h"
#include "trips/trip_record.h"
#include "util/cp437.h"

namespace {

// A one-day trip of March 1991; `full` gives it every line a block can
// have: additional text, per-diem, overnight line, five cost lines and the
// trip's total, thirteen lines in all.
std::string trip(const char* day, bool full) {
  TripRecord r;
  r.departureDate = r.returnDate = std::string(day) + ".03.91";
  r.departureTime = "08.00";
  r.returnTime = "18.00";
  r.route = "Freiburg - Ulm";
  r.purpose = "Kunde";
  for (CostLine& line : r.costLines) line.costVatRate = "0";
  if (full) {
    r.extraText1 = "Belege anbei";
    r.allowance = "20";
    r.costLines[0] = {"Hotel", "80", "7"};
    for (size_t k = 1; k < r.costLines.size(); ++k) r.costLines[k] = {"Kosten " + std::to_string(k), "10", "14"};
  }
  return tripRecordBytes(r);
}

// On a sheet of 25 lines the short trip leaves the page check quiet (line
// 10 + 12 < 25) but no room for the thirteen lines of the long one and the
// page's foot: the page ends before it, and every page is the sheet length.
// A sheet of 40 has room for both. The cost-centre variant's foot is five
// lines longer and needs them on the sheet as well.
TEST(TripListPrint, ABlockTooLongForThePageBeginsTheNext) {
  const struct {
    bool costCentre;
    int sheet;
  } cases[] = {{false, 25}, {false, 40}, {true, 30}, {true, 40}, {true, 45}};
  for (const auto& [costCentre, sheet] : cases) {
    Rig rig;
    rig.app.master = completeMaster();
    if (costCentre) rig.app.identity.costCentreVariantName = rig.app.identity.identityLine = "Hans Muster";
    rig.app.printer[13] = std::to_string(sheet);
    rig.app.printer[14] = "0";
    rig.writeFile("REIS1991.DAT", trip("04", false) + trip("05", true) + trip("06", true) + trip("07", false));
    ASSERT_TRUE(rig.run([](App& app) {
      PrintTripList(app, monthPeriod("03", "1991"), "REIS1991.DAT", {[](std::string_view) { return true; }});
    }));
    const std::vector<std::string> lines = jobLines(rig.readFile("DRUCK/1989-06-15_130509.PRN"));
    SCOPED_TRACE(costCentre ? "cost centre" : "plain");
    ASSERT_EQ(lines.size() % static_cast<size_t>(sheet), 0u) << sheet;
    for (size_t n = 0; n < lines.size(); ++n) {
      const bool title = lines[n].find("REISEKOSTEN - ABRECHNUNG") != std::string::npos;
      EXPECT_EQ(title, n % static_cast<size_t>(sheet) == 0) << "sheet " << sheet << ", line " << n + 1;
    }
  }
}

}  // namespace

namespace {

const char* const JobFile = "DRUCK/1989-06-15_130509.PRN";

// A folder with the June trips of 1991 and their master data, loaded as at
// the start.
struct JuneDesk {
  Rig rig;
  JuneDesk() {
    rig.writeFile("STAMM4.DAT", fileBytes(tripFixtures() / "STAMM4.DAT"));
    rig.writeFile("REIS1991.DAT", fileBytes(tripFixtures() / "REIS1991.DAT"));
    App& app = rig.app;
    loadMasterData(app.ui, app.colours.keyHelp, app.master, app.kmAccountingOff);
  }
};

}  // namespace

// Both trip lists keep their printout when its last page is done, or when
// the user gives up at a new sheet (the pages so far are the printout): the
// job file with its pages beside it and the printer fed, all before the
// list gives the menu back.
TEST(TripListPrint, TheJobIsKeptWhenTheLastPageIsDone) {
  const std::vector<Step> month = {"6", key::Enter, key::Enter, "d", key::Enter};
  const std::vector<Step> range = {"010691", key::Enter, "300691", key::Enter, "d", key::Enter};
  const struct {
    const char* what;
    void (*list)(App&);
    std::vector<Step> keys;
    const char* paper;
    size_t lines;  // of the job
  } cases[] = {
      {"monthly report", MonthlyReport, month, "V", 3 * 72},
      {"date-range list", DateRangeList, range, "V", 3 * 72},
      {"monthly report given up at the first new sheet", MonthlyReport, month, "E", 72},
      {"date-range list given up at the first new sheet", DateRangeList, range, "E", 72},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    JuneDesk desk;
    desk.rig.app.printer[11] = c.paper;
    std::vector<Step> keys = c.keys;
    if (std::string(c.paper) == "E") keys.push_back(key::Esc);
    for (const Step& s : keys) desk.rig.script({s});
    ASSERT_TRUE(desk.rig.run(c.list));
    EXPECT_FALSE(desk.rig.app.printChannel.isOpen());
    const std::string job = desk.rig.readFile(JobFile);
    EXPECT_EQ(jobLines(job).size(), c.lines);
    EXPECT_TRUE(desk.rig.readFile("DRUCK/1989-06-15_130509.pdf").starts_with("%PDF-"));
    EXPECT_EQ(desk.rig.machine.printed, job);
  }
}

// A trip file from a damaged disk or another program may hold any byte in
// its texts. ESC @ or ESC C n in a route would reset the printer or change
// its page length, a form feed would start a page: on paper they are blanks,
// and the report has the same pages as with plain texts.
TEST(TripListPrint, ControlBytesInATripsTextsArePrintedAsBlanks) {
  const std::string june = fileBytes(tripFixtures() / "REIS1991.DAT");
  auto withTexts = [&june](const std::string& route, const std::string& cost) {
    std::string bytes = june;
    bytes.replace(44, route.size(), route);        // the first trip's route
    bytes.replace(164 + 49, cost.size(), cost);  // and its second cost line's text
    return bytes;
  };
  const std::string damagedRoute("Freiburg\x1b@\x1b" "C\x01\x0c\r\x00\x7f", 16);
  const std::string damagedCost("Park\x0chaus\x1b", 9);
  const std::string plainRoute = "Freiburg @ C    ", plainCost = "Park haus ";

  std::string jobs[2];
  for (int n = 0; n < 2; ++n) {
    JuneDesk desk;
    desk.rig.writeFile("REIS1991.DAT", n == 0 ? withTexts(damagedRoute, damagedCost) : withTexts(plainRoute, plainCost));
    for (const Step& s : {Step("6"), Step(key::Enter), Step(key::Enter), Step("d"), Step(key::Enter)})
      desk.rig.script({s});
    ASSERT_TRUE(desk.rig.run(MonthlyReport));
    jobs[n] = desk.rig.readFile(JobFile);
  }
  EXPECT_EQ(jobLines(jobs[0]).size(), 3u * 72);
  EXPECT_NE(jobs[1].find("Freiburg @ C    "), std::string::npos);
  EXPECT_EQ(jobs[0], jobs[1]);
  // The print start's reset is the only one, and no form feed is there.
  EXPECT_EQ(jobs[0].find("\x1b@", 1), std::string::npos);
  EXPECT_EQ(jobs[0].find('\x0c'), std::string::npos);
}

// The dialogue has found a trip in the file, but by the time the printout
// reads it the file cannot be read any more: the list stops there, the
// pages up to there are the printout, as after a stop at a new sheet, and
// the user is told why before the next key.
TEST(TripListPrint, AFileThatFailsOnTheWayEndsTheListWithItsReason) {
  const auto print = [](App& app) {
    PrintTripList(app, monthPeriod("03", "1991"), "REIS1991.DAT", {[](std::string_view) { return true; }});
  };
  const std::string trips = trip("04", true) + trip("05", false);
  Rig whole;
  whole.app.master = completeMaster();
  whole.writeFile("REIS1991.DAT", trips);
  ASSERT_TRUE(whole.run(print));
  const std::string full = whole.readFile("DRUCK/1989-06-15_130509.PRN");

  Rig rig;
  rig.app.master = completeMaster();
  rig.writeFile("REIS1991.DAT", trips);
  platform::failNextDiskStep(platform::DiskStep::open, std::errc::permission_denied);
  EXPECT_TRUE(rig.run(print, {"x"}));
  EXPECT_EQ(rig.text(22, 3, 49), "Die Datei REIS1991.DAT kann nicht gelesen werden:");
  EXPECT_EQ(rig.text(23, 3, 18), "Keine Berechtigung");
  // Kept before the message waited, and only what was printed before.
  EXPECT_FALSE(rig.app.printChannel.isOpen());
  const std::string partial = rig.readFile("DRUCK/1989-06-15_130509.PRN");
  EXPECT_FALSE(partial.empty());
  EXPECT_LT(partial.size(), full.size());
  EXPECT_TRUE(full.starts_with(partial));
  EXPECT_EQ(partial.find("Freiburg - Ulm"), std::string::npos);
  EXPECT_EQ(rig.readFile("REIS1991.DAT"), trips);
}
