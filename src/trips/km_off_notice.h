#pragma once
// The window that tells the user that a function needs km accounting, which
// the master data have switched off.
#include "ui/console.h"

// Drawn over what the screen shows, in the colour given; gone again after
// any key.
void kmOffNotice(Console& ui, int colour);
