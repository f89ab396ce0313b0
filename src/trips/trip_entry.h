#pragma once
// REISEN → REISEN: one trip after the other is typed into the trip form,
// checked, shown with its allowance and, once confirmed, stored. ESC in any
// field leaves; the trip in progress is then not stored.
#include <string>

#include "trips/trip_record.h"

struct App;

void tripEntry(App& app);

// True, after the notice, when the allowance table of the master data has
// an empty item: trips cannot be entered or changed then.
bool missingAllowanceTable(App& app);

// REISE ÄNDERN's F5: a stored trip on the trip form with the checks of trip
// entry, from the stored values and without presets, the allowance not
// calculated but a field of its own after the additional texts. The cost
// lines' third items hold rate texts before and after, as the record keeps
// them. Ends with the question, where ENTER counts as yes; false on ESC,
// the items then as they were.
bool changeStoredTrip(App& app, TripItems& items, std::string& allowance);
