#pragma once
// REISEN → REISE ÄNDERN: the trips of the working year are paged through on
// the trip form, and the one shown can be corrected on it and written back
// into its own record. Later trips are not touched.
struct App;

void TripChange(App& app);
