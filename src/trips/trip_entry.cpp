#include "trips/trip_entry.h"

#include "app/app.h"
#include "master/master_check.h"
#include "trips/allowance_screens.h"
#include "trips/catch_up.h"
#include "trips/store_trip.h"
#include "trips/trip_form.h"
#include "trips/trip_form_screen.h"
#include "ui/field_text.h"
#include "ui/prompts.h"
#include "util/textnum.h"

namespace {

using field::blanks;
namespace ti = tripItem;

class EntryScreen {
 public:
  explicit EntryScreen(App& app) : app_(app), form_(app, EntryPolicy) {}
  void run();

 private:
  void beginTrip();
  bool store();
  void clearOffer();

  App& app_;
  TripFormScreen form_;
  int current_ = 0;  // the field being edited (0-based, item - 1)
};

void EntryScreen::beginTrip() {
  current_ = 0;
  tripForm::DrawForm(app_.ui, app_.colours, app_.kmAccountingOff == 0);
  form_.model().beginTrip();
}

// True once the trip is in the trip file; a write given up leaves it on the
// form. A master data file given up is written with the next trip or at
// program end; the trip itself is stored.
bool EntryScreen::store() {
  TripModel& trip = form_.model();
  return storeTrip(app_.master, app_.kmAccountingOff, trip.items(), trip.allowance(), promptedStoreStep(app_))
      .tripStored();
}

// The higher-allowance offer of a trip that could not be stored is gone when
// the form is edited again; the private share it covered shows again.
void EntryScreen::clearOffer() {
  for (int row = 19; row <= 20; ++row) app_.screen.PrintAt(row, 30, blanks(50), app_.colours.middleField);
  if (app_.kmAccountingOff == 0 && textToNumber(form_.model().items()[ti::kmDriven]) > 0) form_.showPrivateShare();
}

void EntryScreen::run() {
  if (checkMasterData(app_) == Status::gaveUp) return;
  if (MissingAllowanceTable(app_)) return;
  // The presets of the first trip come from the last one stored.
  CatchUpMasterData(app_);
  app_.multiDayFlag = false;
  const ColourScheme& c = app_.colours;
  TripModel& trip = form_.model();
  for (;;) {
    beginTrip();
    for (;;) {
      if (!form_.editAndConfirm(current_)) return;
      if (!isOfficeDay(trip.items()[ti::purpose]))
        offerHigherAllowance(app_.ui, c, trip.times(), app_.master, trip.calculation(), trip.value(ti::returnTime),
                             trip.allowance());
      if (store()) break;
      clearOffer();
      KeyHelpPanel(app_.ui, c.keyHelp, c.highlight);
      current_ = 0;
    }
    for (int row = 19; row <= 20; ++row) app_.screen.PrintAt(row, 1, blanks(80), c.middleField);
  }
}

}  // namespace

void TripEntry(App& app) { EntryScreen(app).run(); }
