#pragma once
// What happens once the user has confirmed the master data entry: the
// change of car, the change of year, the vehicle history and the save.
#include "master/master_data.h"
#include "master/vehicle_history.h"

struct App;

// The counters, the last return date and time and the vehicle history at
// the end of a car period, and the working copy taken over, by the four
// cases of car changed / new year. Nothing happens when neither.
VehicleAppend endCarPeriod(MasterData& master, MasterData::Items& work, bool carChanged, bool newYear,
                           int kmAccountingOff);

// The whole acceptance, from the change-of-car question to the save.
void AcceptMasterData(App& app, MasterData::Items& work);
