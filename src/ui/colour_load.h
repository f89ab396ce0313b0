#pragma once
// Reading FARBE.DAT at start-up, with the drive prompt.
#include "ui/colours.h"
#include "ui/console.h"

// The drive prompt comes in colour 10, since no colours are known yet. A
// missing file gives the defaults; gaveUp when the user gave up at the prompt.
Status loadColours(Console& ui, ColourScheme& colours);
