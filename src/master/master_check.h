#pragma once
// The completeness check that trip entry and trip change run first.
#include "ui/console.h"

struct App;
struct MasterData;

// True when the master data carry everything a trip needs. Fills an empty
// warning-tone item with "E" on the way.
bool masterDataComplete(MasterData& master);

// Until the master data are complete: the notice, then the entry screen.
// 27 when the user gave up with ESC at the notice, otherwise 0.
int checkMasterData(App& app);

// The notice for missing or incomplete master data; returns the code of the
// key pressed (27 for ESC) and leaves the screen cleared.
int MasterDataMissingNotice(Console& ui, int colour);
