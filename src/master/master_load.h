#pragma once
// Reading the master data at start-up, with the drive prompt.
#include "master/master_data.h"
#include "ui/console.h"

// STAMM4.DAT, or else the first of STAMM.DAT .. STAMM3.DAT found, converted
// straight to STAMM4.DAT and deleted. gaveUp when the user gave up at the
// drive prompt.
Status loadMasterData(Console& ui, int promptColour, MasterData& master, int& kmAccountingOff);
