#pragma once
// What the dialogues of the two trip lists share: the choice between screen
// and printer, the message for a period without trips, the search for one,
// and the list shown or printed.
#include <string>
#include <string_view>

#include "lists/trip_list_print.h"
#include "lists/trip_report.h"
#include "ui/form.h"

struct App;

// "( M ) Monitor  oder ( D ) Drucker" on row 13, and its field.
constexpr FormField OutputChoiceField = {13, 54, 1, FieldType::output};
void drawOutputChoice(App& app);
// "d" or "D" in the field: the printer.
bool printerChosen(const std::string& answer);

// Under the message of a period without trips: the request for a key, the
// tone, and the key.
void awaitKeyAfterNothingFound(App& app);

// Whether the trip file holds a trip the list selects. A file that is there
// but cannot be read must not pass for one without trips: it is told with its
// reason, and the list goes back to the menu.
enum class TripSearch { nothingListed, found, unreadable };
TripSearch searchListedTrip(App& app, const std::string& tripFile, const TripListSelection& selection);

// The selected trips of the file on the trip form, or printed. A file that
// cannot be read is told, and nothing is shown.
void showOrPrintTripList(App& app, const ListPeriod& period, const std::string& tripFile,
                         const TripListSelection& selection, bool toPrinter);
