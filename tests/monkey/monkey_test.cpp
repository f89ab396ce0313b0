// The whole program under random keys. Each run starts the program in a
// folder of its own, empty or holding a complete set of data files and
// half a year of trips, and types keys drawn from a pool weighted towards
// what moves through the menus and forms; on the trip form it now and then
// fills a trip in as a person would and confirms it, so that trips get
// stored. In REISE ÄNDERN it pages through the stored trips and now and
// then changes the one shown and saves it. In LISTEN → MONATLICH it asks
// mostly for a month that has trips, and looks at them on the screen or
// prints them; the printer is now and then switched off, and some runs
// print to an LPT1 file or to an LPT1 that fails.
// Half of the runs also take the drive away now and then, make single
// steps of the file operations fail and block the print jobs' folder DRUCK.
//
// What must hold:
//  - whenever the program is back at the start screen or the main menu (no
//    screen is running), every data file is whole and as the program writes
//    it, no temporary file is left, and a vehicle history or trip file only
//    ever grows, by whole records, the records it had staying as they were;
//    only REISE ÄNDERN may rewrite trip records, and then only those it was
//    told to save, never adding one;
//  - trips stored since the last such point: the program's master data and,
//    without faults, STAMM4.DAT name the last one's return and odometer (with
//    faults STAMM4.DAT may stay behind, see checkTripsAgainstMaster);
//  - trips changed: browsing shows the record the keys lead to, a saved
//    change holds what the form showed, and the master data move as the
//    last trip changed and not at all for another (checkChangeAgainstMaster);
//  - MONATLICH: notice 17 only for a month outside 1..12, "kein Eintrag"
//    only for a month without trips, the view shows the month's records
//    one by one as the file holds them (followMonthly);
//  - print jobs (checkPrintJobs): DRUCK holds whole jobs only, each as the
//    printer got it, named after its first print start, never changed
//    once kept, none without the printer chosen, nothing left by a save;
//    a job that began is kept unless its save was given up (jobProblem
//    tells what a whole job is);
//  - without faults, every data file then holds exactly what the program
//    holds in memory (a file not written yet: what a missing file gives),
//    and a new start of the program holds what the one before held;
//  - with faults, each file holds either what it held at the last such
//    point or what the program holds now, never anything else;
//  - after the run, the files load, and a last program end answered with J
//    writes the master data the program holds.
//
// A run is given by its seed and its number of keys; bit 0 of the seed
// says whether it has faults, bit 1 whether the folder starts with data.
// Every failure names the run and how to repeat it alone. The environment:
//   ZELVAN_MONKEY_KEYS      keys of all eight batches together (480000)
//   ZELVAN_MONKEY_RUN_KEYS  keys of one run (2500); run i has the seed
//   ZELVAN_MONKEY_SEED      + i (1) and goes to batch i % 8 + 1
//   ZELVAN_MONKEY_TRACE=1   every key, fault and file written, on stderr
//   ZELVAN_MONKEY_WATCHDOG  seconds without a key before a hang aborts (120)
//
// The parts: settings.h (the environment), screens.h and screen_model.cpp
// (which screen shows), typing.cpp and keys.h (what is typed), faults.cpp
// (what goes wrong), rest_checks.cpp, follow_checks.cpp and print_jobs.cpp
// (what must hold), data_files.h and seeded_folder.h (the folder), run.h
// and run.cpp (one run), stats.h (the figures of a batch); here the batches.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "monkey/run.h"

namespace monkey {

namespace {

// Stops the test binary with the seed when the program stops asking for keys.
class Watchdog {
 public:
  Watchdog() {
    const long limit = envNumber("ZELVAN_MONKEY_WATCHDOG", 120);
    if (limit == 0) return;
    thread_ = std::thread([this, limit] {
      long last = keysFed.load();
      auto since = std::chrono::steady_clock::now();
      while (!done_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const long now = keysFed.load();
        if (now != last) {
          last = now;
          since = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(limit)) {
          std::fprintf(stderr, "monkey seed %llu: no key asked for in %ld s, the program hangs\n",
                       static_cast<unsigned long long>(seedRunning.load()), limit);
          std::abort();
        }
      }
    });
  }
  ~Watchdog() {
    done_ = true;
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::atomic<bool> done_{false};
  std::thread thread_;
};

}  // namespace

void runBatch(int batch) {
  const Settings set = settings();
  const long runs = (set.keys + set.runKeys - 1) / set.runKeys;
  Stats stats;
  Watchdog watchdog;
  const auto begin = std::chrono::steady_clock::now();
  int failedRuns = 0;
  for (long i = batch - 1; i < runs && failedRuns < 3; i += Batches) {
    const std::uint64_t seed = set.firstSeed + static_cast<std::uint64_t>(i);
    const long keys = std::min(set.runKeys, set.keys - i * set.runKeys);
    Run run(seed, keys, stats);
    if (!run.go()) ++failedRuns;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  printStats(batch, stats, seconds);
  // With the full number of keys every screen that works is reached, and
  // every item of the menu is chosen. The trip form only opens on complete
  // master data, which random keys hardly ever type into an empty folder: it
  // is required, with trips stored, of the batches whose folders start with
  // data (a batch's seeds all agree in their lowest three bits), and so is
  // REISE ÄNDERN, MONATLICH's view of trips, print jobs kept, new sheets
  // and continuous paper; trips changed, of those without faults, where
  // saves of changes do not fail. MONATLICH's dialogue opens everywhere.
  if (stats.keys >= 30000 && failedRuns == 0) {
    const RunKind kind = kindOf(set.firstSeed + static_cast<std::uint64_t>(batch - 1));
    const bool withData = kind.seeded;
    for (Screen s : WorkingScreens) {
      if ((s == Screen::trips || s == Screen::tripChange) && !withData) continue;
      EXPECT_GT(stats.entered[static_cast<size_t>(s)], 0)
          << "batch " << batch << " never entered " << ScreenNames[static_cast<int>(s)];
    }
    if (withData) {
      EXPECT_GT(stats.tripsStored, 0) << "batch " << batch << " never stored a trip";
      EXPECT_GT(stats.monthViews, 0) << "batch " << batch << " never showed a month's trips";
      EXPECT_GT(stats.jobsKept, 0) << "batch " << batch << " never kept a print job";
      EXPECT_GT(stats.newSheets, 0) << "batch " << batch << " never put in a new sheet";
      EXPECT_GT(stats.continuousJobs, 0) << "batch " << batch << " never printed on continuous paper";
    }
    if (withData && !kind.faults) {
      EXPECT_GT(stats.tripsChanged, 0) << "batch " << batch << " never changed a stored trip";
    }
    for (int t = 0; t < 4; ++t) {
      for (int i = 0; i < 6; ++i) {
        if (!MenuItemNames[t][i]) continue;
        EXPECT_GT(stats.chosen[t][i], 0) << "batch " << batch << " never chose " << MenuItemNames[t][i];
      }
    }
  }
}

}  // namespace monkey

TEST(Monkey, Batch1) { monkey::runBatch(1); }
TEST(Monkey, Batch2) { monkey::runBatch(2); }
TEST(Monkey, Batch3) { monkey::runBatch(3); }
TEST(Monkey, Batch4) { monkey::runBatch(4); }
TEST(Monkey, Batch5) { monkey::runBatch(5); }
TEST(Monkey, Batch6) { monkey::runBatch(6); }
TEST(Monkey, Batch7) { monkey::runBatch(7); }
TEST(Monkey, Batch8) { monkey::runBatch(8); }
