#pragma once
// What the runs of a batch did, told at its end and held against what the
// full number of keys must reach.
#include <array>
#include <map>
#include <string>

#include "monkey/screens.h"

namespace monkey {

// Figures of all runs of a batch.
struct Stats {
  long keys = 0, runs = 0, starts = 0, fatalStarts = 0, programEnds = 0, restChecks = 0, faultsInjected = 0;
  std::array<long, ScreenCount> entered{};
  std::array<long, ScreenCount> keysIn{};  // random and burst keys typed, by screen
  long tripsStored = 0, tripFills = 0, odometersPastSixDigits = 0;
  long masterBehindTrips = 0;    // fault runs: STAMM4.DAT without the last trip stored
  long caughtUpStarts = 0;       // starts that booked trips the master data lacked
  long secondStartsRefused = 0;  // a second program on the folder, kept out while one ran
  // REISE ÄNDERN: changes begun with F5, warnings answered with a key that
  // saves, records found changed at rest (of them the last trip, the master
  // data moved with it), trips shown while browsing checked against the file,
  // notices that the working year has no trips.
  long changesBegun = 0, changesToSave = 0, tripsChanged = 0, lastTripsChanged = 0, tripsShownChecked = 0,
       noTripsNotices = 0;
  // MONATLICH: dialogues shown, months told to have no trip, notices 17;
  // views of a month's trips and the trips they showed, checked against
  // the file; printouts chosen, printer waits, new sheets asked for (given
  // up at), jobs kept with their sheets (those longer than the sheet
  // length) and bytes, jobs on continuous paper (of them those counted in
  // whole sheets), jobs whose codes hold line ends (their lines not
  // counted), job saves that failed (given up), printer failures told,
  // times the printer was switched off or DRUCK blocked.
  long monthDialogues = 0, monthsWithoutTrips = 0, monthNotices = 0, monthViews = 0, viewTripsChecked = 0,
       printsChosen = 0, printerWaits = 0, newSheets = 0, sheetsGivenUp = 0, jobsKept = 0, jobPages = 0, jobBytes = 0,
       continuousJobsCounted = 0, jobsWithLineEndCodes = 0, jobSaveFailures = 0, jobsGivenUp = 0,
       printerFailuresTold = 0, printerStalls = 0, printerOffs = 0, printFolderBlocks = 0, sheetsOverrun = 0,
       continuousJobs = 0, jobPdfs = 0;
  // The other lists: print jobs kept by the list that made them; TAGESLISTE's
  // notices 28; PRIVAT-KM's prompts to print and the km lists asked for;
  // trip-list sheets held to exactly the sheet length.
  std::array<long, ListKindCount> jobsByList{};
  long rangeNotices = 0, kmPrompts = 0, kmPrintsChosen = 0, sheetsExact = 0;
  std::array<long, MomentCount> moments{};
  std::array<long, ScreenCount> questions{};  // J/N questions asked, by screen
  long chosen[4][6] = {};
  std::map<std::string, long> fileChanges;
};

void printStats(int batch, const Stats& s, double seconds);

}  // namespace monkey
