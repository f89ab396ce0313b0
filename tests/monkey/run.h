#pragma once
// One run of the monkey: a seed, a number of keys, a data folder of its own,
// and the program started on it again and again. The parts of a run live in
// their own files: run.cpp drives it (starts, the key loop, the end),
// screen_model.cpp reads which screen shows, typing.cpp chooses the keys,
// faults.cpp plans what goes wrong, rest_checks.cpp and follow_checks.cpp
// hold the program to what must be true, print_jobs.cpp does so for DRUCK.
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/app.h"
#include "frame/program_end.h"
#include "master/master_data.h"
#include "monkey/data_files.h"
#include "monkey/screens.h"
#include "monkey/settings.h"
#include "monkey/stats.h"
#include "platform/folder_lock.h"
#include "platform/headless.h"
#include "print/printer_settings.h"
#include "support/pipe_printer.h"
#include "support/rig.h"
#include "trips/trip_record.h"

namespace monkey {

// A headless machine that asks the run for the next key whenever the
// program looks for one and none is left.
class MonkeyMachine : public platform::HeadlessMachine {
 public:
  std::function<void()> beforeKey;
  std::optional<std::string> pollKey() override {
    if (beforeKey) beforeKey();
    return HeadlessMachine::pollKey();
  }
  std::string waitKey() override {
    if (beforeKey) beforeKey();
    return HeadlessMachine::waitKey();
  }
};

// One visit of REISE ÄNDERN as the run follows it. Browsing starts at the
// last record and again after a change left with ESC; F1/F3/F2/F4 (or the
// plain keys of the same codes) page; a saved change stays on its record.
// From the keys as the screen takes them the run knows which record shows,
// and which ones the program was told to save.
struct ChangeVisit {
  bool browsed = false;                           // browsing has shown a trip
  std::string file;                               // REIS<year>.DAT of the working year
  int count = 0;                                  // its records then; a change adds none
  int shown = 0;                                  // the record browsing shows
  MasterData masterAtBrowse;                      // what the program held when browsing began
  std::optional<std::string> masterFileAtBrowse;  // and STAMM4.DAT then
  ChangeStep keyStep = ChangeStep::none;          // where the key typed last went
  std::string key;
  std::set<int> toSave;                 // records the warning was answered for with a key that saves
  bool saveKeyGiven = false;            // so for the change under way
  std::string recordBeforeSave;         // its record's bytes then
  std::vector<std::string> formAtSave;  // and what the form showed
  double allowanceAtSave = 0;
};

// One visit of MONATLICH as the run follows it, from the menu back to it.
// The dialogue's answers are read off the screen when its last field is
// confirmed; the view follows F1 through the month's records; printing
// notes what the printer settings were, what the job held at each key, and
// how the user answered the new-sheet prompts and the job's save.
struct MonthVisit {
  ListKind list = ListKind::none;  // the list this visit is in
  bool chosen = false;  // the dialogue was confirmed: these are its last answers (a list without one: printing)
  std::string fromDate, toDate;  // TAGESLISTE: the dates as it takes them, the earlier first
  std::string monthText;
  int month = 0;
  std::string year;
  char output = 'm';
  MonthStep keyStep = MonthStep::none;  // where the key typed last went
  std::string key;
  // The view: the records of the month in the year's trip file, the one shown.
  bool viewing = false;
  std::vector<int> viewRecords;
  size_t viewAt = 0;
  // Printing.
  PrinterSettings printer;         // in force when it was chosen
  bool jobSeen = false;            // the job was open, or being kept, at a key
  std::string stamp;               // the time then: the name its file is to have
  std::string jobBytesSeen;        // what the job held at the last such key
  int sheetsContinued = 0;         // new-sheet prompts answered with a key to go on
  int sheetsRefused = 0;           // printer waits given up at after the first sheet
  bool refusedAtStart = false;     // the printer wait of the first sheet given up: nothing printed
  bool stoppedAtSheet = false;     // ESC at a new-sheet prompt
  bool saveFailed = false;         // the job's save failed, or found the drive not ready
  bool saveGivenUp = false;        // ESC then
  bool printerFailedTold = false;  // the frame told that LPT1 failed
  std::string printerFailedText;   // its row 23
};

// Progress for the watchdog: a program that stops asking for keys hangs.
extern std::atomic<long> keysFed;
extern std::atomic<std::uint64_t> seedRunning;

class Run {
 public:
  Run(std::uint64_t seed, long keys, Stats& stats)
      : seed_(seed), keys_(keys), kind_(kindOf(seed)), stats_(stats), rng_(seed * 0x9E3779B97F4A7C15ull + 7) {}

  // False when the run found a fault.
  bool go();

 private:
  std::string where() const;
  std::string recentKeys() const;
  std::string screenDump() const;
  void fail(const std::string& what);

