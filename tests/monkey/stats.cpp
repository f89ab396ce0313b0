/*
 * Writes the figures of one batch to standard output as a block of text, a headline of totals
 * followed by indented lines for each area of the program. It only reads the counters it is given
 * and derives nothing from them, so a figure in brackets is a counter of its own. The tables are
 * walked by enum value, which is the shared index of a name in screens.h and its counter in Stats.
 */
#include "monkey/stats.h"

#include <iostream>
#include <sstream>

namespace monkey {

void printStats(int batch, const Stats& s, double seconds) {
  // The stream keeps its default six significant digits, so 1234.567 seconds print as 1234.57.
  std::ostringstream out;
  out << "monkey batch " << batch << ": " << s.runs << " runs, " << s.keys << " keys, " << seconds << " s, " << s.starts
      << " program starts (" << s.fatalStarts << " stopped by a file that could not be read), " << s.programEnds
      << " program ends, " << s.restChecks << " checks at rest, " << s.faultsInjected
      << " faults planned\n  screens entered:";
  // Entry 0 is Screen::none and is skipped. A screen added to the enum needs its name at the same
  // place in ScreenNames, or the names shift and the last one is a null pointer.
  for (int i = 1; i < ScreenCount; ++i) out << ' ' << ScreenNames[i] << '=' << s.entered[static_cast<size_t>(i)];
  out << "\n  keys by screen:";
  for (int i = 1; i < ScreenCount; ++i) out << ' ' << ScreenNames[i] << '=' << s.keysIn[static_cast<size_t>(i)];
  out << "\n  trips: " << s.tripFills << " fill-ins begun, " << s.tripsStored << " stored, " << s.odometersPastSixDigits
      << " trips past a six-digit odometer, " << s.masterBehindTrips << " times STAMM4.DAT behind, " << s.caughtUpStarts
      << " starts that caught up with the trips, " << s.secondStartsRefused
      << " second programs on the folder kept out";
  out << "\n  trip changes: " << s.changesBegun << " begun, " << s.changesToSave << " told to save, " << s.tripsChanged
      << " records changed (" << s.lastTripsChanged << " times the last trip), " << s.tripsShownChecked
      << " trips shown checked, " << s.noTripsNotices << " times no trips";
  out << "\n  monthly report: " << s.monthDialogues << " dialogues, " << s.monthNotices << " notices 17, "
      << s.monthsWithoutTrips << " months without trips, " << s.monthViews << " views (" << s.viewTripsChecked
      << " trips shown checked), " << s.printsChosen << " printouts chosen, " << s.printerWaits
      << " printer waits (printer off " << s.printerOffs << " times, DRUCK blocked " << s.printFolderBlocks
      << " times), " << s.newSheets << " new sheets asked for (" << s.sheetsGivenUp << " given up)";
  out << "\n  print jobs: " << s.jobsKept << " kept, " << s.jobPages << " sheets (" << s.sheetsOverrun
      << " longer than the sheet length, their lines leaving no room to fill), " << s.jobBytes << " bytes, "
      << s.continuousJobs << " on continuous paper (" << s.continuousJobsCounted << " counted in whole sheets, "
      << s.jobsWithLineEndCodes << " with line ends among the codes), " << s.jobSaveFailures << " saves failed ("
      << s.jobsGivenUp << " jobs given up), " << s.printerFailuresTold << " printer failures told, " << s.printerStalls
      << " printer stalls waited for, " << s.jobPdfs << " PDFs beside them";
  out << "\n  jobs kept by list:";
  for (int k = 1; k < ListKindCount; ++k) out << ' ' << ListKindNames[k] << '=' << s.jobsByList[static_cast<size_t>(k)];
  out << "; trip-list sheets of exactly the sheet length " << s.sheetsExact << ", TAGESLISTE notices 28 "
      << s.rangeNotices << ", PRIVAT-KM prompts " << s.kmPrompts << " (" << s.kmPrintsChosen << " km lists asked for)";
  out << "\n  moments:";
  // Moment has no "none" value, so this loop starts at 0.
  for (int i = 0; i < MomentCount; ++i) out << ' ' << MomentNames[i] << '=' << s.moments[static_cast<size_t>(i)];
  out << "\n  J/N questions by screen:";
  // Screens without a question are left out here, while the lists above print their zeros too.
  for (int i = 1; i < ScreenCount; ++i)
    if (s.questions[static_cast<size_t>(i)]) out << ' ' << ScreenNames[i] << '=' << s.questions[static_cast<size_t>(i)];
  out << "\n  menu items chosen:";
  // Menus with fewer than six items are padded with null names, which must not reach the stream.
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < 6; ++i)
      if (MenuItemNames[t][i]) out << ' ' << MenuItemNames[t][i] << '=' << s.chosen[t][i];
  out << "\n  files changed:";
  // The map gives the files in name order, and only those that have an entry.
  for (const auto& [name, n] : s.fileChanges) out << ' ' << name << '=' << n;
  // endl flushes, so the block is out even if the process aborts later.
  std::cout << out.str() << std::endl;
}

}  // namespace monkey
