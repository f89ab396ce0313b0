#pragma once
// Reading TEXT.DAT and TEXT1.DAT at start-up, with the drive prompt.
#include "master/text_tables.h"
#include "ui/console.h"

// gaveUp when the user gave up at the drive prompt.
Status loadTextTables(Console& ui, int promptColour, TextTables& texts);
