#pragma once
struct App;
// The title page: banner, the name in block letters, the version; waits for a key.
void StartScreen(App& app);
