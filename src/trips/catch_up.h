#pragma once
// Master data that missed the last stored trips catch up with the trip file.
// A trip's record is on the disk before STAMM4.DAT is rewritten: a program
// killed in between, or a master data save given up and the program ended
// without saving, leaves the counters and the last return one trip or more
// behind the file. Left so, the next trip would be preset to an old date and
// km start, and its km would be booked to the wrong counter.
#include <string>
#include <system_error>

#include "master/master_data.h"

struct App;

struct CaughtUp {
  int trips = 0;              // carried forward; 0 when nothing was behind
  std::string lastDeparture;  // the departure date of the last of them
  std::error_code error;      // a trip file that cannot be read: nothing carried
};

// The trips at the end of REIS<working year>.DAT that depart after the last
// return (a later date, or its day and a later time) go onto the counters
// and become the last return, in file order, as storing them would have
// done. With km accounting on, a trip whose km start lies below the
// odometer reading cannot have been typed after these master data: it and
// everything before it count as counted. Only the end of the file is read.
[[nodiscard]] CaughtUp catchUpWithTripFile(MasterData& master, int kmAccountingOff);

// catchUpWithTripFile, and when trips were carried forward, STAMM4.DAT is
// saved (with the prompts of a save) and one line on rows 22-24 says what
// was booked, until a key is pressed. True then; the caller redraws those
// rows.
bool CatchUpMasterData(App& app);
