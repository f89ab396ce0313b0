#pragma once
// SONSTIGES → PROGRAMM-INFO and UPDATE: two framed pages of fixed text,
// closed by any key.
struct App;

void ProgramInfoPage(App& app);
void UpdatePage(App& app);
