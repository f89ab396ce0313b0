#pragma once
struct App;
// Start-up, the start screen and the main menu loop. Returns when the user
// ended the program (0) or gave up at a start-up drive prompt (27).
int runProgram(App& app);
// Starts the screen of the chosen menu item; true when the program is to end.
bool startMenuItem(App& app, int title, int item);
