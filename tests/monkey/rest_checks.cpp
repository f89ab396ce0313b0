// What must hold whenever the program is back at rest, and after the run.
#include <gtest/gtest.h>

#include "master/master_file.h"
#include "master/master_load.h"
#include "master/text_tables_load.h"
#include "monkey/run.h"
#include "platform/files.h"
#include "print/printer_settings_load.h"
#include "ui/colour_load.h"
#include "util/textnum.h"

namespace monkey {

// Fault runs: what the program holds whenever it changes. With several saves
// of STAMM4.DAT between two checks at rest (one for each trip stored, one
// for each time the master data entry ends on the way to the trip form),
// a failed later save leaves the file with what an earlier one wrote.
void Run::noteMasterHeld() {
  if (!app_ || (masterLastSeen_ && sameMasterData(*masterLastSeen_, app_->master))) return;
  masterLastSeen_ = app_->master;
  masterHeld_.insert(masterText(app_->master));
}

// At the start screen or the main menu, when no screen is running.
void Run::checkAtRest(bool exact, bool cameBack) {
  ++stats_.restChecks;
  const fs::path& dir = folder_.dir();
  if (auto left = leftovers(dir); !left.empty()) return fail("left in the folder: " + left.front());
  checkPrintJobs(cameBack);
  if (failed_) return;
  stampAtRest_ = stampOf(machine_->clock);
  const FileSet now = filesIn(dir);
  std::vector<std::string> tripFilesGrown;
  for (const auto& [name, bytes] : now) {
    const std::optional<std::string>& before = snapshot_.count(name) ? snapshot_.at(name) : std::nullopt;
    if (bytes != before) ++stats_.fileChanges[name];
    if (bytes) {
      if (std::string problem = shapeProblem(name, *bytes); !problem.empty())
        return fail(name + " is not as the program writes it: " + problem + "\n" + printable(bytes));
    }
    if (isVehicleHistory(name)) {
      // Records are only ever added; those there stay as they are.
      if (before && (!bytes || bytes->compare(0, before->size(), *before) != 0))
        return fail(name + " lost or changed records it had:\nbefore: " + printable(before) +
                    "\nnow:    " + printable(bytes));
      continue;
    }
    if (isTripFile(name)) {
      // Records are only ever added, and those there stay as they are but
      // for the ones REISE ÄNDERN was told to save; it adds none.
      if (before && (!bytes || bytes->size() < before->size()))
        return fail(name + " lost records it had:\nbefore: " + printable(before) + "\nnow:    " + printable(bytes));
      const bool changing = visit_.browsed && visit_.file == name;
      for (size_t at = 0; before && at < before->size(); at += TripRecord::Size) {
        if (bytes->compare(at, TripRecord::Size, *before, at, TripRecord::Size) == 0) continue;
        const int n = static_cast<int>(at / TripRecord::Size) + 1;
        if (!changing || !visit_.toSave.count(n))
          return fail(name + " changed its record " + std::to_string(n) +
                      ", which no change was saved to:\nbefore: " + printable(before->substr(at, TripRecord::Size)) +
                      "\nnow:    " + printable(bytes->substr(at, TripRecord::Size)));
        ++stats_.tripsChanged;
      }
      if (bytes && bytes->size() > (before ? before->size() : 0)) {
        if (changeScreenRan_)
          return fail(name + " grew from " + std::to_string(before ? before->size() : 0) + " to " +
                      std::to_string(bytes->size()) + " bytes while trips were changed");
        stats_.tripsStored += static_cast<long>((bytes->size() - (before ? before->size() : 0)) / TripRecord::Size);
        tripFilesGrown.push_back(name);
      }
      continue;
    }
    if (exact) {
      const std::string& held = bytes ? *bytes : missingFileText(name);
      if (!holdsWhatTheProgramHolds(name, held, *app_))
        return fail(name +
                    (bytes ? " differs from what the program holds" : " is missing, but the program holds data") +
                    ":\nfile:    " + printable(bytes) + "\nprogram: " + printable(textFor(name, *app_)));
    } else if (bytes != before && !(bytes && holdsWhatTheProgramHolds(name, *bytes, *app_)) &&
               !(bytes && name == MasterDataFile && masterHeld_.count(*bytes))) {
      return fail(name + " holds neither what it held nor what the program holds" +
                  (name == MasterDataFile ? " or held since" : "") + ":\nbefore:  " + printable(before) +
                  "\nnow:     " + printable(bytes) + "\nprogram: " + printable(textFor(name, *app_)));
    }
  }
  for (const auto& [name, bytes] : snapshot_)
    if (bytes && !now.count(name)) return fail(name + " has gone");
  // The trips of one visit of the trip form go into the file of one working year.
  if (tripFilesGrown.size() > 1) return fail(tripFilesGrown[0] + " and " + tripFilesGrown[1] + " both grew");
  if (!tripFilesGrown.empty()) {
    const std::string& name = tripFilesGrown.front();
    checkTripsAgainstMaster(name, snapshot_.count(name) && snapshot_.at(name) ? *snapshot_.at(name) : std::string(),
                            *now.at(name));
    if (failed_) return;
  }
  if (visit_.browsed) {
    auto bytesIn = [&](const FileSet& files) {
      const auto it = files.find(visit_.file);
      return it != files.end() && it->second ? *it->second : std::string();
    };
    checkChangeAgainstMaster(bytesIn(snapshot_), bytesIn(now));
    if (failed_) return;
  }
  snapshot_ = now;
  masterHeld_.clear();
  masterLastSeen_.reset();
  visit_ = ChangeVisit{};
  changeScreenRan_ = false;
  month_ = MonthVisit{};
  dialoguePlan_.clear();
  if (!kind_.faults && firstRestOfSession_ && previousSessionHeld_) {
    // A new start holds what the program held when it ended.
    std::string held;
    for (const std::string& name : DataFiles) held += textFor(name, *app_);
    if (held != *previousSessionHeld_) fail("after a new start the program holds other data than before");
  }
}

// Trips stored since the last check at rest: the records the trip file has
// grown by. The trip entry writes a record and, only once it is on the disk,
// moves the master data in memory on (the trip's km onto the counters, its
// return as the last one) with no key in between, then saves STAMM4.DAT.
// So the program's master data always name the last record's return and,
// with km accounting, stand at its km at the end. Without faults every save
// succeeds and STAMM4.DAT says the same. With faults the save after a trip
// may fail and be given up: the record is then ahead of STAMM4.DAT until a
// later save succeeds (the next trip's, the program end's). STAMM4.DAT then
// names the return of an earlier trip of these, and holds that trip's km:
// the business km of the trips after it are all it lacks; or it names none
// of them and holds what it held before (checked with the other files).
void Run::checkTripsAgainstMaster(const std::string& tripFile, const std::string& before, const std::string& now) {
  std::vector<TripRecord> added;
  for (size_t at = before.size(); at + TripRecord::Size <= now.size(); at += TripRecord::Size)
    added.push_back(tripRecordOf(std::string_view(now).substr(at, TripRecord::Size)));
  const bool km = app_->kmAccountingOff == 0;
  auto kmText = [](float v) { return numberText(v); };
  const TripRecord& last = added.back();
  std::string counted = std::to_string(added.size()) + " trip(s) stored in " + tripFile + " (km start, end, driven:";
  for (const TripRecord& r : added) counted += " " + trim(r.kmStart) + "/" + trim(r.kmEnd) + "/" + trim(r.kmDriven);
  counted += ")";
  const MasterData& held = app_->master;
  if (namedReturn(held) != returnOf(last))
    return fail(counted + ", the last returning " + returnOf(last) + ", but the program's last return is " +
                namedReturn(held));
  // The form refuses a km end past 999999, which the 6-character record
  // field could not hold, so the counters and the last record always agree;
  // an odometer past it after a stored trip is counted and fails below.
  auto odometerCounted = [&](const MasterData& m) {
    const float odometer = odometerOf(m);
    if (odometer > 999999) ++stats_.odometersPastSixDigits;
    return odometer;
  };
  if (km && odometerCounted(held) != kmOf(trim(last.kmEnd)))
    return fail(counted + ", the last ending at km " + trim(last.kmEnd) +
                ", but the program's takeover + business + private km are " + kmText(odometerOf(held)));
  const std::optional<std::string> bytes = bytesOf(folder_.dir() / MasterDataFile);
  if (!bytes) {
    if (!kind_.faults) fail(counted + ", but there is no " + MasterDataFile);
    return;
  }
  const MasterData stored = masterDataFromFile(*bytes, MasterDataFile);
  std::optional<size_t> named;
  for (size_t i = 0; i < added.size(); ++i)
    if (namedReturn(stored) == returnOf(added[i])) named = i;
  if (!kind_.faults && named != added.size() - 1)
    return fail(counted + ", the last returning " + returnOf(last) + ", but " + MasterDataFile + " names " +
                namedReturn(stored));
  if (named != added.size() - 1) ++stats_.masterBehindTrips;
  if (!named) return;
  float business = stored.km.businessKmCurrent;
  for (size_t i = *named + 1; i < added.size(); ++i) business += kmOf(trim(added[i].kmDriven));
  if (business != held.km.businessKmCurrent)
    return fail(counted + "; " + MasterDataFile + " names trip " + std::to_string(*named + 1) +
                " of them, with business km " + kmText(stored.km.businessKmCurrent) +
                ", which with the km driven after it do not make the program's " + kmText(held.km.businessKmCurrent));
  if (km && odometerCounted(stored) != kmOf(trim(added[*named].kmEnd)))
    return fail(counted + "; " + MasterDataFile + " names trip " + std::to_string(*named + 1) +
                " of them, ending at km " + trim(added[*named].kmEnd) +
                ", but its takeover + business + private km are " + kmText(odometerOf(stored)));
}

// Trips changed since the last check at rest (before and now: the trip file
// then and now). A change of the last trip moves the master data on as if
// it had been stored so: the counters count it once, as changed (its km
// driven instead of those of the trip as stored among the business km, and
// with km accounting takeover + business + private at its km end), and its
// return is the last. A change of any other trip leaves the master data and
// STAMM4.DAT as they were when browsing began. Without faults STAMM4.DAT is
// then checked to hold what the program holds; with faults it may hold what
// it held before or since (checked with the other files).
void Run::checkChangeAgainstMaster(const std::string& before, const std::string& now) {
  const ChangeVisit& v = visit_;
  auto lastIn = [&](const std::string& bytes) {
    const size_t at = static_cast<size_t>(v.count - 1) * TripRecord::Size;
    return at < bytes.size() ? bytes.substr(at, TripRecord::Size) : std::string();
  };
  const MasterData& held = app_->master;
  const MasterData& began = v.masterAtBrowse;
  const std::string saved = std::to_string(v.toSave.size()) + " change(s) of " + v.file + " saved";
  if (!v.toSave.count(v.count)) {
    if (!sameMasterData(held, began))
      return fail(saved + ", none of the last trip, but the program's master data moved:\nbefore: " +
                  printable(masterText(began)) + "\nnow:    " + printable(masterText(held)));
    const std::optional<std::string> file = bytesOf(folder_.dir() / MasterDataFile);
    if (file != v.masterFileAtBrowse)
      return fail(saved + ", none of the last trip, but " + MasterDataFile +
                  " changed:\nbefore: " + printable(v.masterFileAtBrowse) + "\nnow:    " + printable(file));
    return;
  }
  const std::string was = lastIn(before), is = lastIn(now);
  const TripRecord stored = tripRecordOf(was), changed = tripRecordOf(is);
  const float business = began.km.businessKmCurrent - kmOf(trim(stored.kmDriven)) + kmOf(trim(changed.kmDriven));
  const bool km = app_->kmAccountingOff == 0;
  std::string problem;
  if (held.item != began.item || held.km.businessKmEarlier != began.km.businessKmEarlier ||
      held.km.privateKmEarlier != began.km.privateKmEarlier)
    problem = "its items or the km of earlier vehicles changed";
  else if (namedReturn(held) != returnOf(changed))
    problem = "its last return is " + namedReturn(held);
  else if (held.km.businessKmCurrent != business)
    problem = "its business km are " + numberText(held.km.businessKmCurrent) + ", not " +
              numberText(began.km.businessKmCurrent) + " - " + trim(stored.kmDriven) + " + " + trim(changed.kmDriven);
  else if (km && odometerOf(held) != kmOf(trim(changed.kmEnd)))
    problem = "its takeover + business + private km are " + numberText(odometerOf(held));
  else if (!km && held.km.privateKmCurrent != began.km.privateKmCurrent)
    problem = "its private km moved without km accounting";
  if (problem.empty()) {
    if (was != is) ++stats_.lastTripsChanged;
    return;
  }
  // With faults the changed trip's save may have failed: then neither moved.
  if (kind_.faults && was == is && sameMasterData(held, began)) return;
  fail(saved + ", the last one's (km start, end, driven " + trim(stored.kmStart) + "/" + trim(stored.kmEnd) + "/" +
       trim(stored.kmDriven) + " before, " + trim(changed.kmStart) + "/" + trim(changed.kmEnd) + "/" +
       trim(changed.kmDriven) + " now, returning " + returnOf(changed) + "), but the program's master data do not " +
       "follow it: " + problem);
}

// After the run: the files load at a new start, and a fault-free program
// end saves the master data the program holds.
void Run::finalChecks() {
  platform::clearDiskFaults();
  platform::HeadlessMachine fresh;
  App loaded{fresh};
  try {
    EXPECT_EQ(loadColours(loaded.ui, loaded.colours), Status::done) << where();
    EXPECT_EQ(loadTextTables(loaded.ui, loaded.colours.keyHelp, loaded.texts), Status::done) << where();
    EXPECT_EQ(loadMasterData(loaded.ui, loaded.colours.keyHelp, loaded.master, loaded.kmAccountingOff), Status::done)
        << where();
    EXPECT_EQ(loadPrinterSettings(loaded.ui, loaded.colours.keyHelp, loaded.printer), Status::done) << where();
  } catch (const std::exception& e) {
    return fail(std::string("the files do not load at a new start: ") + e.what());
  }
  for (const std::string& name : DataFiles) {
    const auto bytes = bytesOf(folder_.dir() / name);
    if (bytes && *bytes != textFor(name, loaded)) return fail(name + " loads other data than it holds");
  }
  // The program that ran, if it still runs; else a new start of it.
  App& app = programRunning_ ? *app_ : loaded;
  platform::HeadlessMachine& machine = &app == &loaded ? fresh : *machine_;
  machine.writeFailures = 0;
  machine.readableOverride.reset();
  machine.writableOverride.reset();
  machine.script.clear();
  machine.script.emplace_back(std::string("J"));
  const std::string expected = masterText(app.master);
  std::optional<Ending> ending;
  try {
    ending = ProgramEnd(app);
  } catch (const platform::ScriptExhausted&) {
    return fail("the last program end wanted more keys than J");
  }
  if (!ending) return fail("J did not end the program");
  if (!ending->notSaved.empty()) return fail("the last program end did not save: " + ending->notSaved);
  const auto stored = bytesOf(folder_.dir() / "STAMM4.DAT");
  if (stored != expected)
    return fail("the last program end wrote other master data than the program holds:\nfile:    " + printable(stored) +
                "\nprogram: " + printable(expected));
  if (auto left = leftovers(folder_.dir()); !left.empty()) return fail("left in the folder: " + left.front());
}

}  // namespace monkey
