#pragma once
struct App;
// "Möchten Sie wirklich das Programm beenden (J/N)": true when the user
// answered J and STAMM4.DAT was written; false (N) returns to the menu.
bool ProgramEnd(App& app);