  void startProgram();
  void beforeKey();
  Screen classify() const;
  Screen listScreenOfMenu() const;
  bool rowHas(int row, const std::string& cp437Text) const;
  bool rowBlank(int row, int from = 1, int to = 80) const;
  void noteScreen(Screen s);
  void noteMoments();
  void noteMenuChoice(const std::string& k);
  void push(const std::string& k);
  std::string randomKey(Screen s);
  std::string drainKey();
  void planBurst(Screen s);
  int tripFieldAtCursor() const;
  std::string tripFillKey();
  void planTripField(int n);
  std::string someLetters(unsigned least, unsigned most);
  void noteMasterHeld();
  void checkTripsAgainstMaster(const std::string& tripFile, const std::string& before, const std::string& now);
  std::string screenText(int row, int col, int width) const;
  bool textAt(int row, int col, const std::string& cp437Text) const;
  ChangeStep changeStep() const;
  void beginTripFill(bool forChange);
  std::string tripChangeKey(Screen s);
  void noteChangeKey(const std::string& k);
  void followBrowsing();
  void checkNoTrips();
  void tryASecondProgram();
  std::vector<std::string> formTexts() const;
  double allowanceShown() const;
  std::string shownTripProblem(const TripRecord& r) const;
  void checkChangeAgainstMaster(const std::string& before, const std::string& now);
  MonthStep monthStep() const;
  int dialogueField() const;
  std::string monthlyKey(Screen s);
  std::string dialogueKey(Screen s);
  void planDialogueField(int field);
  std::map<int, std::vector<int>> tripsByMonth(const std::string& year) const;
  std::vector<int> monthRecords(const std::string& year, int month) const;
  std::vector<int> rangeRecords(const std::string& from, const std::string& to) const;
  void noteMonthlyKey(const std::string& k);
  void followMonthly();
  void followView();
  std::string printerBytes() const;
  fs::path jobFolder() const;
  void blockPrintFolder(bool block);
  void switchPrinter();
  void advanceClock();
  std::string jobProblem(const std::string& bytes);
  std::string tripJobProblem(const std::string& bytes);
  void checkPrintJobs(bool cameBack);
  void injectNow();
  void injectAtStart();
  void planDiskFault(bool reading);
  void note(const std::string& what, bool fault = true);
  void traceFileChanges();

  void checkAtRest(bool exact, bool cameBack = false);
  void afterProgram(bool returned, const Ending& ending);
  void finalChecks();

  std::uint64_t seed_;
  long keys_;
  RunKind kind_;
  Stats& stats_;
  std::mt19937_64 rng_;
  unsigned below(unsigned n) { return static_cast<unsigned>(rng_() % n); }

  Rig folder_;  // the temporary data folder; each program start gets a machine and App of its own
  std::unique_ptr<MonkeyMachine> machine_;
  std::unique_ptr<App> app_;
  int session_ = 0;
  long keysLeft_ = 0;
  long drainKeys_ = 0;
  bool draining_ = false;
  bool stopped_ = false;
  bool killAtEnd_ = false;
  bool failed_ = false;
  bool firstRestOfSession_ = true;
  // The start told that the master data were behind the trip file and
  // booked its last trips: their save may have been given up since.
  bool caughtUpTold_ = false;
  bool itemChosen_ = false;  // ENTER started an item of the menu, and no key was asked since
  bool programRunning_ = false;
  std::string stampAtRest_;  // the clock at the last check at rest, as a job's name has it
  // The folder's lock, as the program's main takes it before it runs.
  std::optional<platform::FolderLock> folderLock_;
  Screen current_ = Screen::none;
  std::array<bool, MomentCount> showing_{};
  std::vector<std::string> keyLog_;  // keys, and faults in angle brackets
  long keysTyped_ = 0;
  const bool trace_ = envNumber("ZELVAN_MONKEY_TRACE", 0) != 0;
  FileSet snapshot_;
  FileSet traced_;                 // the files as the trace last saw them
  std::deque<std::string> burst_;  // keys of a form filled in, still to come
  Screen burstScreen_ = Screen::none;
  // A trip being filled in on the trip form (tripFillKey).
  bool filling_ = false;
  bool fillConfirmed_ = false;  // J given to the confirmation question
  long fillKeysLeft_ = 0;
  int fillField_ = 0;                 // the trip item the planned keys are for
  std::deque<std::string> fillPlan_;  // its keys still to come
  bool fillForChange_ = false;        // the trip is a stored one, being changed
  // REISE ÄNDERN since the last check at rest.
  bool changeScreenRan_ = false;
  ChangeStep changeStep_ = ChangeStep::none;  // at the key being typed
  ChangeVisit visit_;
  // Fault runs: the master data file texts of what the program held at some
  // key since the last check at rest (noteMasterHeld).
  std::set<std::string> masterHeld_;
  std::optional<MasterData> masterLastSeen_;
  std::optional<std::string> previousSessionHeld_;  // what the program before held, fault-free runs
  // MONATLICH since the last check at rest, and the keys planned for a field of its dialogue.
  MonthStep monthStep_ = MonthStep::none;  // at the key being typed
  MonthVisit month_;
  std::deque<std::string> dialoguePlan_;
  int dialoguePlanField_ = -1;
  // The printer of this run: the machine's port, whose bytes the machine
  // keeps; an LPT1 pipe in the data folder, read by the run itself; an LPT1
  // that takes nothing (a link to /dev/full); or an LPT1 pipe that holds a
  // page of bytes and is read only at rest, a printer that stalls in every
  // longer job. The jobs kept in DRUCK so far, by name; DRUCK
  // blocked by a file of that name (its folder put aside); what the printer
  // had been sent at the last check at rest.
  enum class Printer { port, file, failing, stalling } printer_ = Printer::port;
  mutable std::optional<PipePrinter> pipe_;
  std::map<std::string, std::string> jobs_;
  std::map<std::string, std::string> pdfs_;  // the pages beside the jobs
  bool printFolderBlocked_ = false;
  size_t printedAtRest_ = 0;
};

}  // namespace monkey
