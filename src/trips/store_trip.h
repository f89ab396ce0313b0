#pragma once
// Storing a confirmed trip: the record goes into the trip file of the working
// year, then the running state of the master data moves on and STAMM4.DAT is
// rewritten. The record is on the disk before STAMM4.DAT changes, so a crash
// in between leaves a trip with the old counters, never counters without
// their trip; the next start carries them forward (catch_up.h).
#include <system_error>

#include "master/master_data.h"
#include "trips/trip_record.h"

// Appends the trip as the next record of REIS<year>.DAT (created when
// missing), flushed to the disk, and stores it only once: a file whose last
// record is already this trip (an earlier try whose write reported an error
// after the record had reached the file) is left as it is, and a write that
// reports an error although the file now ends with the trip has stored it.
// Both are success. A working year that names no file, a file that cannot
// be read, created or written: the error, and the file as it was (as far as
// the disk let the failed write be taken back).
std::error_code appendTrip(const MasterData& master, const TripItems& items, float allowance);

// After the trip is stored: its business km and the private km driven since
// the previous trip go onto the counters (the private km only with km
// accounting on), its return date and time become the last ones, and the
// form is emptied for the next trip.
void advanceAfterTrip(MasterData& master, int kmAccountingOff, TripItems& items, float& allowance);

// appendTrip, and only once the trip is stored advanceAfterTrip and the
// rewrite of STAMM4.DAT, whose error is returned. Should STAMM4.DAT fail,
// the trip is stored and the master data in memory are moved on: saving them
// again completes the store; storing the trip again would find it in the
// file, but count its km a second time.
// The trip entry screen calls the two steps itself, with its prompts for a
// failed save around each, and saves the master data as here.
std::error_code storeTrip(MasterData& master, int kmAccountingOff, TripItems& items, float& allowance);

// After the last stored trip was changed: the counters take out what the
// stored trip put on them and take the changed trip instead, so that they
// count it once; with km accounting on, takeoverKm + businessKmCurrent +
// privateKmCurrent is then the changed kmEnd. Its return becomes the last.
void advanceAfterChangedLastTrip(MasterData& master, int kmAccountingOff, const TripRecord& stored,
                                 const TripItems& changed);
