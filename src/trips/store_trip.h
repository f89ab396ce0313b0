#pragma once
// Storing a confirmed trip: the record goes into the trip file of the working
// year, then the running state of the master data moves on and STAMM4.DAT is
// rewritten. The record is on the disk before STAMM4.DAT changes, so a crash
// in between leaves a trip with the old counters, never counters without
// their trip; the next start carries them forward (catch_up.h).
#include <functional>
#include <string>
#include <system_error>

#include "master/master_data.h"
#include "trips/trip_file.h"
#include "trips/trip_record.h"

// One file that storing writes: the trip file or STAMM4.DAT. The screens run
// each step with the prompts of a failed save around it; the error is the
// last one when the user gave up there.
using StoreStep =
    std::function<std::error_code(const std::string& file, const std::function<std::error_code()>& write)>;
// A step as a program without a screen runs it: written once.
[[nodiscard]] std::error_code writeOnce(const std::string& file, const std::function<std::error_code()>& write);

// A stored trip that was changed on the form and goes back into its own
// record; only a change of the file's last trip moves the master data.
struct ChangedTrip {
  TripFile& file;
  int record;
  const TripRecord& stored;
  bool last;  // the file's last record
};

struct [[nodiscard]] StoreOutcome {
  std::error_code trip;    // the trip file: nothing else changed then
  std::error_code master;  // STAMM4.DAT, with the trip stored
  bool tripStored() const { return !trip; }
  [[nodiscard]] std::error_code error() const { return trip ? trip : master; }
};

// Appends the trip as the next record of REIS<year>.DAT (created when
// missing), flushed to the disk, and stores it only once: a file whose last
// record is already this trip (an earlier try whose write reported an error
// after the record had reached the file) is left as it is, and a write that
// reports an error although the file now ends with the trip has stored it.
// Both are success. A working year that names no file, a file that cannot
// be read, created or written: the error, and the file as it was (as far as
// the disk let the failed write be taken back).
[[nodiscard]] std::error_code appendTrip(const MasterData& master, const TripRecord& record);

// After the trip is stored: its business km and the private km driven since
// the previous trip go onto the counters (the private km only with km
// accounting on), its return date and time become the last ones, and the
// form is emptied for the next trip.
void advanceAfterTrip(MasterData& master, int kmAccountingOff, TripItems& items, float& allowance);

// After the last stored trip was changed: the counters take out what the
// stored trip put on them and take the changed trip instead, so that they
// count it once; with km accounting on, takeoverKm + businessKmCurrent +
// privateKmCurrent is then the changed kmEnd. Its return becomes the last.
void advanceAfterChangedLastTrip(MasterData& master, int kmAccountingOff, const TripRecord& stored,
                                 const TripItems& changed);

// The one way both trip screens store a trip. A new trip (its cost lines
// holding codes) is appended; a changed one (holding the rates to store, an
// empty one stored as no rate) goes over its record. Only once it is in the
// file do the master data move on and is STAMM4.DAT rewritten, and the form
// emptied. Should STAMM4.DAT fail, the trip is stored and the master data in
// memory are moved on: saving them again completes the store; storing the
// trip again would find it in the file, but count its km a second time.
[[nodiscard]] StoreOutcome storeTrip(MasterData& master, int kmAccountingOff, TripItems& items, float& allowance,
                                     const StoreStep& step = writeOnce, const ChangedTrip* changed = nullptr);
