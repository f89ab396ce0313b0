#pragma once
// SONSTIGES → VERBESSERUNG and REKLAMATION: blank letters to the program's
// makers, printed with the program's identity and today's date, to be
// filled in by hand.
struct App;

void SuggestionForm(App& app);
void ComplaintForm(App& app);
