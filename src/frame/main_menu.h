#pragma once
#include "ui/console.h"

struct App;
// The two-row main menu: done when an item was chosen (app.menu holds it), gaveUp on ESC.
Status MainMenu(App& app);
