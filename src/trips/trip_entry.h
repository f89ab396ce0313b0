#pragma once
// REISEN → REISEN: one trip after the other is typed into the trip form,
// checked, shown with its allowance and, once confirmed, stored. ESC in any
// field leaves; the trip in progress is then not stored.
struct App;

void TripEntry(App& app);
