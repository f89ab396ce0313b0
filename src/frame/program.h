#pragma once
#include <optional>

#include "frame/program_end.h"

struct App;
// Start-up, the start screen and the main menu loop. Returns when the user
// ended the program or gave up at a start-up drive prompt.
Ending runProgram(App& app);
// Starts the screen of the chosen menu item; the ending when the program is to end.
std::optional<Ending> startMenuItem(App& app, int title, int item);
