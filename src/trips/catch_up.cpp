#include "trips/catch_up.h"

#include <optional>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "trips/allowance.h"
#include "trips/store_trip.h"
#include "trips/trip_checks.h"
#include "trips/trip_file.h"
#include "ui/field_text.h"
#include "ui/prompts.h"
#include "ui/save.h"
#include "util/cp437.h"
#include "util/dates.h"
#include "util/textnum.h"

namespace {

// The items of a stored trip as trip entry held them when it stored it: the
// fields without the blanks that pad them.
TripItems typedItemsOf(const TripRecord& r) {
  TripItems items = itemsOfRecord(r);
  for (std::string& text : items.item) text = field::trimmed(text);
  return items;
}

// A record that is no trip (a damaged one, blanks) departs after nothing.
bool departsAfter(const TripRecord& r, const std::string& lastDate, const std::string& lastTime) {
  const std::string date = field::trimmed(r.departureDate);
  if (dateFault(date) != DateFault::none) return false;
  const int days = tripDayCount(lastDate, date);
  return days > 1 || (days == 1 && textToNumber(r.departureTime) > textToNumber(lastTime));
}

std::string caughtUpText(const CaughtUp& done) {
  if (done.trips == 1) return "Die letzte Reise vom " + done.lastDeparture + " ist jetzt in den Stammdaten verbucht.";
  std::string text = "Die letzten " + std::to_string(done.trips) + " Reisen (bis " + done.lastDeparture +
                     ") sind jetzt in den Stammdaten verbucht.";
  if (text.size() > 76) text.erase(text.find(" jetzt"), 6);  // thousands of trips
  return text;
}

}  // namespace

CaughtUp catchUpWithTripFile(MasterData& master, int kmAccountingOff) {
  CaughtUp done;
  const std::optional<std::string> name = tripFileName(master);
  if (!name) return done;
  const std::string lastDate = tripCheck::lastReturnDate(master);
  if (dateFault(lastDate) != DateFault::none) return done;  // nothing to tell newer trips by
  // The file is in the order the trips were stored: those not yet counted
  // are the last ones.
  std::vector<TripRecord> behind;
  done.error = forEachTripRecordFromEnd(*name, [&](int, std::string_view bytes) {
    TripRecord r = tripRecordOf(bytes);
    if (!departsAfter(r, lastDate, master.lastReturnTime)) return false;
    if (kmAccountingOff == 0 && tripCheck::kmStartNotice(r.kmStart, master) != Notice::none) return false;
    behind.push_back(std::move(r));
    return true;
  });
  if (done.error || behind.empty()) return done;
  for (auto r = behind.rbegin(); r != behind.rend(); ++r) {
    TripItems items = typedItemsOf(*r);
    float allowance = 0;
    advanceAfterTrip(master, kmAccountingOff, items, allowance);
  }
  done.trips = static_cast<int>(behind.size());
  done.lastDeparture = field::trimmed(behind.front().departureDate);
  return done;
}

bool CatchUpMasterData(App& app) {
  // A trip file that cannot be read is told when a screen works with it.
  const CaughtUp done = catchUpWithTripFile(app.master, app.kmAccountingOff);
  if (done.trips == 0) return false;
  const int colour = app.colours.keyHelp;
  // Given up, the master data in memory are caught up all the same and are
  // saved with the next trip or at program end.
  SaveRequest masterSave{MasterDataFile, [&] { return masterDataFileText(app.master); }, "", colour};
  masterSave.afterSave = [&] { removeConvertedFile(app.master); };
  SaveFile(app.ui, masterSave);
  ClearKeyHelpRows(app.ui, colour);
  app.screen.PrintAt(23, 3, cp437(caughtUpText(done)), colour);
  app.screen.PrintAt(24, 3, cp437("Bitte drücken Sie eine Taste ..."), colour);
  WarningTone(app.ui);
  WaitKey(app.ui);
  return true;
}
