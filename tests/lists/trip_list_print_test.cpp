#include "lists/trip_list_print.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "master/master_test_support.h"
#include "print/printout.h"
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
    closePrintJob(rig.app);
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
