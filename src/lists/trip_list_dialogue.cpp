/*
 * Carries out the steps around a trip list that lie between its dialogue and its output. The
 * output choice is drawn and judged here, the trip file is searched for one selected record, and
 * the list then goes to the printer or the trip form. The same selection serves the search and the
 * output.
 */
#include "lists/trip_list_dialogue.h"

#include "app/app.h"
#include "lists/trip_list_screen.h"
#include "trips/trip_file.h"
#include "ui/prompts.h"
#include "ui/read_failure.h"
#include "util/cp437.h"

void drawOutputChoice(App& app) {
  app.screen.PrintAt(13, 20, cp437("( M ) Monitor  oder ( D ) Drucker"), app.colours.middleField);
}

bool printerChosen(const std::string& answer) { return !answer.empty() && (answer[0] == 'd' || answer[0] == 'D'); }

void awaitKeyAfterNothingFound(App& app) {
  // The trailing blanks run past column 54, so the text also wipes the output choice and its field
  // on this row.
  app.screen.PrintAt(13, 20, cp437("Bitte eine Taste drücken ...             "), app.colours.middleField);
  WarningTone(app.ui);
  WaitKey(app.ui);
}

TripSearch searchListedTrip(App& app, const std::string& tripFile, const TripListSelection& selection) {
  bool found = false;
  const std::error_code error = forEachTripRecord(tripFile, [&](int, std::string_view record) {
    // Returning false ends the reading, so the search stops at the first selected record.
    found = selection.lists(record);
    return !found;
  });
  if (error) {
    UnreadableFileMessage(app.ui, tripFile, error, app.colours.keyHelp);
    return TripSearch::unreadable;
  }
  return found ? TripSearch::found : TripSearch::nothingListed;
}

void showOrPrintTripList(App& app, const ListPeriod& period, const std::string& tripFile,
                         const TripListSelection& selection, bool toPrinter) {
  ClearKeyHelpRows(app.ui, app.colours.keyHelp);
  if (toPrinter) return PrintTripList(app, period, tripFile, selection);
  const TripFile file = readTripFile(tripFile);
  if (file.error) return UnreadableFileMessage(app.ui, tripFile, file.error, app.colours.keyHelp);
  ShowTripList(app, file, selection.lists);
}
