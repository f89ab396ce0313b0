#pragma once
struct App;
// The two-row main menu. 0: an item was chosen (app.menu holds it); 27: ESC.
int MainMenu(App& app);
