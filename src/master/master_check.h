#pragma once
// The completeness check that trip entry and trip change run first.
#include "ui/console.h"

struct App;
struct MasterData;

// True when the master data carry everything a trip needs. Fills an empty
// warning-tone item with "E" on the way.
bool masterDataComplete(MasterData& master);

// Until the master data are complete: the notice, then the entry screen.
// gaveUp when the user gave up with ESC at the notice.
Status checkMasterData(App& app);

// The notice for missing or incomplete master data; waits for a key (gaveUp
// for ESC) and leaves the screen cleared.
Status MasterDataMissingNotice(Console& ui, int colour);
