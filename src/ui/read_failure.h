#pragma once
// A data file met while the program runs that is there but cannot be read
// (no right to read it, an I/O error, a folder under its name). The screen
// that meets it tells the file and the reason and goes back to the menu: it
// neither passes the file for an empty one nor writes anything over it, and
// the program goes on.
#include <string>
#include <system_error>

#include "ui/console.h"

// Rows 22-24 inside the key-help frame: "Die Datei X kann nicht gelesen
// werden:", the system's reason and the request for a key; the tone, and
// the key.
void UnreadableFileMessage(Console& ui, const std::string& file, std::error_code reason, int colour);
