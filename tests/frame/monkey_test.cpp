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
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "frame/program.h"
#include "frame/program_end.h"
#include "master/master_data.h"
#include "master/master_file.h"
#include "master/master_load.h"
#include "master/master_test_support.h"
#include "master/text_tables.h"
#include "master/text_tables_load.h"
#include "master/vehicle_history.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/printer_device.h"
#include "print/printer_settings.h"
#include "print/printer_settings_load.h"
#include "support/pipe_printer.h"
#include "support/rig.h"
#include "trips/trip_file.h"
#include "trips/trip_form.h"
#include "trips/trip_record.h"
#include "ui/colour_load.h"
#include "ui/colours.h"
#include "ui/prompts.h"
#include "util/cp437.h"
#include "util/number_formatter.h"
#include "util/textnum.h"

namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- settings

long envNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return end && *end == '\0' && value >= 0 ? value : fallback;
}

struct Settings {
  long keys;     // all batches together
  long runKeys;  // one run
  std::uint64_t firstSeed;
};

Settings settings() {
  Settings s{envNumber("ZELVAN_MONKEY_KEYS", 480000), envNumber("ZELVAN_MONKEY_RUN_KEYS", 2500),
             static_cast<std::uint64_t>(envNumber("ZELVAN_MONKEY_SEED", 1))};
  if (s.runKeys < 1) s.runKeys = 1;
  return s;
}

constexpr int Batches = 8;

// Bit 0 of the seed: faults; bit 1: the folder starts with complete data.
struct RunKind {
  bool faults;
  bool seeded;
};
RunKind kindOf(std::uint64_t seed) { return {(seed & 1) != 0, (seed & 2) != 0}; }

// ---------------------------------------------------------------- screens

enum class Screen {
  none,
  other,
  startUp,  // a drive prompt of the loaders, before the start screen
  start,
  menu,
  trips,
  tripChange,
  master,
  purposeTexts,
  routeTexts,
  costTexts,
  printerCodes,
  printFormat,
  colours,
  programEnd,
  monthly,     // LISTEN → MONATLICH: its dialogue, the trips on the screen, the printing and keeping of the job
  dateRange,   // LISTEN → TAGESLISTE, alike for two dates
  masterList,  // LISTEN → STAMMDATEN: the printer wait and the keeping of the job, all it asks keys for
  kmList,      // LISTEN → PRIVAT-KM: the year, the table, the prompt to print, the printing
  infoPage,    // SONSTIGES → PROGRAMM-INFO and UPDATE
  feedback,    // SONSTIGES → VERBESSERUNG and REKLAMATION: as the master data list
  count
};
constexpr int ScreenCount = static_cast<int>(Screen::count);

constexpr const char* ScreenNames[ScreenCount] = {
    "-",           "other",           "start-up prompt",  "start screen", "main menu",
    "REISEN",      "REISE ÄNDERN",    "STAMMDATEN",       "ANLAß-TEXT",   "WEG-TEXT",
    "KOSTEN-TEXT", "DRUCKER-INSTALL", "DRUCK-FORMAT",     "FARB-AUSWAHL", "PROG.ENDE",
    "MONATLICH",   "TAGESLISTE",      "STAMMDATEN-Liste", "PRIVAT-KM",    "INFO-Seite",
    "Formular",
};

constexpr Screen WorkingScreens[] = {Screen::trips,      Screen::tripChange, Screen::master,       Screen::purposeTexts,
                                     Screen::routeTexts, Screen::costTexts,  Screen::printerCodes, Screen::printFormat,
                                     Screen::colours,    Screen::programEnd, Screen::monthly,      Screen::dateRange,
                                     Screen::kmList,     Screen::infoPage};

// The lists that take over the menu's rows, by the menu item that started them.
bool isList(Screen s) {
  return s == Screen::monthly || s == Screen::dateRange || s == Screen::masterList || s == Screen::kmList ||
         s == Screen::feedback;
}

// Which list made a print job: the trip lists, the master data list, the km
// list and the two forms.
enum class ListKind { none, monthly, dateRange, masterList, kmList, suggestion, complaint, count };
constexpr int ListKindCount = static_cast<int>(ListKind::count);
constexpr const char* ListKindNames[ListKindCount] = {"-",         "MONATLICH",    "TAGESLISTE", "STAMMDATEN",
                                                      "PRIVAT-KM", "VERBESSERUNG", "REKLAMATION"};
bool isTripList(ListKind k) { return k == ListKind::monthly || k == ListKind::dateRange; }

// REISE ÄNDERN shows one stored trip at a time (browsing), or the form with
// the trip being changed, its confirmation, the warning before it is saved,
// or the notice that the working year has no trips.
enum class ChangeStep { none, browsing, noTrips, editing, confirming, warning };

// MONATLICH shows its dialogue (with notice 17 over it now and then), the
// message that the month has no trip, the month's trips one by one, or, on
// the way to the printer, the wait for a printer that is not ready and the
// prompt for a new sheet; once the list is back, the frame keeps the job
// and may ask what to do when that fails (or when the drive is not ready),
// and tells a printer that failed.
// PRIVAT-KM asks at its end whether to print the km list (kmPrompt).
enum class MonthStep {
  none,
  dialogue,
  nothing,
  view,
  printerWait,
  printerStalled,
  newSheet,
  jobSave,
  printerFailed,
  kmPrompt,
  other
};

bool isForm(Screen s) {
  return s == Screen::master || s == Screen::purposeTexts || s == Screen::routeTexts || s == Screen::costTexts ||
         s == Screen::printerCodes || s == Screen::printFormat;
}
bool atRest(Screen s) { return s == Screen::start || s == Screen::menu; }
bool isJobName(const std::string& name);

// A time as a job's name has it: yyyy-mm-dd_hhmmss.
std::string stampOf(const platform::DateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}
bool inAScreen(Screen s) { return s != Screen::none && s != Screen::other && s != Screen::startUp && !atRest(s); }

// What shows over a screen for a while: questions, notices, prompts.
enum class Moment { question, notice, driveNotReady, saveFailed, carChange, historyFailed, masterMissing, count };
constexpr int MomentCount = static_cast<int>(Moment::count);
constexpr const char* MomentNames[MomentCount] = {"J/N question",       "notice",     "drive not ready",
                                                  "save failed",        "car change", "history not written",
                                                  "master data missing"};

constexpr const char* MenuItemNames[4][6] = {
    {"REISEN", "STAMMDATEN", "ANLAß-TEXT", "WEG-TEXT", "KOSTEN-TEXT", "REISE ÄNDERN"},
    {"MONATLICH", "TAGESLISTE", "STAMMDATEN (Liste)", "PRIVAT-KM", nullptr, nullptr},
    {"DRUCKER-INSTALL", "DRUCK-FORMAT", "FARB-AUSWAHL", nullptr, nullptr, nullptr},
    {"PROG.ENDE", "PROGRAMM-INFO", "UPDATE", "VERBESSERUNG", "REKLAMATION", nullptr},
};

// Figures of all runs of a batch.
struct Stats {
  long keys = 0, runs = 0, starts = 0, fatalStarts = 0, programEnds = 0, restChecks = 0, faultsInjected = 0;
  std::array<long, ScreenCount> entered{};
  std::array<long, ScreenCount> keysIn{};  // random and burst keys typed, by screen
  long tripsStored = 0, tripFills = 0, kmChecksLeftOut = 0;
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

// ---------------------------------------------------------------- files

const std::vector<std::string> DataFiles = {"FARBE.DAT", "TEXT.DAT", "TEXT1.DAT", "DRUCKER.DAT", "STAMM4.DAT"};

using FileSet = std::map<std::string, std::optional<std::string>>;

std::optional<std::string> bytesOf(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool isVehicleHistory(const std::string& name) {
  return name.size() == 12 && name.rfind("KFZ_", 0) == 0 && name.substr(8) == ".DAT";
}

// REIS<year>.DAT, the year four digits.
bool isTripFile(const std::string& name) {
  if (name.size() != 12 || name.rfind("REIS", 0) != 0 || name.substr(8) != ".DAT") return false;
  for (size_t i = 4; i < 8; ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

// The data files, vehicle histories and trip files of the folder, read past
// the program's file functions so that no planned fault is used up here.
FileSet filesIn(const fs::path& dir) {
  FileSet files;
  for (const std::string& name : DataFiles) files[name] = bytesOf(dir / name);
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (isVehicleHistory(name) || isTripFile(name)) files[name] = bytesOf(entry.path());
  }
  return files;
}

// The running state of the master data: the items, the counters and the last return.
bool sameMasterData(const MasterData& a, const MasterData& b) {
  return a.item == b.item && a.km.businessKmEarlier == b.km.businessKmEarlier &&
         a.km.privateKmEarlier == b.km.privateKmEarlier && a.km.businessKmCurrent == b.km.businessKmCurrent &&
         a.km.privateKmCurrent == b.km.privateKmCurrent && a.lastReturnDate == b.lastReturnDate &&
         a.lastReturnTime == b.lastReturnTime;
}

std::string padded(const std::string& text, size_t width) {
  std::string out = text.substr(0, std::min(width, text.size()));
  out.resize(width, ' ');
  return out;
}

// A km text of the master data or a trip as the program reads it.
float kmOf(const std::string& text) { return static_cast<float>(textToNumber(text)); }

std::string trim(const std::string& text) {
  const size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// A field's value as the program takes it: without the blanks at its end.
std::string valueOf(const std::string& shown) { return shown.substr(0, shown.find_last_not_of(' ') + 1); }

// A trip's return, and the last return the master data name, alike.
std::string returnOf(const TripRecord& r) { return r.returnDate + " " + r.returnTime; }
std::string namedReturn(const MasterData& m) { return padded(m.lastReturnDate, 8) + " " + padded(m.lastReturnTime, 5); }

// takeoverKm + businessKmCurrent + privateKmCurrent: where the odometer stood
// at the last stored trip.
float odometerOf(const MasterData& m) {
  return kmOf(m[item::takeoverKm]) + m.km.businessKmCurrent + m.km.privateKmCurrent;
}

std::string masterText(const MasterData& master) {
  MasterData copy = master;
  return masterDataFileText(copy);
}

// The file's text for what the program holds.
std::string textFor(const std::string& file, const App& app) {
  if (file == "FARBE.DAT") return colourFileText(app.colours);
  if (file == "TEXT.DAT") return textFileContent(app.texts, TextTable::Purpose);
  if (file == "TEXT1.DAT") return textFileContent(app.texts, TextTable::Cost);
  if (file == "DRUCKER.DAT") return printerFileText(app.printer);
  return masterText(app.master);
}

// What the program takes when the file is missing, as the file's text.
std::string missingFileText(const std::string& file) {
  if (file == "FARBE.DAT") return colourFileText(ColourScheme{});
  if (file == "TEXT.DAT") return textFileContent(TextTables{}, TextTable::Purpose);
  if (file == "TEXT1.DAT") return textFileContent(TextTables{}, TextTable::Cost);
  if (file == "DRUCKER.DAT") return printerFileText(PrinterSettings{});
  return masterText(MasterData{});
}

// The program shows middle field colour 0 as 10 and keeps 10 from then on,
// leaving FARBE.DAT as it is; everything else must match byte for byte.
bool holdsWhatTheProgramHolds(const std::string& file, const std::string& bytes, const App& app) {
  if (file != "FARBE.DAT") return bytes == textFor(file, app);
  ColourScheme stored = coloursFromText(bytes);
  if (stored.middleField == 0) stored.middleField = 10;
  return colourFileText(stored) == textFor(file, app);
}

bool allQuoted(const std::vector<std::string>& lines) {
  for (const std::string& l : lines)
    if (l.size() < 2 || l.front() != '"' || l.back() != '"') return false;
  return true;
}

// Empty when the file has the whole shape the program writes it in: the
// number of lines, CR LF at the end, and read back and written again it
// gives the very same bytes.
std::string shapeProblem(const std::string& file, const std::string& bytes) {
  if (isVehicleHistory(file))
    return bytes.size() % VehicleRecord::Size == 0 ? "" : "length is no whole number of 72-byte records";
  if (isTripFile(file))
    return bytes.size() % TripRecord::Size == 0 ? "" : "length is no whole number of 570-byte records";
  const std::vector<std::string> lines = linesOf(bytes);
  const size_t crlf = [&] {
    size_t n = 0;
    for (size_t p = 0; (p = bytes.find("\r\n", p)) != std::string::npos; p += 2) ++n;
    return n;
  }();
  size_t expected = 0;
  std::string again;
  bool quoted = true;
  if (file == "FARBE.DAT") {
    expected = 1;
    again = colourFileText(coloursFromText(bytes));
    quoted = false;
  } else if (file == "TEXT.DAT") {
    expected = 28;
    again = textFileContent(textTablesFromFiles(bytes, std::nullopt), TextTable::Purpose);
  } else if (file == "TEXT1.DAT") {
    expected = 14;
    again = textFileContent(textTablesFromFiles(std::nullopt, bytes), TextTable::Cost);
  } else if (file == "DRUCKER.DAT") {
    expected = 20;
    again = printerFileText(printerSettingsFromText(bytes));
  } else {
    expected = 44;
    again = masterFileText(masterDataFromFile(bytes, "STAMM4.DAT"), MasterData::ItemCount);
    quoted = false;
  }
  if (lines.size() != expected || crlf != expected || bytes.size() < 2 || bytes.substr(bytes.size() - 2) != "\r\n")
    return std::to_string(lines.size()) + " lines and " + std::to_string(crlf) + " line ends instead of " +
           std::to_string(expected) + " lines each ended by CR LF";
  if (quoted && !allQuoted(lines)) return "a line is not quoted";
  if (again != bytes) return "read back and written again it differs";
  return "";
}

// Leftovers of a save: none may be there while the program waits for a key.
std::vector<std::string> leftovers(const fs::path& dir) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if ((name.size() > 4 && name.substr(name.size() - 4) == "neu~") || name == "LIKE-WOW.MAN") found.push_back(name);
  }
  return found;
}

std::string printable(const std::optional<std::string>& bytes) {
  if (!bytes) return "(no file)";
  std::string out = utf8FromCp437(*bytes);
  if (out.size() > 400) out = out.substr(0, 400) + "...";
  return out;
}

// The trips of a seeded folder's working year, January to the last return
// the master data name (12.06.89 17.45, at km 790): a busy May that fills
// several sheets, now and then a trip with every cost line and the extra
// texts, whose block is the longest a trip has, and some commutes.
std::string seededTrips() {
  struct Day {
    int day, month;
  };
  std::vector<Day> days = {{10, 1}, {17, 1}, {24, 1}, {8, 2},  {21, 2}, {2, 3},
                           {9, 3},  {14, 3}, {22, 3}, {29, 3}, {12, 4}, {26, 4}};
  for (int d : {2, 3, 4, 5, 8, 9, 10, 11, 12, 16, 17, 18, 19, 22, 23, 24, 25, 26, 29, 30}) days.push_back({d, 5});
  days.push_back({5, 6});
  days.push_back({12, 6});
  const std::array<int, 8> driven = {6, 12, 8, 4, 15, 9, 7, 11};
  const std::array<const char*, 5> costs = {"Taxi", "Parkgebühr", "Bahnfahrt 2. Klasse", "Telefon", "Bewirtung"};
  const std::array<const char*, 3> purposes = {"Kundenbesuch Müller", "Messe Hannover", "Schulung"};
  std::string bytes;
  int km = 500;
  for (size_t i = 0; i < days.size(); ++i) {
    const bool last = i + 1 == days.size(), full = i % 9 == 4;
    char date[16];
    std::snprintf(date, sizeof date, "%02d.%02d.89", days[i].day, days[i].month);
    const int kmDriven = last ? 790 - km : driven[i % driven.size()];
    TripRecord r;
    r.departureDate = r.returnDate = date;
    r.departureTime = i % 2 ? "07.30" : "08.00";
    r.returnTime = last ? "17.45" : i % 2 ? "16.30" : "18.15";
    r.kmStart = std::to_string(km);
    r.kmEnd = std::to_string(km + kmDriven);
    r.kmDriven = std::to_string(kmDriven);
    km += kmDriven;
    r.route = i % 3 ? cp437("München - Köln - München") : "Stadtverkehr";
    r.purpose = i % 7 == 6 ? "Fahrt zwischen Wohnung und Arbeit" : cp437(purposes[i % purposes.size()]);
    if (full || i % 5 == 1) r.costLines[0] = {cp437("Übernachtungs-Pauschale"), "39", "9.2"};
    const size_t lines = full ? 5 : i % 4;
    for (size_t k = 1; k <= lines; ++k)
      r.costLines[k] = {cp437(costs[(i + k) % costs.size()]), std::to_string(5 + (i * 7 + k * 3) % 40) + ".50",
                        k % 2 ? "14" : "7"};
    if (full) {
      r.extraText1 = "Beleg folgt";
      r.extraText2 = "mit Kunde";
    }
    r.allowance = i % 4 == 3 ? "0" : i % 2 ? "35" : "42";
    r.allowanceVatRate = "9.2";
    bytes += tripRecordBytes(r);
  }
  return bytes;
}

// The folder of a seeded run: a complete set of data files, not the
// defaults, with trips, on single sheets or continuous paper.
void writeCompleteData(Rig& folder, bool singleSheets) {
  folder.writeFile("STAMM4.DAT", masterFileText(completeMaster(), MasterData::ItemCount));
  TextTables texts;
  texts[1] = cp437("Kundenbesuch Müller");
  texts[2] = cp437("Messe Hannover");
  texts[14] = "Schulung";
  texts[15] = cp437("München - Köln - München");
  texts[16] = "Stadtverkehr";
  texts[29] = "Taxi";
  texts[30] = cp437("Parkgebühr");
  texts[42] = "Bahnfahrt 2. Klasse";
  folder.writeFile("TEXT.DAT", textFileContent(texts, TextTable::Purpose));
  folder.writeFile("TEXT1.DAT", textFileContent(texts, TextTable::Cost));
  PrinterSettings printer;
  printer[1] = "27,64";
  printer[11] = singleSheets ? "E" : "V";
  printer[12] = "5";
  printer[13] = "66";
  printer[14] = "2";
  folder.writeFile("DRUCKER.DAT", printerFileText(printer));
  folder.writeFile("FARBE.DAT", colourFileText({31, 30, 116, 112, 79, 47}));
  folder.writeFile("KFZ_1989.DAT",
                   vehicleRecordBytes({"Passat", "M-XY 99", "1000", "21000", "20000", "15000", "5000"}) +
                       vehicleRecordBytes({"Polo", "M-AB 12", "21000", "30500", "9500", "7000", "2500"}));
  folder.writeFile("REIS1989.DAT", seededTrips());
}

// dd.mm.yy as yymmdd, so that two dates of a year compare as text.
std::string sortableDate(const std::string& date) {
  if (date.size() != 8) return date;
  return date.substr(6, 2) + date.substr(3, 2) + date.substr(0, 2);
}

// ---------------------------------------------------------------- keys

const std::array<std::string, 7> Umlauts = {cp437("ä"), cp437("ö"), cp437("ü"), cp437("Ä"),
                                            cp437("Ö"), cp437("Ü"), cp437("ß")};
const std::array<std::string, 5> FunctionKeys = {key::F1, key::F3, key::F5, key::F7, key::F8};
const std::array<std::string, 5> EditingKeys = {key::Ins, key::Del, key::Home, key::End, key::Backspace};
const std::array<std::string, 12> RareKeys = {key::F2,
                                              key::F4,
                                              key::special(key::Code::f6),
                                              key::special(key::Code::f9),
                                              key::special(key::Code::f10),
                                              key::special(key::Code::pageUp),
                                              key::special(key::Code::pageDown),
                                              key::special(key::Code::backTab),
                                              "\t",
                                              "\x01",
                                              "\x7f",
                                              "\xff"};

// A key as a person reading a failure would write it.
std::string keyName(const std::string& k) {
  static const std::map<std::string, std::string> names = {
      {key::Enter, "ENTER"}, {key::Esc, "ESC"},     {key::Backspace, "BKSP"}, {key::Up, "UP"},   {key::Down, "DOWN"},
      {key::Left, "LEFT"},   {key::Right, "RIGHT"}, {key::Home, "HOME"},      {key::End, "END"}, {key::Ins, "INS"},
      {key::Del, "DEL"},     {key::F1, "F1"},       {key::F2, "F2"},          {key::F3, "F3"},   {key::F4, "F4"},
      {key::F5, "F5"},       {key::F7, "F7"},       {key::F8, "F8"},          {"\t", "TAB"},     {" ", "SPACE"}};
  if (auto it = names.find(k); it != names.end()) return it->second;
  if (k.size() == 2 && k[0] == '\0') return "SCAN" + std::to_string(static_cast<unsigned char>(k[1]));
  if (k.size() == 1 && (static_cast<unsigned char>(k[0]) < 32 || k[0] == '\x7f'))
    return "BYTE" + std::to_string(static_cast<unsigned char>(k[0]));
  return "'" + utf8FromCp437(k) + "'";
}

// ---------------------------------------------------------------- the run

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
std::atomic<long> keysFed{0};
std::atomic<std::uint64_t> seedRunning{0};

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

std::string Run::where() const {
  std::ostringstream out;
  out << "monkey seed " << seed_ << " (" << keys_ << " keys, " << (kind_.faults ? "with faults" : "no faults") << ", "
      << (kind_.seeded ? "complete data" : "empty folder") << "), program start " << session_ << ", key " << keysTyped_
      << ": ";
  return out.str();
}

std::string Run::recentKeys() const {
  std::ostringstream out;
  const size_t from = keyLog_.size() > 150 ? keyLog_.size() - 150 : 0;
  out << "\nlast keys and faults:";
  for (size_t i = from; i < keyLog_.size(); ++i) out << ' ' << keyLog_[i];
  return out.str();
}

std::string Run::screenDump() const {
  std::string out = "\nscreen:";
  if (!app_) return out + " (none)";
  for (int r = 1; r <= 25; ++r) out += "\n|" + app_->screen.rowText(r) + "|";
  return out;
}

void Run::fail(const std::string& what) {
  ADD_FAILURE() << where() << what << "\nrepeat alone with: "
                << "ZELVAN_MONKEY_SEED=" << seed_ << " ZELVAN_MONKEY_KEYS=" << keys_
                << " ZELVAN_MONKEY_RUN_KEYS=" << keys_ << " zelvan_tests --gtest_filter=Monkey.Batch1"
                << " (ZELVAN_MONKEY_TRACE=1 shows every key)" << recentKeys() << screenDump();
  failed_ = true;
  stopped_ = true;  // the program unwinds at its next key
}

bool Run::rowHas(int row, const std::string& text) const {
  const auto& cells = machine_->video.cells[static_cast<size_t>(row - 1)];
  std::string line(80, ' ');
  for (size_t c = 0; c < 80; ++c) line[c] = static_cast<char>(cells[c].ch);
  return line.find(text) != std::string::npos;
}

bool Run::rowBlank(int row, int from, int to) const {
  for (int c = from; c <= to; ++c)
    if (machine_->video.at(row, c).ch != ' ') return false;
  return true;
}

// Which screen shows, by texts only that screen draws.
Screen Run::classify() const {
  static const std::string version = "Version", street = cp437("Straße  ░"), carChange = "ACHTUNG ! Fahrzeug-Wechsel",
                           textNo = "Text-Nr.:", reset = "Drucker - Reset", paper = "Einzelblatt oder Endlos-Vordrucke",
                           colourTable = "Bildschirm-Teil", titles = " Eingeben  Listen  Hilfsprg.  Sonstiges",
                           endQuestion = cp437("Möchten Sie wirklich das Programm beenden"),
                           notSaved = "konnte nicht gespeichert werden", drive = "Laufwerk/Diskette nicht bereit",
                           tripFrom = cp437("Fahrt vom ░"), tripUntil = cp437("Fahrt bis ░");
  static const auto shade = static_cast<unsigned char>(cp437("░")[0]);
  if (rowHas(19, version)) return Screen::start;
  // The lists and the pages of SONSTIGES draw over the menu, the trip lists
  // their trips on the trip form of REISEN; the menu itself leaves rows 4-21
  // blank. The lists that go straight to the printer show nothing there:
  // they are known by the printer wait and the frame's job keeping.
  if (const Screen item = listScreenOfMenu(); item != Screen::none && rowHas(2, titles)) {
    for (int r = 4; r <= 21; ++r)
      if (!rowBlank(r)) return item;
    static const std::string wait = "Drucker bitte startklar machen", notSaved = "konnte nicht gespeichert werden",
                             drive = "Laufwerk/Diskette nicht bereit",
                             failed = std::string("Der Drucker ") + platform::PrinterPortName,
                             folder = std::string("Der Ordner ") + platform::PrintFolderName + " kann nicht";
    // A list that prints at once waits for its printer over the menu: the
    // program is not at rest while the printer is fed.
    if (textAt(24, 10, wait) || rowHas(22, notSaved) || rowHas(23, drive) || rowHas(22, failed) || rowHas(22, folder) ||
        textAt(24, 10, "Drucker nimmt keine Daten an"))
      return item;
  }
  // REISE ÄNDERN draws the trip form of REISEN.
  if (rowHas(5, tripFrom) && rowHas(6, tripUntil))
    return app_->menu.title == 1 && app_->menu.item == 6 ? Screen::tripChange : Screen::trips;
  if (rowHas(4, street) || rowHas(5, carChange)) return Screen::master;
  if (rowHas(6, textNo)) {
    // The cost texts have 37 characters, the others 60: the shade after the field shows which.
    const bool cost = machine_->video.at(6, 17 + 37).ch == shade;
    const bool long60 = machine_->video.at(6, 17 + 60).ch == shade;
    if (cost && app_->menu.title == 1 && app_->menu.item == 5) return Screen::costTexts;
    if (long60 && app_->menu.title == 1 && app_->menu.item == 3) return Screen::purposeTexts;
    if (long60 && app_->menu.title == 1 && app_->menu.item == 4) return Screen::routeTexts;
    return Screen::other;
  }
  if (rowHas(13, reset)) return Screen::printerCodes;
  if (rowHas(15, paper)) return Screen::printFormat;
  if (rowHas(8, colourTable)) return Screen::colours;
  if (rowHas(2, titles)) {
    for (int r = 4; r <= 21; ++r)
      if (!rowBlank(r)) return Screen::other;
    if (rowHas(24, endQuestion) || rowBlank(24, 2, 79) || rowHas(22, notSaved)) return Screen::programEnd;
    return Screen::menu;
  }
  if (rowHas(23, drive) && rowBlank(2)) return Screen::startUp;
  return Screen::other;
}

// The list or page the menu's position starts, if it is one.
Screen Run::listScreenOfMenu() const {
  switch (app_->menu.title * 10 + app_->menu.item) {
    case 21: return Screen::monthly;
    case 22: return Screen::dateRange;
    case 23: return Screen::masterList;
    case 24: return Screen::kmList;
    case 42:
    case 43: return Screen::infoPage;
    case 44:
    case 45: return Screen::feedback;
    default: return Screen::none;
  }
}

std::string Run::screenText(int row, int col, int width) const {
  std::string out;
  for (int c = col; c < col + width && c <= 80; ++c) out += static_cast<char>(machine_->video.at(row, c).ch);
  return out;
}

bool Run::textAt(int row, int col, const std::string& text) const {
  return screenText(row, col, static_cast<int>(text.size())) == text;
}

// Where REISE ÄNDERN is, by the texts of rows 22-24 (and the notice of
// missing master data, which leaves them as they were).
ChangeStep Run::changeStep() const {
  static const std::string noTrips = cp437("Achtung ! Vom Bearbeitungs-Jahr sind keine Daten vorhanden !"),
                           next = cp437("1 Reise vorblättern"), back = cp437("1 Reise zurückblättern"),
                           change = cp437("Angezeigte Reise ändern"), end = "Datei-Ende",
                           confirm = "Sind alle Reise-Angaben richtig (J/N) ?",
                           warning1 = cp437("Achtung ! Sie haben eine gespeicherte Reise geändert !"),
                           warning2 = cp437("Reisen werden nicht automatisch geändert."),
                           warning3 = cp437(" <ESC>=Abbruch, ohne speichern"),
                           masterMissing = "Die Datei mit den STAMMDATEN";
  if (rowHas(12, masterMissing)) return ChangeStep::editing;
  if (textAt(22, 3, noTrips)) return ChangeStep::noTrips;
  if (textAt(22, 5, " F1 ") && textAt(22, 10, next) && textAt(23, 10, back) && textAt(24, 10, change) &&
      textAt(23, 60, end))
    return ChangeStep::browsing;
  if (textAt(22, 3, warning1) && textAt(23, 3, warning2) && textAt(24, 3, warning3)) return ChangeStep::warning;
  if (textAt(23, 20, confirm)) return ChangeStep::confirming;
  return ChangeStep::editing;
}

void Run::noteMoments() {
  static const std::string question = "(J/N)", notice = cp437("Bitte drücken Sie eine Taste und berichtigen"),
                           drive = "Laufwerk/Diskette nicht bereit", notSaved = "konnte nicht gespeichert werden",
                           carChange = "ACHTUNG ! Fahrzeug-Wechsel", history = "Die Fahrzeug-Daten",
                           masterMissing = "Die Datei mit den STAMMDATEN";
  const std::array<bool, MomentCount> now = {rowHas(23, question) || rowHas(24, question),
                                             rowHas(24, notice),
                                             rowHas(23, drive),
                                             rowHas(22, notSaved),
                                             rowHas(5, carChange),
                                             rowHas(22, history),
                                             rowHas(12, masterMissing)};
  for (int m = 0; m < MomentCount; ++m) {
    if (now[static_cast<size_t>(m)] && !showing_[static_cast<size_t>(m)]) {
      ++stats_.moments[static_cast<size_t>(m)];
      if (m == static_cast<int>(Moment::question)) ++stats_.questions[static_cast<size_t>(current_)];
      if (m == static_cast<int>(Moment::notice) && current_ == Screen::monthly) {
        // MONATLICH's one notice: a month outside 1..12.
        ++stats_.monthNotices;
        const std::string month = screenText(11, 46, 2);
        const double value = textToNumber(trim(month));
        if (value >= 1 && value <= 12)
          fail("MONATLICH gives a notice for the month '" + month + "', which is one");
        else if (!rowHas(23, cp437(std::string(noticeText(17)))))
          fail("MONATLICH refuses the month '" + month + "' with another notice than 17");
      }
      if (m == static_cast<int>(Moment::notice) && current_ == Screen::dateRange) {
        // TAGESLISTE's one notice: the two dates of different years.
        ++stats_.rangeNotices;
        const std::string from = valueOf(screenText(11, 39, 8)), to = valueOf(screenText(11, 56, 8));
        const auto yy = [](const std::string& d) { return d.size() >= 2 ? d.substr(d.size() - 2) : d; };
        if (yy(from) == yy(to))
          fail("TAGESLISTE gives a notice for " + from + " and " + to + ", which are of one year");
        else if (!rowHas(23, cp437(std::string(noticeText(28)))))
          fail("TAGESLISTE refuses " + from + " and " + to + " with another notice than 28");
      }
    }
    showing_[static_cast<size_t>(m)] = now[static_cast<size_t>(m)];
  }
}

// ENTER while an item of the menu is highlighted (row 3 then shows another
// colour somewhere) starts that item.
void Run::noteMenuChoice(const std::string& k) {
  if (k != key::Enter) return;
  const int rest = machine_->video.at(3, 80).attr;
  bool itemShown = false;
  for (int c = 1; c < 80; ++c) itemShown = itemShown || machine_->video.at(3, c).attr != rest;
  const int t = app_->menu.title, i = app_->menu.item;
  // With the highlight in the colour of the menu rows (FARB-AUSWAHL allows
  // it) the screen cannot tell the item row from the title bar: an item
  // that prints straight away may then have been chosen.
  const bool unseen = !itemShown && app_->colours.highlight == app_->colours.menuRows;
  if ((!itemShown && !unseen) || t < 1 || t > 4 || i < 1 || i > 6) return;
  if (itemShown) {
    ++stats_.chosen[t - 1][i - 1];
    itemChosen_ = true;
  }
  // The master data list and the forms print as soon as they are chosen,
  // with the printer settings of now.
  const ListKind direct = t == 2 && i == 3   ? ListKind::masterList
                          : t == 4 && i == 4 ? ListKind::suggestion
                          : t == 4 && i == 5 ? ListKind::complaint
                                             : ListKind::none;
  if (direct == ListKind::none) return;
  month_.list = direct;
  month_.chosen = true;
  month_.output = 'd';
  month_.printer = app_->printer;
  ++stats_.printsChosen;
}

void Run::noteScreen(Screen s) {
  // An item that asked for no key (a list printed straight away) is back
  // at the menu by the next key.
  const bool itemBack = itemChosen_ && atRest(s) && atRest(current_);
  itemChosen_ = false;
  if (s == current_ && !itemBack) return;
  if (s != current_) ++stats_.entered[static_cast<size_t>(s)];
  if (s == Screen::tripChange) changeScreenRan_ = true;
  const bool cameToRest = atRest(s) && (!atRest(current_) || itemBack);
  current_ = s;
  if (cameToRest) {
    // Right after start-up the program holds what it has just read, or
    // that caught up with the trip file.
    checkAtRest(!kind_.faults || (firstRestOfSession_ && !caughtUpTold_), true);
    firstRestOfSession_ = false;
  }
}

void Run::push(const std::string& k) {
  machine_->script.emplace_back(k);
  noteChangeKey(k);
  noteMonthlyKey(k);
  keyLog_.push_back(keyName(k));
  ++keysTyped_;
  if (trace_) {
    std::string over;
    for (int m = 0; m < MomentCount; ++m)
      if (showing_[static_cast<size_t>(m)]) over += std::string(" [") + MomentNames[m] + "]";
    std::fprintf(stderr, "%ld %s%s: %s\n", keysTyped_, ScreenNames[static_cast<int>(current_)], over.c_str(),
                 keyLog_.back().c_str());
  }
  ++stats_.keys;
  keysFed.fetch_add(1, std::memory_order_relaxed);
}

std::string Run::randomKey(Screen s) {
  // Relative weights. In the menu the keys that walk along the items come
  // first, so that the items far right are chosen as well as the first; in
  // a screen ESC is rare, so that long forms get filled in and confirmed.
  enum Kind { up, down, left, right, enter, esc, yes, no, digit, letter, umlaut, sign, fkey, edit, special, rare };
  using Weights = std::array<int, 16>;
  static constexpr Weights InMenu = {25, 40, 70, 90, 70, 15, 20, 10, 20, 20, 5, 10, 10, 20, 10, 5};
  static constexpr Weights InScreen = {50, 80, 50, 80, 140, 5, 40, 20, 80, 70, 10, 20, 25, 50, 30, 10};
  static constexpr Weights Elsewhere = {50, 80, 50, 80, 140, 40, 40, 20, 80, 70, 10, 20, 25, 50, 30, 10};
  static constexpr Weights InTrips = {50, 80, 50, 80, 140, 60, 40, 20, 80, 70, 10, 20, 25, 50, 30, 10};
  const Weights& weights = s == Screen::menu    ? InMenu
                           : s == Screen::trips ? InTrips
                           : inAScreen(s)       ? InScreen
                                                : Elsewhere;
  int total = 0;
  for (int w : weights) total += w;
  int pick = static_cast<int>(below(static_cast<unsigned>(total)));
  int kind = 0;
  while (pick >= weights[static_cast<size_t>(kind)]) pick -= weights[static_cast<size_t>(kind++)];
  switch (kind) {
    case up: return key::Up;
    case down: return key::Down;
    case left: return key::Left;
    case right: return key::Right;
    case enter: return key::Enter;
    case esc: return key::Esc;
    case yes: return below(2) ? "J" : "j";
    case no: return below(2) ? "N" : "n";
    case digit: return std::string(1, static_cast<char>('0' + below(10)));
    case letter: return std::string(1, static_cast<char>((below(2) ? 'a' : 'A') + below(26)));
    case umlaut: return Umlauts[below(Umlauts.size())];
    case sign: return std::string(1, " ,.-/\""[below(6)]);
    case fkey: return FunctionKeys[below(FunctionKeys.size())];
    case edit: return EditingKeys[below(EditingKeys.size())];
    case special: return std::string(1, "MEVA"[below(4)]);
    default: return RareKeys[below(RareKeys.size())];
  }
}

// Back to the menu: ESC leaves forms and prompts, N answers the questions;
// the trip form's one-day question takes nothing but ENTER or M.
std::string Run::drainKey() {
  static const std::string oneDay = cp437("Sie haben eine EINTÄGIGE");
  if (rowHas(22, oneDay)) return key::Enter;
  return below(10) < 7 ? key::Esc : std::string("N");
}

constexpr std::errc DiskErrors[] = {std::errc::no_space_on_device,     std::errc::io_error,
                                    std::errc::read_only_file_system,  std::errc::permission_denied,
                                    std::errc::too_many_files_open,    std::errc::file_too_large,
                                    std::errc::device_or_resource_busy};
// A failing close after a good flush, and a failed flush whose undo fails
// too, leave the bytes written in the file while the write reports an error.
constexpr platform::DiskStep WriteSteps[] = {
    platform::DiskStep::create,     platform::DiskStep::write, platform::DiskStep::sync, platform::DiskStep::rename,
    platform::DiskStep::syncFolder, platform::DiskStep::close, platform::DiskStep::undo};
constexpr platform::DiskStep ReadSteps[] = {platform::DiskStep::open, platform::DiskStep::read};

constexpr const char* StepNames[] = {"open",       "read",  "create", "write",     "sync", "rename",
                                     "syncFolder", "close", "undo",   "driveTest", "lock"};

void Run::planDiskFault(bool reading) {
  const platform::DiskStep step =
      reading ? ReadSteps[below(std::size(ReadSteps))] : WriteSteps[below(std::size(WriteSteps))];
  const std::errc error = DiskErrors[below(std::size(DiskErrors))];
  // A failed folder flush comes after the rename: the save stands, and the
  // file must then equal what the program holds.
  platform::failNextDiskStep(step, error);
  note(std::string("next ") + StepNames[static_cast<int>(step)] + " fails: " + std::make_error_code(error).message());
}

// Faults that wait for the program's next file operations or drive tests.
void Run::injectNow() {
  if (machine_->writableOverride == false && below(40) == 0) {
    machine_->writableOverride.reset();
    note("drive ready for writing again");
  }
  const unsigned what = below(1000);
  if (what < 8) {
    planDiskFault(false);
  } else if (what < 9) {
    planDiskFault(true);  // used up by the next start unless a vehicle history is read first
  } else if (what < 12) {
    machine_->writeFailures += 1 + static_cast<int>(below(3));
    note("write tests fail: " + std::to_string(machine_->writeFailures));
  } else if (what < 14) {
    machine_->writableOverride = false;
    note("drive not ready for writing");
  } else if (what < 16) {
    if (machine_->readableOverride)
      machine_->readableOverride.reset();
    else
      machine_->readableOverride = false;
    note(machine_->readableOverride ? "drive not ready for reading" : "drive ready for reading again");
  } else if (what < 17) {
    platform::clearDiskFaults();
    note("planned disk faults cleared");
  } else if (what < 19 && !printFolderBlocked_) {
    blockPrintFolder(true);
  }
  if (printFolderBlocked_ && below(8) == 0) blockPrintFolder(false);
}

void Run::injectAtStart() {
  if (below(4) == 0) {
    machine_->writeFailures = static_cast<int>(below(4));
    note("write tests fail: " + std::to_string(machine_->writeFailures));
  }
  if (below(8) == 0) {
    machine_->readableOverride = false;
    note("drive not ready for reading");
  }
  if (below(10) == 0) {
    machine_->writableOverride = false;
    note("drive not ready for writing");
  }
  for (unsigned n = below(3); n > 0; --n) planDiskFault(below(6) == 0);
}

// A fault planned or the drive changed (counted), or the printer switched:
// shown in the trace and in the key list of a failure.
void Run::note(const std::string& what, bool fault) {
  if (fault) ++stats_.faultsInjected;
  keyLog_.push_back("<" + what + ">");
  if (trace_) std::fprintf(stderr, "  %s\n", what.c_str());
}

void Run::beforeKey() {
  if (trace_) traceFileChanges();
  if (kind_.faults && !stopped_) noteMasterHeld();
  if (stopped_ || !machine_->script.empty()) return;
  const Screen s = classify();
  if (!caughtUpTold_ && rowHas(23, "in den Stammdaten verbucht")) {
    // Only a save that failed or a program cut short leaves them behind.
    if (!kind_.faults) return fail("the master data were behind the trip file in a run without faults");
    caughtUpTold_ = true;
    ++stats_.caughtUpStarts;
  }
  noteScreen(s);
  if (stopped_) return;
  if (programRunning_ && below(400) == 0) tryASecondProgram();
  if (failed_) return;
  noteMoments();
  changeStep_ = s == Screen::tripChange ? changeStep() : ChangeStep::none;
  if (changeStep_ == ChangeStep::browsing) followBrowsing();
  if (changeStep_ == ChangeStep::noTrips) checkNoTrips();
  if (stopped_) return;
  monthStep_ = isList(s) ? monthStep() : MonthStep::none;
  followMonthly();
  if (stopped_) return;
  if (draining_) {
    if (atRest(s)) {
      stopped_ = true;
      return;
    }
    if (++drainKeys_ > 2000) {
      fail("ESC and N no longer lead back to the menu");
      return;
    }
    push(drainKey());
    return;
  }
  if (keysLeft_ <= 0) {
    // With faults, half of the runs end wherever they are, as if the
    // machine had been switched off; the others find their way back first.
    if (killAtEnd_) {
      stopped_ = true;
      return;
    }
    draining_ = true;
    if (atRest(s)) {
      stopped_ = true;
      return;
    }
    push(drainKey());
    return;
  }
  --keysLeft_;
  ++stats_.keysIn[static_cast<size_t>(s)];
  if (kind_.faults) injectNow();
  switchPrinter();
  advanceClock();
  // The notice that the master data are missing leads into their entry
  // screen, again and again until they are complete: mostly it is left, so
  // that REISEN in an empty folder does not keep the run there.
  if (showing_[static_cast<size_t>(Moment::masterMissing)] && below(4) != 0) {
    push(key::Esc);
    return;
  }
  if (s != Screen::trips && s != Screen::tripChange) filling_ = false;
  if (s == Screen::tripChange) {
    push(tripChangeKey(s));
    return;
  }
  if (isList(s)) {
    push(monthlyKey(s));
    return;
  }
  if (s == Screen::trips && !filling_ && below(100) < 2) {
    beginTripFill(false);
    ++stats_.tripFills;
  }
  if (filling_) {
    push(tripFillKey());
    return;
  }
  if (!burst_.empty() && s != burstScreen_) burst_.clear();
  if (burst_.empty() && isForm(s) && below(100) < 4) planBurst(s);
  if (!burst_.empty()) {
    push(burst_.front());
    burst_.pop_front();
    return;
  }
  if (below(100) < 3) machine_->script.emplace_back(platform::Ticks{1 + static_cast<int>(below(40))});
  const std::string k = randomKey(s);
  if (s == Screen::menu) noteMenuChoice(k);
  push(k);
}

void Run::beginTripFill(bool forChange) {
  filling_ = true;
  fillForChange_ = forChange;
  fillConfirmed_ = false;
  fillKeysLeft_ = 200;
  fillField_ = 0;
  fillPlan_.clear();
}

// REISE ÄNDERN: browsing mostly pages, and now and then the trip shown is
// changed with F5, mostly filled in as a person would (tripFillKey), or
// left with ESC. The warning before the save is answered with ESC (not
// saved) or any other key (saved).
std::string Run::tripChangeKey(Screen s) {
  auto either = [&](const std::string& functionKey, const char* plain) {
    return below(2) ? functionKey : std::string(plain);
  };
  switch (changeStep_) {
    case ChangeStep::browsing: {
      filling_ = false;
      const unsigned r = below(100);
      if (r < 26) return either(key::F1, ";");
      if (r < 46) return either(key::F3, "=");
      if (r < 56) return either(key::F2, "<");
      if (r < 66) return either(key::F4, ">");
      if (r < 80) {
        // Browsing begins at the last trip: half of the changes there page
        // back instead, so that other trips get changed as well.
        if (visit_.shown == visit_.count && below(2) == 0) return either(key::F3, "=");
        if (below(4) != 0) beginTripFill(true);
        return either(key::F5, "?");
      }
      if (r < 87) return key::Esc;
      return randomKey(s);
    }
    case ChangeStep::warning: {
      if (below(4) == 0) return key::Esc;
      std::string k;
      do k = randomKey(s);
      while (k == key::Esc);
      return k;
    }
    default: return filling_ ? tripFillKey() : randomKey(s);
  }
}

// Every key typed in REISE ÄNDERN: where it went, and at the warning
// whether it saves the change of the record shown.
void Run::noteChangeKey(const std::string& k) {
  ChangeVisit& v = visit_;
  v.keyStep = changeStep_;
  v.key = k;
  if (changeStep_ == ChangeStep::browsing && key::code(k) == key::Code::f5) ++stats_.changesBegun;
  if (changeStep_ != ChangeStep::warning || k == key::Esc) return;
  ++stats_.changesToSave;
  v.toSave.insert(v.shown);
  v.saveKeyGiven = true;
  const std::string bytes = bytesOf(folder_.dir() / v.file).value_or("");
  const size_t at = static_cast<size_t>(std::max(v.shown - 1, 0)) * TripRecord::Size;
  v.recordBeforeSave = at < bytes.size() ? bytes.substr(at, TripRecord::Size) : std::string();
  v.formAtSave = formTexts();
  v.allowanceAtSave = allowanceShown();
}

// The notice that the working year has no trips: without faults (a read
// fault gives no trips as well) its trip file is empty or missing.
void Run::checkNoTrips() {
  ++stats_.noTripsNotices;
  if (kind_.faults) return;
  const std::string name = tripFileName(app_->master).value_or("");
  const size_t size = bytesOf(folder_.dir() / name).value_or("").size();
  if (size >= TripRecord::Size)
    fail("REISE ÄNDERN says the working year has no trips, but " + name + " holds " +
         std::to_string(size / TripRecord::Size) + " record(s)");
}

// The fields browsing and the change form show of a trip, as the record
// holds them padded to their width.
struct TripFieldShown {
  const char* name;
  int row, col, width;
  std::string TripRecord::*field;
  bool km;  // only with km accounting
};
constexpr TripFieldShown TripFieldsShown[] = {
    {"departure date", 5, 14, 8, &TripRecord::departureDate, false},
    {"departure time", 5, 39, 5, &TripRecord::departureTime, false},
    {"return date", 6, 14, 8, &TripRecord::returnDate, false},
    {"return time", 6, 39, 5, &TripRecord::returnTime, false},
    {"km start", 7, 20, 6, &TripRecord::kmStart, true},
    {"km end", 7, 39, 6, &TripRecord::kmEnd, true},
    {"km driven", 7, 64, 6, &TripRecord::kmDriven, true},
    {"route", 8, 18, 60, &TripRecord::route, false},
    {"purpose", 9, 18, 60, &TripRecord::purpose, false},
    {"extra text 1", 16, 18, 50, &TripRecord::extraText1, false},
    {"extra text 2", 17, 18, 50, &TripRecord::extraText2, false},
};

std::vector<std::string> Run::formTexts() const {
  std::vector<std::string> texts;
  for (const TripFieldShown& f : TripFieldsShown)
    if (!f.km || app_->kmAccountingOff == 0) texts.push_back(screenText(f.row, f.col, f.width));
  return texts;
}

// The allowance at row 19 as the picture "#####.##" shows it, or as % and
// all its digits when it is too wide.
double Run::allowanceShown() const {
  std::string text = screenText(19, 53, 28);
  const size_t first = text.find_first_not_of(' ');
  if (first != std::string::npos && text[first] == '%') text[first] = ' ';
  return textToNumber(text);
}

std::vector<std::string> recordTexts(const TripRecord& r, bool km) {
  std::vector<std::string> texts;
  for (const TripFieldShown& f : TripFieldsShown)
    if (!f.km || km) texts.push_back(padded(r.*f.field, static_cast<size_t>(f.width)));
  return texts;
}

// Empty when browsing shows the trip of the record.
std::string Run::shownTripProblem(const TripRecord& r) const {
  const bool km = app_->kmAccountingOff == 0;
  for (const TripFieldShown& f : TripFieldsShown) {
    if (f.km && !km) continue;
    const std::string shown = screenText(f.row, f.col, f.width),
                      stored = padded(r.*f.field, static_cast<size_t>(f.width));
    if (shown != stored)
      return std::string("its ") + f.name + " '" + utf8FromCp437(stored) + "' shows as '" + utf8FromCp437(shown) + "'";
  }
  if (!km && !rowBlank(7, 2, 79)) return "row 7 is not blank without km accounting";
  // An amount too wide for the picture shows as % and all its digits.
  const std::string allowance = NumberFormatter("#####.##", textToNumber(r.allowance));
  const std::string shownAllowance = screenText(19, 53, static_cast<int>(allowance.size()));
  if (shownAllowance != allowance) return "its allowance '" + r.allowance + "' shows as '" + shownAllowance + "'";
  return "";
}

// Browsing shows a trip: which one follows from where the last key went.
// The file holds the records it held when browsing began, the one shown is
// on the screen, and a change just saved holds what the form showed.
void Run::followBrowsing() {
  ChangeVisit& v = visit_;
  const bool fromBrowsing = v.keyStep == ChangeStep::browsing;
  if (!v.browsed) {
    v.browsed = true;
    v.file = tripFileName(app_->master).value_or("");
    v.count = static_cast<int>(bytesOf(folder_.dir() / v.file).value_or("").size() / TripRecord::Size);
    v.shown = v.count;
    v.masterAtBrowse = app_->master;
    v.masterFileAtBrowse = bytesOf(folder_.dir() / MasterDataFile);
  } else if (fromBrowsing) {
    switch (key::code(v.key)) {
      case key::Code::f1: v.shown = v.shown >= v.count ? 1 : v.shown + 1; break;
      case key::Code::f3: v.shown = v.shown <= 1 ? v.count : v.shown - 1; break;
      case key::Code::f2: v.shown = 1; break;
      case key::Code::f4: v.shown = v.count; break;
      default: break;  // any other key is not taken
    }
  } else if (!v.saveKeyGiven) {
    v.shown = v.count;  // the change was left: browsing starts again at the last trip
  }
  const bool afterSave = !fromBrowsing && v.saveKeyGiven;
  v.saveKeyGiven = false;
  const std::string bytes = bytesOf(folder_.dir() / v.file).value_or("");
  if (v.count < 1 || bytes.size() != static_cast<size_t>(v.count) * TripRecord::Size)
    return fail(v.file + " is " + std::to_string(bytes.size()) + " bytes long while its trips are changed; it had " +
                std::to_string(v.count) + " records of 570 bytes when browsing began");
  const std::string record = bytes.substr(static_cast<size_t>(v.shown - 1) * TripRecord::Size, TripRecord::Size);
  const TripRecord r = tripRecordOf(record);
  ++stats_.tripsShownChecked;
  if (std::string problem = shownTripProblem(r); !problem.empty())
    return fail("browsing should show trip " + std::to_string(v.shown) + " of " + std::to_string(v.count) + " in " +
                v.file + ", but " + problem + "\nrecord: " + printable(record));
  if (!afterSave) return;
  // With faults the save may have failed: the record is then as it was.
  if (kind_.faults && record == v.recordBeforeSave) return;
  if (recordTexts(r, app_->kmAccountingOff == 0) != v.formAtSave) {
    std::string form;
    for (const std::string& t : v.formAtSave) form += "|" + utf8FromCp437(t);
    return fail("trip " + std::to_string(v.shown) + " of " + v.file + " was changed and saved, but holds other than " +
                "the form showed:\nform:   " + form + "\nrecord: " + printable(record));
  }
  // The form shows the allowance typed to the cent.
  if (std::abs(textToNumber(r.allowance) - v.allowanceAtSave) > 0.0051)
    return fail("trip " + std::to_string(v.shown) + " of " + v.file + " was changed and saved with the allowance " +
                numberText(static_cast<float>(v.allowanceAtSave)) + " on the form, but holds '" + r.allowance + "'");
  if (r.allowanceVatRate != padded(app_->master[item::allowanceInputTaxRate], 5))
    return fail("trip " + std::to_string(v.shown) + " of " + v.file + " was changed and saved with allowance rate '" +
                r.allowanceVatRate + "', not the master data's '" + app_->master[item::allowanceInputTaxRate] + "'");
}

// In a form, now and then a run of keys as a person fills a form in: a
// value of a few digits or letters and ENTER, or ENTER after ENTER to the
// end of the form. Without them a form of 38 fields would hardly ever be
// complete and confirmed. The keys go one by one, each seen by the checks,
// and the rest is dropped once the screen is another.
void Run::planBurst(Screen s) {
  burstScreen_ = s;
  if (below(2) == 0) {
    for (unsigned n = 5 + below(36); n > 0; --n) burst_.push_back(key::Enter);
    return;
  }
  const bool digits = below(2) == 0;
  for (unsigned n = 1 + below(6); n > 0; --n)
    burst_.push_back(std::string(1, static_cast<char>(digits ? '0' + below(10) : 'a' + below(26))));
  burst_.push_back(key::Enter);
}

// The change form's allowance field, after the trip's items.
constexpr int AllowanceField = TripItems::ItemCount + 1;

// The trip item whose field the cursor is in, 0 when none.
int Run::tripFieldAtCursor() const {
  const platform::Cursor& c = machine_->video.cursor;
  if (fillForChange_ && c.row == 19 && c.col >= 53 && c.col <= 61) return AllowanceField;
  for (int n = 1; n <= TripItems::ItemCount; ++n) {
    const FormField& f = tripForm::fieldOf(n);
    if (c.row == f.row && c.col >= f.col && c.col <= f.col + f.length) return n;
  }
  return 0;
}

std::string Run::someLetters(unsigned least, unsigned most) {
  std::string out;
  for (unsigned n = least + below(most - least + 1); n > 0; --n)
    out += below(6) == 0 ? ' ' : static_cast<char>((below(4) ? 'a' : 'A') + below(26));
  return out;
}

// The keys a person types into one field of the trip form: a value that
// passes the field's checks mostly, typed over what the field holds, and
// ENTER. Now and then a function key instead, a trip of several days, an
// office day, cost lines.
void Run::planTripField(int n) {
  namespace ti = tripItem;
  fillField_ = n;
  fillPlan_.clear();
  auto type = [&](const std::string& text) {
    for (char c : text) fillPlan_.emplace_back(1, c);
  };
  auto digits = [&](unsigned count) {
    std::string out(1, static_cast<char>('1' + below(9)));
    while (out.size() < count) out += static_cast<char>('0' + below(10));
    return out;
  };
  auto twoDigits = [&](unsigned from, unsigned to) {
    const unsigned v = from + below(to - from + 1);
    return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
  };
  const bool costText = n > ti::inputTaxCode(1) && n < ti::extraText1 && (n - ti::costText(2)) % 3 == 0;
  const bool costAmount = n >= ti::costAmount(1) && n < ti::extraText1 && (n - ti::costAmount(1)) % 3 == 0;
  const bool taxCode = n >= ti::inputTaxCode(1) && n < ti::extraText1 && (n - ti::inputTaxCode(1)) % 3 == 0;
  if (n == ti::departureDate || n == ti::returnDate) {
    // The date offered; F1 moves it on by a day, making a trip of several days.
    const unsigned forward = n == ti::departureDate ? (below(10) == 0) : below(4) == 0 ? 1 + below(3) : 0;
    for (unsigned i = 0; i < forward; ++i) fillPlan_.push_back(key::F1);
  } else if (n == ti::departureTime || n == ti::returnTime) {
    fillPlan_.push_back(key::Del);
    type((n == ti::departureTime ? twoDigits(6, 11) : twoDigits(12, 20)) + twoDigits(0, 59));
  } else if (n == ti::kmDriven) {
    fillPlan_.push_back(key::Del);
    type(digits(below(40) == 0 ? 6 : 1 + below(4)));
  } else if (n == ti::kmEnd) {
    if (below(4) == 0) fillPlan_.push_back(key::Del);  // the km driven then give the km at the end
  } else if (n == ti::route || n == ti::purpose) {
    const unsigned how = below(10);
    if (how < 3) {
      fillPlan_.push_back(key::F1);  // a text of the table
    } else if (how == 3) {
      fillPlan_.push_back(n == ti::route ? key::F7 : key::F8);  // DIENSTGANG, or an office day
    } else {
      fillPlan_.push_back(key::Del);
      type(someLetters(3, 20));
    }
  } else if (n == ti::costText(1)) {
    if (below(5) == 0) {  // a hotel bill instead of the flat amount
      fillPlan_.push_back(key::Del);
      type(someLetters(3, 12));
    }
  } else if (costText) {
    fillPlan_.push_back(key::Del);
    if (below(3) == 0) type(someLetters(3, 12));  // else empty: on to the extra texts
  } else if (costAmount) {
    fillPlan_.push_back(key::Del);
    type(digits(1 + below(3)) + (below(2) ? "." + twoDigits(0, 99) : ""));
  } else if (taxCode) {
    fillPlan_.push_back(key::Del);
    type(std::string(1, static_cast<char>('0' + below(3))));
  } else if (n == ti::extraText1 || n == ti::extraText2) {
    fillPlan_.push_back(key::Del);
    if (below(4) == 0) type(someLetters(3, 20));  // extra text 1 left empty ends the form
  } else if (n == AllowanceField && below(3) == 0) {
    fillPlan_.push_back(key::Del);  // an allowance of its own instead of the stored one
    type(digits(1 + below(3)) + (below(2) ? "." + twoDigits(0, 99) : ""));
  }
  fillPlan_.push_back(key::Enter);
}

// The next key of a trip being filled in: the questions and notices get
// their answers, each field its value, the form is confirmed with J now and
// then (the trip is stored) and the higher allowance accepted or not. Once
// the confirmation is answered and the form waits in a field again, or after
// 200 keys, the trip is done and random keys go on. A stored trip being
// changed keeps most of its values; its confirmation takes ENTER as yes too.
std::string Run::tripFillKey() {
  static const std::string confirm = "Sind alle Reise-Angaben richtig", higher = cp437("Sollen HÖHERE SPESEN"),
                           shortTrip = "Soll die Reisezeit so bleiben", oneDay = cp437("Sie haben eine EINTÄGIGE");
  auto showing = [&](Moment m) { return showing_[static_cast<size_t>(m)]; };
  if (--fillKeysLeft_ <= 0) filling_ = false;
  if (!filling_) return randomKey(current_);
  if (rowHas(23, confirm)) {
    const bool yes = below(10) != 0;
    fillConfirmed_ = fillConfirmed_ || yes;
    fillField_ = 0;
    fillPlan_.clear();
    if (yes && fillForChange_) return std::array<std::string, 3>{"J", "j", key::Enter}[below(3)];
    return yes ? "J" : "N";
  }
  if (rowHas(23, higher)) return below(2) ? "J" : "N";
  if (rowHas(21, shortTrip)) return below(4) ? "J" : "N";
  if (rowHas(22, oneDay)) return below(4) ? key::Enter : "M";
  if (showing(Moment::notice)) return key::Enter;
  if (showing(Moment::driveNotReady) || showing(Moment::saveFailed)) return below(4) ? key::Enter : key::Esc;
  const int n = tripFieldAtCursor();
  if (fillConfirmed_ && n == tripItem::departureDate && fillPlan_.empty()) {
    filling_ = false;
    return randomKey(current_);
  }
  if (n == 0) return key::Enter;
  if (n != fillField_ || fillPlan_.empty()) planTripField(n);
  std::string k = fillPlan_.front();
  fillPlan_.pop_front();
  return k;
}

// Fault runs: what the program holds whenever it changes. With several saves
// of STAMM4.DAT between two checks at rest (one for each trip stored, one
// for each time the master data entry ends on the way to the trip form),
// a failed later save leaves the file with what an earlier one wrote.
void Run::noteMasterHeld() {
  if (!app_ || (masterLastSeen_ && sameMasterData(*masterLastSeen_, app_->master))) return;
  masterLastSeen_ = app_->master;
  masterHeld_.insert(masterText(app_->master));
}

// The trace shows each write when the program next looks for a key.
void Run::traceFileChanges() {
  FileSet now = filesIn(folder_.dir());
  // The print jobs by their names and sizes.
  std::error_code ec;
  for (fs::directory_iterator it(jobFolder(), ec), end; !ec && it != end; it.increment(ec))
    now[std::string(platform::PrintFolderName) + "/" + it->path().filename().string()] =
        std::to_string(bytesOf(it->path()).value_or("").size()) + " bytes";
  for (const auto& [name, bytes] : now)
    if (!traced_.count(name) || traced_.at(name) != bytes)
      std::fprintf(stderr, "  %s now: %s\n", name.c_str(), printable(bytes).c_str());
  traced_ = std::move(now);
}

void Run::startProgram() {
  ++session_;
  ++stats_.starts;
  app_.reset();
  machine_ = std::make_unique<MonkeyMachine>();
  app_ = std::make_unique<App>(*machine_);
  machine_->beforeKey = [this] { beforeKey(); };
  stampAtRest_ = stampOf(machine_->clock);
  if (trace_) std::fprintf(stderr, "program start %d\n", session_);
  // The program before has ended or was killed: its lock went with it.
  folderLock_.reset();
  folderLock_.emplace(platform::lockDataFolder());
  if (folderLock_->kind != platform::FolderLock::Kind::taken)
    fail("the folder lock was not taken: " + folderLock_->reason.message());
  current_ = Screen::none;
  changeStep_ = ChangeStep::none;
  visit_.keyStep = ChangeStep::none;
  showing_ = {};
  firstRestOfSession_ = true;
  caughtUpTold_ = false;
  programRunning_ = true;
  monthStep_ = MonthStep::none;
  month_ = MonthVisit{};
  dialoguePlan_.clear();
  machine_->lpt1Entry = printer_ != Printer::port;
  printedAtRest_ = printerBytes().size();
  if (kind_.faults) injectAtStart();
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
  auto kmCheckable = [&](float odometer) {
    if (odometer > 999999) ++stats_.kmChecksLeftOut;
    return true;
  };
  if (km && kmCheckable(odometerOf(held)) && odometerOf(held) != kmOf(trim(last.kmEnd)))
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
  if (km && kmCheckable(odometerOf(stored)) && odometerOf(stored) != kmOf(trim(added[*named].kmEnd)))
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

// ---------------------------------------------------------------- MONATLICH

// Where MONATLICH is, by the texts it and the frame's job keeping show.
MonthStep Run::monthStep() const {
  static const std::string printerFailed = std::string("Der Drucker ") + platform::PrinterPortName +
                                           " konnte nicht beschrieben werden",
                           notSaved = "konnte nicht gespeichert werden", drive = "Laufwerk/Diskette nicht bereit",
                           wait = "Drucker bitte startklar machen", sheet = "Bitte neues Blatt in Drucker einlegen!",
                           nothing = " ist kein Eintrag vorhanden !", ask = cp437("Listen-Ausgabe für Monat"),
                           next = cp437("1 Reise VOR blättern"), nothingInRange = " kein Eintrag vorhanden!",
                           askRange = "Listen-Ausgabe vom", askYear = cp437("Kilometer-Liste für das Jahr"),
                           kmPrompt = "KM-Liste drucken",
                           folder = std::string("Der Ordner ") + platform::PrintFolderName + " kann nicht";
  if (rowHas(22, printerFailed)) return MonthStep::printerFailed;
  // The frame keeps the job; the dialogue tests no drive.
  if (rowHas(22, notSaved) || rowHas(23, drive)) return MonthStep::jobSave;
  if (textAt(24, 10, wait) || rowHas(22, folder)) return MonthStep::printerWait;
  if (textAt(24, 10, "Drucker nimmt keine Daten an")) return MonthStep::printerStalled;
  if (textAt(24, 5, sheet)) return MonthStep::newSheet;
  if (textAt(22, 2, " F1 ") && textAt(22, 7, next)) return MonthStep::view;
  if (current_ == Screen::monthly && rowHas(11, nothing)) return MonthStep::nothing;
  if (current_ == Screen::dateRange && rowHas(11, nothingInRange)) return MonthStep::nothing;
  if (current_ == Screen::kmList && textAt(24, 7, kmPrompt)) return MonthStep::kmPrompt;
  if (current_ == Screen::monthly && textAt(11, 20, ask)) return MonthStep::dialogue;
  if (current_ == Screen::dateRange && textAt(11, 20, askRange)) return MonthStep::dialogue;
  if (current_ == Screen::kmList && textAt(11, 20, askYear)) return MonthStep::dialogue;
  return MonthStep::other;
}

// The dialogue's field at the cursor: 0 month, 1 year, 2 monitor or printer; -1 none.
int Run::dialogueField() const {
  const platform::Cursor& c = machine_->video.cursor;
  if (current_ == Screen::dateRange) {
    if (c.row == 11 && c.col >= 39 && c.col <= 47) return 0;
    if (c.row == 11 && c.col >= 56 && c.col <= 64) return 1;
    if (c.row == 13 && c.col >= 54 && c.col <= 55) return 2;
    return -1;
  }
  if (current_ == Screen::kmList) return c.row == 11 && c.col >= 49 && c.col <= 53 ? 0 : -1;
  if (c.row == 11 && c.col >= 46 && c.col <= 48) return 0;
  if (c.row == 11 && c.col >= 55 && c.col <= 59) return 1;
  if (c.row == 13 && c.col >= 54 && c.col <= 55) return 2;
  return -1;
}

// The records of the year's trip file by the month of their departure
// (characters 4 and 5 of its date), in file order; read past the program's
// file functions.
std::map<int, std::vector<int>> Run::tripsByMonth(const std::string& year) const {
  std::map<int, std::vector<int>> found;
  const std::optional<std::string> name = tripFileName(year);
  if (!name) return found;
  const std::string bytes = bytesOf(folder_.dir() / *name).value_or("");
  for (size_t at = 0; at + TripRecord::Size <= bytes.size(); at += TripRecord::Size) {
    const int month = static_cast<int>(textToNumber(bytes.substr(at + 3, 2)));
    found[month].push_back(static_cast<int>(at / TripRecord::Size) + 1);
  }
  return found;
}

std::vector<int> Run::monthRecords(const std::string& year, int month) const {
  const auto byMonth = tripsByMonth(year);
  const auto it = byMonth.find(month);
  return it == byMonth.end() ? std::vector<int>() : it->second;
}

// The keys a person types into a field of the dialogue: mostly a month
// that has trips, else any month, now and then one that is none; the year
// kept mostly; the monitor or the printer, now and then a letter that is
// neither. Each typed over what the field holds, then ENTER.
void Run::planDialogueField(int field) {
  dialoguePlanField_ = field;
  dialoguePlan_.clear();
  dialoguePlan_.push_back(key::Del);
  auto type = [&](const std::string& text) {
    for (char c : text) dialoguePlan_.emplace_back(1, c);
  };
  if (current_ == Screen::kmList) {
    // The year: mostly the working year it shows, now and then another.
    if (below(100) < 80) {
      dialoguePlan_.clear();
    } else {
      const int working = static_cast<int>(textToNumber(app_->master[item::currentYear]));
      type(
          std::array<std::string, 4>{std::to_string(working - 1), std::to_string(working + 1), "1989", "89"}[below(4)]);
    }
    dialoguePlan_.push_back(key::Enter);
    return;
  }
  if (current_ == Screen::dateRange && field < 2) {
    // A date of the working year, mostly: the first one early, the second
    // one late, so that the range mostly holds trips; now and then one of
    // another year (notice 28) or whatever.
    const std::string working = valueOf(app_->master[item::currentYear]);
    const std::string yy = working.size() >= 2 ? working.substr(working.size() - 2) : "89";
    const unsigned how = below(100);
    const int day = 1 + static_cast<int>(below(28)),
              month = field == 0 ? 1 + static_cast<int>(below(6)) : 3 + static_cast<int>(below(10));
    const auto twoDigits = [](int n) {
      return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
    };
    type(twoDigits(day) + "." + twoDigits(std::min(month, 12)) + "." + (how < 90 ? yy : how < 96 ? "90" : "88"));
    dialoguePlan_.push_back(key::Enter);
    return;
  }
  const std::string year = valueOf(screenText(11, 55, 4));
  if (field == 0) {
    const unsigned how = below(100);
    std::string month;
    if (how < 55) {
      const auto byMonth = tripsByMonth(year);
      if (!byMonth.empty()) {
        auto it = byMonth.begin();
        std::advance(it, below(static_cast<unsigned>(byMonth.size())));
        month = std::to_string(it->first);
      }
    }
    if (month.empty() && how < 88) month = std::to_string(1 + below(12));
    if (month.empty()) month = std::array<const char*, 6>{"0", "00", "13", "20", "99", ""}[below(6)];
    if (month.size() == 1 && below(3) == 0) month = "0" + month;
    type(month);
  } else if (field == 1) {
    const unsigned how = below(100);
    if (how < 85) {
      dialoguePlan_.clear();  // the working year stays
    } else if (how < 95) {
      const int working = static_cast<int>(textToNumber(app_->master[item::currentYear]));
      type(std::array<std::string, 4>{std::to_string(working - 1), std::to_string(working + 1),
                                      app_->master[item::currentYear], "89"}[below(4)]);
    }
  } else {
    const unsigned how = below(100);
    type(how < 50 ? (below(2) ? "m" : "M") : how < 92 ? (below(2) ? "d" : "D") : std::string(1, "xa1 "[below(4)]));
  }
  dialoguePlan_.push_back(key::Enter);
}

std::string Run::dialogueKey(Screen s) {
  if (showing_[static_cast<size_t>(Moment::notice)]) return below(4) ? key::Enter : randomKey(s);
  const unsigned r = below(100);
  if (r < 3) return key::Esc;
  if (r < 15) {
    dialoguePlan_.clear();
    return randomKey(s);
  }
  const int field = dialogueField();
  if (field < 0) return randomKey(s);
  if (field != dialoguePlanField_ || dialoguePlan_.empty()) planDialogueField(field);
  std::string k = dialoguePlan_.front();
  dialoguePlan_.pop_front();
  return k;
}

// The keys of MONATLICH: the dialogue filled in, F1 through the trips shown
// and ESC enough to leave them, a printer that is not ready mostly waited
// for, new sheets mostly put in, a job that could not be kept mostly tried
// again.
std::string Run::monthlyKey(Screen s) {
  auto notEsc = [&] {
    std::string k;
    do k = below(2) ? key::Enter : randomKey(s);
    while (k == key::Esc);
    return k;
  };
  const unsigned r = below(100);
  switch (monthStep_) {
    case MonthStep::dialogue: return dialogueKey(s);
    case MonthStep::view: return r < 62 ? key::F1 : r < 74 ? key::Esc : randomKey(s);
    case MonthStep::printerWait: return r < 25 ? key::Esc : notEsc();
    case MonthStep::printerStalled: return r < 30 ? key::Esc : notEsc();
    case MonthStep::newSheet: return r < 12 ? key::Esc : notEsc();
    case MonthStep::jobSave: return r < 25 ? key::Esc : r < 95 ? key::Enter : randomKey(s);
    case MonthStep::kmPrompt: return r < 45 ? (below(2) ? "d" : "D") : r < 75 ? key::Esc : randomKey(s);
    default: return randomKey(s);
  }
}

// Every key typed in MONATLICH: where it went, the dialogue's answers when
// it is confirmed, and how the prompts of printing were answered.
void Run::noteMonthlyKey(const std::string& k) {
  MonthVisit& v = month_;
  v.keyStep = isList(current_) ? monthStep_ : MonthStep::none;
  v.key = k;
  const bool esc = k == key::Esc;
  switch (v.keyStep) {
    case MonthStep::kmPrompt:
      ++stats_.kmPrompts;
      if (k == "d" || k == "D") {
        // Another km list goes into the same job; the printer settings are
        // those of the first.
        if (!v.chosen) v.printer = app_->printer;
        v.chosen = true;
        v.output = 'd';
        v.refusedAtStart = false;
        ++stats_.kmPrintsChosen;
        ++stats_.printsChosen;
      }
      break;
    case MonthStep::dialogue:
      if (current_ == Screen::kmList) break;
      if (current_ == Screen::dateRange) {
        if ((k == key::Enter || k == key::Down) && dialogueField() == 2 &&
            !showing_[static_cast<size_t>(Moment::notice)]) {
          const char output = screenText(13, 54, 1)[0];
          if (output == ' ') break;  // refused with a tone
          v.chosen = true;
          v.fromDate = valueOf(screenText(11, 39, 8));
          v.toDate = valueOf(screenText(11, 56, 8));
          // Dates given the wrong way round are taken the right way round.
          if (sortableDate(v.toDate) < sortableDate(v.fromDate)) std::swap(v.fromDate, v.toDate);
          const std::string yy = v.toDate.size() >= 2 ? v.toDate.substr(v.toDate.size() - 2) : "";
          v.year = (yy.size() == 2 && yy[0] >= '8' ? "19" : "20") + yy;
          v.output = output == 'd' || output == 'D' ? 'd' : 'm';
          v.printer = app_->printer;
          if (v.output == 'd') ++stats_.printsChosen;
        }
        break;
      }
      // ENTER or cursor down in the last field confirms the dialogue.
      if ((k == key::Enter || k == key::Down) && dialogueField() == 2 &&
          !showing_[static_cast<size_t>(Moment::notice)]) {
        const char output = screenText(13, 54, 1)[0];
        if (output != 'm' && output != 'M' && output != 'd' && output != 'D') break;  // refused with a tone
        v.chosen = true;
        v.monthText = valueOf(screenText(11, 46, 2));
        v.month = static_cast<int>(textToNumber(v.monthText));
        v.year = valueOf(screenText(11, 55, 4));
        v.output = output == 'd' || output == 'D' ? 'd' : 'm';
        v.printer = app_->printer;
        if (v.output == 'd') ++stats_.printsChosen;
      }
      break;
    case MonthStep::printerWait:
      if (esc && app_->printChannel.isOpen()) ++v.sheetsRefused;
      if (esc && !app_->printChannel.isOpen()) v.refusedAtStart = true;
      break;
    case MonthStep::newSheet:
      ++stats_.newSheets;
      if (esc) {
        v.stoppedAtSheet = true;
        ++stats_.sheetsGivenUp;
      } else {
        ++v.sheetsContinued;
      }
      break;
    case MonthStep::jobSave:
      if (esc) v.saveGivenUp = true;
      break;
    default: break;
  }
}

// The records of the trip file of the later date's year that depart on or
// after the first date and return on or before the second.
std::vector<int> Run::rangeRecords(const std::string& from, const std::string& to) const {
  std::vector<int> found;
  const std::optional<std::string> name = tripFileName(month_.year);
  if (!name) return found;
  const std::string bytes = bytesOf(folder_.dir() / *name).value_or("");
  for (size_t at = 0; at + TripRecord::Size <= bytes.size(); at += TripRecord::Size) {
    const TripRecord r = tripRecordOf(bytes.substr(at, TripRecord::Size));
    if (sortableDate(r.departureDate) >= sortableDate(from) && sortableDate(r.returnDate) <= sortableDate(to))
      found.push_back(static_cast<int>(at / TripRecord::Size) + 1);
  }
  return found;
}

// At each key in MONATLICH: the step reached is one the answers lead to,
// the view shows the record it should, and a job is open only once the
// printer was chosen.
void Run::followMonthly() {
  MonthVisit& v = month_;
  const MonthStep step = monthStep_;
  const bool entered = step != MonthStep::none && v.keyStep != step;
  if (v.list == ListKind::none) {
    if (current_ == Screen::monthly) v.list = ListKind::monthly;
    if (current_ == Screen::dateRange) v.list = ListKind::dateRange;
    if (current_ == Screen::kmList) v.list = ListKind::kmList;
  }
  // A job is open while the list prints, and closed once the frame keeps
  // it; the time it opened is the time now, for the clock moves only with keys.
  const bool open = app_->printChannel.isOpen();
  if (open && (!v.chosen || v.output != 'd')) return fail("a print job is open, but the printer was not chosen");
  if (open || step == MonthStep::jobSave || step == MonthStep::printerFailed) {
    if (!v.jobSeen) {
      v.jobSeen = true;
      v.stamp = stampOf(machine_->clock);
    }
    if (open) v.jobBytesSeen = app_->printChannel.bytes();
  }
  if (!entered) {
    if (step == MonthStep::view) followView();
    return;
  }
  switch (step) {
    case MonthStep::dialogue: ++stats_.monthDialogues; break;
    case MonthStep::nothing: {
      ++stats_.monthsWithoutTrips;
      if (v.list == ListKind::dateRange) {
        // Dates that are not whole are ordered as the program may take them.
        const std::string told = cp437("Für ") + v.fromDate + "/" + v.toDate + " kein Eintrag vorhanden!",
                          swapped = cp437("Für ") + v.toDate + "/" + v.fromDate + " kein Eintrag vorhanden!";
        const bool whole = v.fromDate.size() == 8 && v.toDate.size() == 8;
        if (!v.chosen || !(textAt(11, 20, told) || (!whole && textAt(11, 20, swapped))))
          return fail("TAGESLISTE should tell '" + utf8FromCp437(told) + "', but row 11 shows '" +
                      utf8FromCp437(screenText(11, 1, 80)) + "'");
        if (const std::vector<int> records = rangeRecords(v.fromDate, v.toDate); !records.empty())
          return fail("TAGESLISTE says " + v.fromDate + "/" + v.toDate + " has no trip, but record " +
                      std::to_string(records.front()) + " of its trip file is one");
        break;
      }
      // Told for the month (with a leading 0 when it is one digit) and the
      // year confirmed, and only when the file has no trip of it.
      const std::string month = v.monthText.size() == 1 ? "0" + v.monthText : v.monthText;
      const std::string told = cp437("Für ") + month + "/" + v.year + " ist kein Eintrag vorhanden !";
      if (!v.chosen || !textAt(11, 20, told))
        return fail("MONATLICH should tell '" + utf8FromCp437(told) + "', but row 11 shows '" +
                    utf8FromCp437(screenText(11, 1, 80)) + "'");
      if (const std::vector<int> records = monthRecords(v.year, v.month); !records.empty())
        return fail("MONATLICH says " + month + "/" + v.year + " has no trip, but record " +
                    std::to_string(records.front()) + " of its trip file is one");
      break;
    }
    case MonthStep::view:
      if (!v.chosen || v.output != 'm') return fail("MONATLICH shows trips, but the monitor was not chosen");
      followView();
      break;
    case MonthStep::printerWait:
      ++stats_.printerWaits;
      if (!v.chosen || v.output != 'd') return fail("MONATLICH waits for the printer, which was not chosen");
      // The machine's port is ready unless switched off, and either LPT1
      // always is; with DRUCK blocked by a file the folder is waited for.
      if (machine_->printerStatusByte == platform::PrinterReadyStatus && !printFolderBlocked_)
        return fail("MONATLICH waits for a printer that is ready");
      break;
    case MonthStep::newSheet: {
      const std::string& paper = v.printer[11];
      if (paper != "E" && paper != "e") return fail("a new sheet is asked for on continuous paper ('" + paper + "')");
      break;
    }
    case MonthStep::jobSave:
      ++stats_.jobSaveFailures;
      v.saveFailed = true;
      if (!v.chosen || v.output != 'd') return fail("a print job's save failed, but the printer was not chosen");
      if (!kind_.faults) return fail("a print job could not be kept in a run without faults");
      break;
    case MonthStep::printerFailed:
      ++stats_.printerFailuresTold;
      v.printerFailedTold = true;
      v.printerFailedText = screenText(23, 1, 80);
      if (printer_ != Printer::failing && printer_ != Printer::stalling)
        return fail("a printer that takes everything is told to have failed");
      break;
    case MonthStep::printerStalled:
      // The job is kept before the printer is waited for.
      ++stats_.printerStalls;
      if (printer_ != Printer::stalling) return fail("a printer that takes everything is waited for");
      if (!v.chosen || v.output != 'd') return fail("the printer is waited for, which was not chosen");
      if (!app_->printChannel.isOpen()) {
        // The printout is complete: its file is there before the printer is fed.
        std::error_code ec;
        bool kept = false;
        if (fs::is_directory(jobFolder(), ec))
          for (const auto& entry : fs::directory_iterator(jobFolder())) {
            const std::string name = entry.path().filename().string();
            kept = kept || (isJobName(name) && !jobs_.count(name));
          }
        if (!kept) return fail("the printer is waited for before the printout is kept");
      }
      break;
    default: break;
  }
}

// The view shows the month's records one by one from the first, F1 the
// next and after the last the first again; each as the file holds it.
void Run::followView() {
  MonthVisit& v = month_;
  if (!v.viewing) {
    v.viewing = true;
    ++stats_.monthViews;
    const bool range = v.list == ListKind::dateRange;
    v.viewRecords = range ? rangeRecords(v.fromDate, v.toDate) : monthRecords(v.year, v.month);
    v.viewAt = 0;
    if (v.viewRecords.empty())
      return fail((range ? "TAGESLISTE shows trips of " + v.fromDate + "/" + v.toDate
                         : "MONATLICH shows trips of " + std::to_string(v.month) + "/" + v.year) +
                  ", which has none");
  } else if (v.keyStep == MonthStep::view && v.key == key::F1) {
    v.viewAt = (v.viewAt + 1) % v.viewRecords.size();
  }
  const int n = v.viewRecords[v.viewAt];
  const std::string name = tripFileName(v.year).value_or("");
  const std::string bytes = bytesOf(folder_.dir() / name).value_or("");
  const std::string record = bytes.substr(static_cast<size_t>(n - 1) * TripRecord::Size, TripRecord::Size);
  const TripRecord r = tripRecordOf(record);
  ++stats_.viewTripsChecked;
  const std::string number = " " + std::to_string(n) + ". Datensatz";
  std::string problem;
  if (!textAt(3, 60, number)) problem = "row 3 shows '" + screenText(3, 60, 21) + "'";
  for (const TripFieldShown& f : TripFieldsShown) {
    const std::string shown = screenText(f.row, f.col, f.width),
                      stored = padded(r.*f.field, static_cast<size_t>(f.width));
    if (problem.empty() && shown != stored)
      problem =
          std::string("its ") + f.name + " '" + utf8FromCp437(stored) + "' shows as '" + utf8FromCp437(shown) + "'";
  }
  for (size_t k = 0; k < r.costLines.size() && problem.empty(); ++k) {
    const int row = 10 + static_cast<int>(k);
    if (screenText(row, 18, 37) != padded(r.costLines[k].costText, 37))
      problem = "its cost line " + std::to_string(k + 1) + " shows as '" + utf8FromCp437(screenText(row, 18, 37)) + "'";
  }
  const std::string allowance = NumberFormatter("#####.##", textToNumber(r.allowance));
  if (problem.empty() && !textAt(20, 11, allowance))
    problem = "its allowance '" + r.allowance + "' shows as '" + screenText(20, 11, 8) + "'";
  if (!problem.empty())
    fail(std::string(v.list == ListKind::dateRange ? "TAGESLISTE" : "MONATLICH") + " should show record " +
         std::to_string(n) + " of " + name + " (trip " + std::to_string(v.viewAt + 1) + " of " +
         std::to_string(v.viewRecords.size()) + " of the list), but " + problem + "\nrecord: " + printable(record));
}

// ---------------------------------------------------------------- print jobs

// What the printer has had since the program started: the machine's port
// keeps it, an LPT1 file holds it; a failing LPT1 takes nothing.
std::string Run::printerBytes() const {
  if (printer_ == Printer::port) return machine_ ? machine_->printed : std::string();
  if (printer_ == Printer::file || printer_ == Printer::stalling) return pipe_ ? pipe_->taken() : std::string();
  return {};
}

// Where the jobs kept so far are: DRUCK, or aside while a file blocks the name.
fs::path Run::jobFolder() const {
  return folder_.dir() / (printFolderBlocked_ ? std::string(platform::PrintFolderName) + ".weg"
                                              : std::string(platform::PrintFolderName));
}

// A file named DRUCK, the folder of the jobs put aside under another name:
// no print job can start, none be kept. Undone, the folder is back.
void Run::blockPrintFolder(bool block) {
  const fs::path folder = folder_.dir() / platform::PrintFolderName,
                 aside = folder_.dir() / (std::string(platform::PrintFolderName) + ".weg");
  std::error_code ec;
  if (block) {
    if (fs::is_directory(folder, ec)) fs::rename(folder, aside);
    std::ofstream(folder, std::ios::binary) << "kein Ordner";
    ++stats_.printFolderBlocks;
  } else {
    fs::remove(folder);
    if (fs::is_directory(aside, ec)) fs::rename(aside, folder);
  }
  printFolderBlocked_ = block;
  note(block ? "DRUCK blocked by a file" : "DRUCK a folder again");
}

// The machine's printer is switched off now and then, and mostly on again
// soon, most of all while the program waits for it.
void Run::switchPrinter() {
  if (printer_ != Printer::port) return;
  std::uint8_t& status = machine_->printerStatusByte;
  if (status != platform::PrinterReadyStatus) {
    if (below(monthStep_ == MonthStep::printerWait ? 4 : 12) != 0) return;
    status = platform::PrinterReadyStatus;
    note("printer on", false);
  } else if (below(monthStep_ == MonthStep::dialogue ? 25 : 600) == 0) {
    status = platform::PrinterAbsentStatus;
    ++stats_.printerOffs;
    note("printer off", false);
  }
}

// Time passes now and then, a few seconds or a minute; a job is named after
// the time of its first print start.
void Run::advanceClock() {
  if (below(100) != 0) return;
  platform::DateTime& t = machine_->clock;
  int seconds = ((t.hour * 60) + t.minute) * 60 + t.second + 1 + static_cast<int>(below(90));
  seconds = std::min(seconds, 24 * 3600 - 1);
  t.hour = seconds / 3600;
  t.minute = seconds / 60 % 60;
  t.second = seconds % 60;
}

// yyyy-mm-dd_hhmmss.PRN, or with _2, _3 ... before the ending.
bool isJobName(const std::string& name) {
  static const std::string shape = "dddd-dd-dd_dddddd";
  if (name.size() < shape.size() + 4 || name.substr(name.size() - 4) != ".PRN") return false;
  for (size_t i = 0; i < shape.size(); ++i)
    if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(name[i])) : name[i] != shape[i]) return false;
  const std::string suffix = name.substr(shape.size(), name.size() - 4 - shape.size());
  if (suffix.empty()) return true;
  if (suffix.size() < 2 || suffix[0] != '_' || suffix[1] == '0' || suffix == "_1") return false;
  for (size_t i = 1; i < suffix.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(suffix[i]))) return false;
  return true;
}

size_t countOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++n;
  return n;
}

std::string hexOf(const std::string& bytes) {
  std::string out;
  char byte[4];
  for (unsigned char c : bytes) {
    std::snprintf(byte, sizeof byte, "%02X ", c);
    out += byte;
  }
  return out.empty() ? "(nothing)" : out.substr(0, out.size() - 1);
}

// Empty when the bytes are a whole job of the monthly report as printed
// with the settings in force when it was chosen: the reset and condensed
// codes first (with the default settings ESC @ ESC R 2 ESC SI), a title
// line for the month on every sheet, one sheet for each new sheet put in,
// the totals and the cost summary unless stopped at a sheet, lines of at
// most 156 characters, CR LF at the end, every sheet filled to the sheet
// length and so, on continuous paper, a whole number of sheets of it. A
// sheet is longer only when its heading, a trip's block at its end or the
// totals and the summary leave no room to fill it (a short sheet length,
// many top lines, a long trip, many kinds of cost): then nothing fills it.
std::string Run::tripJobProblem(const std::string& bytes) {
  const MonthVisit& v = month_;
  const PrinterSettings& p = v.printer;
  const std::string start = ConvertControlCodes(p[1]) + ConvertControlCodes(p[2]), off = ConvertControlCodes(p[7]);
  if (bytes.compare(0, start.size(), start) != 0)
    return "it does not begin with the reset and condensed codes " + hexOf(start) + " but with " +
           hexOf(bytes.substr(0, 12));
  const auto defaults = PrinterSettings::defaults();
  if (p[1] == defaults[1] && p[2] == defaults[2] && bytes.compare(0, 7, "\x1b@\x1bR\x02\x1b\x0f") != 0)
    return "with the default codes it does not begin with 1B 40 1B 52 02 1B 0F but with " + hexOf(bytes.substr(0, 7));
  if (bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0) return "it does not end with CR LF";
  char period[16];
  std::snprintf(period, sizeof period, "%2d/%4d", v.month, static_cast<int>(textToNumber(v.year)));
  const std::string title =
      v.list == ListKind::dateRange
          ? "       REISEKOSTEN - ABRECHNUNG vom " + padded(v.fromDate, 8) + " bis zum " + padded(v.toDate, 8)
          : cp437("       REISEKOSTEN - ABRECHNUNG für Monat ") + period;
  const long sheets = static_cast<long>(countOf(bytes, title));
  const bool single = p[11] == "E" || p[11] == "e";
  const bool whole = !v.stoppedAtSheet && v.sheetsRefused == 0;
  const long expectedSheets = single ? 1 + v.sheetsContinued - v.sheetsRefused : sheets;
  if (sheets < 1 || sheets != expectedSheets)
    return std::to_string(sheets) + " title lines '" + utf8FromCp437(title) + "' instead of " +
           std::to_string(expectedSheets) + " (" + std::to_string(v.sheetsContinued) + " new sheets put in, " +
           std::to_string(v.sheetsRefused) + " printer waits given up)";
  const bool summary = bytes.find("Zusammenstellung Reisekosten:") != std::string::npos;
  if (whole && (!summary || bytes.find("Gesamt-Reise-Kosten") == std::string::npos))
    return "it was not stopped, but lacks the totals or the cost summary";
  if (!whole && summary) return "it was stopped at a sheet, but holds the cost summary";
  stats_.jobPages += sheets;
  if (!single) ++stats_.continuousJobs;
  // Codes that hold a line end of their own would count as lines.
  const std::string codes = start + off;
  if (codes.find_first_of("\r\n") != std::string::npos) {
    ++stats_.jobsWithLineEndCodes;
    return "";
  }
  std::vector<std::string> lines;
  for (size_t at = 0; at < bytes.size();) {
    const size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) break;
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  const std::string foot = std::string(114, ' ') + "       Blatt", rule = "       " + std::string(122, '-');
  auto isFoot = [&](const std::string& line) { return line.rfind(foot, 0) == 0; };
  // The codes are no characters of a line: the reset and condensed codes
  // begin the job and, on single sheets, every sheet put in (after a foot
  // and its empty line, or before the cost summary's short heading);
  // condensed print off begins the first of the three empty lines before
  // the cost summary.
  lines.front().erase(0, start.size());
  for (size_t i = 1; single && !start.empty() && i < lines.size(); ++i) {
    const bool afterFoot = i >= 2 && isFoot(lines[i - 2]) && lines[i - 1].empty();
    const bool summaryHeading = lines[i].rfind(start + title, 0) == 0;
    if (!afterFoot && !summaryHeading) continue;
    if (lines[i].rfind(start, 0) != 0)
      return "its sheet after line " + std::to_string(i) + " does not begin with the codes " + hexOf(start);
    lines[i].erase(0, start.size());
  }
  if (const size_t at = bytes.find("\r\n\r\n\r\n    Zusammenstellung Reisekosten:"); at != std::string::npos) {
    const size_t line = static_cast<size_t>(std::count(bytes.begin(), bytes.begin() + static_cast<long>(at), '\n'));
    if (lines[line] != off)
      return "the line before the cost summary's three empty lines is not condensed print off " + hexOf(off) + " but " +
             hexOf(lines[line]);
    lines[line].clear();
  } else if (summary) {
    return "its cost summary does not follow three empty lines";
  }
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].size() > 156)
      return "its line " + std::to_string(i + 1) + " has " + std::to_string(lines[i].size()) +
             " characters: " + printable(lines[i]);
  // The sheets: each ends with its foot (the next sheet's number from
  // column 115) and an empty line, or, before the cost summary's own sheet,
  // where the summary's short heading begins (a title line with no rule
  // under the name line); the last one ends the job.
  std::vector<std::pair<size_t, size_t>> found;  // lines [first, end)
  size_t first = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (isFoot(lines[i])) {
      found.emplace_back(first, std::min(i + 2, lines.size()));
      first = ++i + 1;
    } else if (i > first && lines[i].rfind(title, 0) == 0 && (i + 2 >= lines.size() || lines[i + 2] != rule)) {
      found.emplace_back(first, i);
      first = i;
    }
  }
  if (first < lines.size()) found.emplace_back(first, lines.size());
  if (static_cast<long>(found.size()) != sheets)
    return std::to_string(found.size()) + " sheets by their feet and headings, but " + std::to_string(sheets) +
           " title lines";
  // Every sheet is filled with empty lines to the sheet length (before its
  // foot, or at its end); only one whose lines leave no room for them is
  // longer, never one shorter.
  const long length = static_cast<long>(std::nearbyint(textToNumber(p[13])));
  // With a sheet of 30 lines or more and at most 10 top lines every trip
  // block, the totals and the summary fit: every sheet is the sheet length.
  const bool exact = length >= 30 && std::nearbyint(textToNumber(p[14])) <= 10;
  long overrun = 0;
  for (size_t k = 0; k < found.size(); ++k) {
    const auto [from, to] = found[k];
    const long n = static_cast<long>(to - from);
    size_t end = to >= from + 2 && isFoot(lines[to - 2]) ? to - 2 : to;
    long fill = 0;
    for (; end > from && lines[end - 1].empty(); --end) ++fill;
    if (exact && n != length)
      return "its sheet " + std::to_string(k + 1) + " of " + std::to_string(found.size()) + " has " +
             std::to_string(n) + " lines for a sheet length of " + std::to_string(length) + " and " + p[14] +
             " top lines, which leave room for everything";
    if (exact) ++stats_.sheetsExact;
    if (fill > 0 ? n != length : n < length)
      return "its sheet " + std::to_string(k + 1) + " of " + std::to_string(found.size()) + " has " +
             std::to_string(n) + " lines, " + std::to_string(fill) + " of them filling it, for a sheet length of " +
             std::to_string(length);
    if (n > length) {
      ++overrun;
      if (trace_)
        std::fprintf(stderr, "  sheet %zu of %zu: %ld lines for a sheet length of %ld, none filling it\n", k + 1,
                     found.size(), n, length);
    }
  }
  stats_.sheetsOverrun += overrun;
  if (!single && length > 0 && overrun == 0) {
    ++stats_.continuousJobsCounted;
    if (lines.size() % static_cast<size_t>(length) != 0)
      return std::to_string(lines.size()) + " lines on continuous paper, which are no whole number of sheets of " +
             std::to_string(length) + " lines";
  }
  return "";
}

// The codes a print start sends: reset and condensed, and with margin flag 0
// the margin's codes and the margin as one byte.
std::string startCodes(const PrinterSettings& p, bool margin) {
  auto blank = [](const std::string& t) { return t.find_first_not_of(' ') == std::string::npos; };
  std::string codes;
  if (!blank(p[1])) codes += ConvertControlCodes(p[1]);
  if (!blank(p[2])) codes += ConvertControlCodes(p[2]);
  if (!margin) return codes;
  if (!blank(p[4])) codes += ConvertControlCodes(p[4]);
  const long m = static_cast<long>(std::nearbyint(static_cast<float>(textToNumber(p[12]))));
  if (!blank(p[12]) && m >= 0 && m <= 255) codes += static_cast<char>(m);
  return codes;
}

std::vector<std::string> linesOfJob(const std::string& bytes) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < bytes.size();) {
    const size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) break;
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

std::string Run::jobProblem(const std::string& bytes) {
  const MonthVisit& v = month_;
  if (isTripList(v.list)) return tripJobProblem(bytes);
  const PrinterSettings& p = v.printer;
  const std::string start = startCodes(p, true), off = ConvertControlCodes(p[7]);
  if (bytes.compare(0, start.size(), start) != 0)
    return "it does not begin with the reset, condensed and margin codes " + hexOf(start) + " but with " +
           hexOf(bytes.substr(0, 14));
  const auto defaults = PrinterSettings::defaults();
  if (p[1] == defaults[1] && p[2] == defaults[2] && p[4] == defaults[4] &&
      bytes.compare(0, 9, "\x1b@\x1bR\x02\x1b\x0f\x1bl") != 0)
    return "with the default codes it does not begin with 1B 40 1B 52 02 1B 0F 1B 6C but with " +
           hexOf(bytes.substr(0, 9));
  const std::string marker = v.list == ListKind::masterList   ? "S T A M M D A T E N - Liste"
                             : v.list == ListKind::suggestion ? "VERBESSERUNGS-VORSCHLAG"
                             : v.list == ListKind::complaint  ? "REKLAMATION '"
                                                              : cp437("Kilometer-Aufstellung für das Jahr ");
  if (bytes.find(marker) == std::string::npos) return "it lacks '" + utf8FromCp437(marker) + "'";
  // The print start is taken out whole below, a margin byte that is a line
  // end with it; condensed print off must hold none.
  if (off.find_first_of("\r\n") != std::string::npos || start.empty() || start[0] != '\x1b') {
    ++stats_.jobsWithLineEndCodes;
    return "";
  }
  // The lines without the codes: the print starts (the km list sends them
  // again on each new sheet and for each list printed), and condensed
  // print off, on a line of its own in the forms and after the last line.
  std::string text;
  for (size_t at = 0; at < bytes.size();) {
    const size_t next = bytes.find(start, at);
    text += bytes.substr(at, next - at);
    if (next == std::string::npos) break;
    at = next + start.size();
  }
  const bool form = v.list == ListKind::suggestion || v.list == ListKind::complaint;
  if (form && !off.empty()) {
    if (text.compare(0, off.size() + 2, off + "\r\n") != 0) return "its first line is not condensed print off";
    text.erase(0, off.size());
  }
  const bool endsOff =
      !off.empty() && text.size() >= off.size() && text.compare(text.size() - off.size(), off.size(), off) == 0;
  if (v.list == ListKind::masterList && !off.empty() && !endsOff) return "it does not end with condensed print off";
  if (endsOff && !form) text.erase(text.size() - off.size());
  if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) return "its last line has no CR LF";
  const std::vector<std::string> lines = linesOfJob(text);
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].size() > 156)
      return "its line " + std::to_string(i + 1) + " has " + std::to_string(lines[i].size()) +
             " characters: " + printable(lines[i]);
  if (v.list != ListKind::kmList) return "";
  // The km list fills every sheet to its length and begins each with its
  // heading, when a sheet holds the heading, a car and the foot.
  const long length = static_cast<long>(std::nearbyint(textToNumber(p[13])));
  const long top = static_cast<long>(std::nearbyint(textToNumber(p[14])));
  if (top < 0 || length < top + 16) return "";
  if (lines.size() % static_cast<size_t>(length) != 0)
    return std::to_string(lines.size()) + " lines, which are no whole number of sheets of " + std::to_string(length);
  for (size_t at = 0; at < lines.size(); at += static_cast<size_t>(length)) {
    ++stats_.jobPages;
    if (lines[at + static_cast<size_t>(top) + 3].rfind(marker, 0) != 0)
      return "its sheet from line " + std::to_string(at + 1) + " does not have its heading's title in line " +
             std::to_string(top + 4) + ": " + printable(lines[at + static_cast<size_t>(top) + 3]);
  }
  return "";
}

// At rest: DRUCK holds the jobs kept before, unchanged, whole jobs only
// and nothing left by a save; a new one only when the printer was chosen,
// named after the time of its first print start with the first suffix free,
// holding what the printer was sent and what the job held at every key.
// When the program came back to the menu by itself, a job that began was
// kept unless its save was given up, and the printer got it either way.
void Run::checkPrintJobs(bool cameBack) {
  const MonthVisit& v = month_;
  const std::string printed = printerBytes();
  const std::string sent = printed.size() >= printedAtRest_ ? printed.substr(printedAtRest_) : printed;
  printedAtRest_ = printed.size();
  std::map<std::string, std::string> now, pdfsNow;
  std::error_code ec;
  const fs::path folder = jobFolder();
  if (fs::is_directory(folder, ec)) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.size() > 4 && name.substr(name.size() - 4) == "neu~")
        return fail(std::string(platform::PrintFolderName) + "/" + name + " was left by a save");
      if (name.size() > 4 && name.substr(name.size() - 4) == ".pdf") {
        pdfsNow[name] = bytesOf(entry.path()).value_or("");
        continue;
      }
      if (!isJobName(name)) return fail(std::string(platform::PrintFolderName) + " holds " + name + ", no job's name");
      now[name] = bytesOf(entry.path()).value_or("");
    }
  }
  // The pages of a job beside it: only beside a kept job, whole (written at
  // once, never half) and never changed once there.
  for (const auto& [name, bytes] : pdfsNow) {
    const std::string job = name.substr(0, name.size() - 4) + ".PRN";
    if (!now.count(job)) return fail(std::string(platform::PrintFolderName) + "/" + name + " stands beside no job");
    if (bytes.rfind("%PDF-", 0) != 0 || bytes.find("%%EOF") == std::string::npos)
      return fail(std::string(platform::PrintFolderName) + "/" + name + " is not a whole PDF");
    const auto seen = pdfs_.find(name);
    if (seen != pdfs_.end() && seen->second != bytes) return fail(name + " changed after it was written");
  }
  for (const auto& [name, bytes] : pdfs_)
    if (!pdfsNow.count(name)) return fail("the pages " + name + " have gone");
  stats_.jobPdfs += static_cast<long>(pdfsNow.size() - pdfs_.size());
  pdfs_ = pdfsNow;
  for (const auto& [name, bytes] : jobs_) {
    const auto it = now.find(name);
    if (it == now.end()) return fail("the print job " + name + " has gone");
    if (it->second != bytes)
      return fail("the print job " + name + " changed after it was kept:\nbefore: " + printable(bytes) +
                  "\nnow:    " + printable(it->second));
  }
  std::vector<std::string> added;
  for (const auto& [name, bytes] : now)
    if (!jobs_.count(name)) added.push_back(name);
  // In the order they were kept: by time, then by suffix (_9 before _15).
  const auto suffix = [](const std::string& name) {
    return name.size() > 21 ? std::atoi(name.c_str() + 18) : 1;  // "yyyy-mm-dd_hhmmss_N.PRN"
  };
  std::sort(added.begin(), added.end(), [&](const std::string& a, const std::string& b) {
    return a.substr(0, 17) != b.substr(0, 17) ? a < b : suffix(a) < suffix(b);
  });
  const bool printing = v.chosen && v.output == 'd';
  if (!printing && !sent.empty())
    return fail("the printer was sent " + std::to_string(sent.size()) +
                " bytes, but was not chosen: " + printable(sent));
  if (added.empty()) {
    // A job that began was either kept or its save given up; a failing
    // printer is told only for a job that closed.
    const bool began = v.jobSeen || !sent.empty() || v.saveFailed || v.printerFailedTold;
    if (cameBack && began && !v.saveGivenUp)
      return fail("a print job began (" + std::to_string(sent.size()) + " bytes sent), but is not in " +
                  std::string(platform::PrintFolderName));
    if (cameBack && v.saveGivenUp && printer_ != Printer::failing && printer_ != Printer::stalling && sent.empty())
      return fail("a print job whose save was given up never reached the printer");
    if (cameBack && printer_ == Printer::failing && v.saveGivenUp && !v.printerFailedTold)
      return fail("the failing printer was not told after the job's save was given up");
    if (v.printerFailedText.find("Der Ausdruck steht in") != std::string::npos)
      return fail("the failing printer is told with a job file that was not kept: " + v.printerFailedText);
    // The km list may print (its save given up, the printer fed all the
    // same), then be refused at its next print start.
    if (v.refusedAtStart && !sent.empty() && v.list != ListKind::kmList)
      return fail("the printer wait was given up, but the printer was sent " + std::to_string(sent.size()) + " bytes");
    if (v.saveGivenUp) ++stats_.jobsGivenUp;
    return;
  }
  // Each printout is a job of its own, kept when its last page is done: only
  // the km list, whose prompt prints again, leaves several in one visit.
  if (added.size() > 1 && v.list != ListKind::kmList)
    return fail(added[0] + " and " + added[1] + " both appeared in " + platform::PrintFolderName);
  if (!printing) return fail("the print job " + added.front() + " appeared, but the printer was not chosen");
  // The km list may print, then be refused at its next print start.
  if (v.refusedAtStart && v.list != ListKind::kmList)
    return fail("the print job " + added.front() + " appeared, but the printer wait was given up");
  std::string allJobs;
  for (const std::string& name : added) allJobs += now.at(name);
  if (added.size() == 1) {
    const std::string& name = added.front();
    const std::string& bytes = now.at(name);
    // The time of its print start: not before the job was first seen open
    // at a key (or, never seen open, begun and kept within one key, not
    // before the last check at rest), and not after now. A visit may hold a
    // job given up before the one kept, and a printer that stalls lets the
    // clock run while it is waited for.
    const std::string nowText = stampOf(machine_->clock);
    const std::string stem = name.substr(0, 17);
    const std::string earliest = v.jobSeen ? v.stamp : stampAtRest_;
    if (stem < earliest || stem > nowText)
      return fail("the print job is kept as " + name + ", not at the time of its print start (" + earliest + ".." +
                  nowText + ")");
    std::string expected = stem + ".PRN";
    for (int n = 2; jobs_.count(expected); ++n) expected = stem + "_" + std::to_string(n) + ".PRN";
    if (name != expected) return fail("the print job is kept as " + name + " instead of " + expected);
    if (v.jobSeen && stem == v.stamp && bytes.compare(0, v.jobBytesSeen.size(), v.jobBytesSeen) != 0)
      return fail("the print job " + name + " does not begin with what the job held at the last key:\nfile: " +
                  printable(bytes) + "\nheld: " + printable(v.jobBytesSeen));
  }
  // A printout whose save was given up went to the printer all the same.
  bool sentRight = v.saveGivenUp ? sent.find(now.at(added.front())) != std::string::npos : sent == allJobs;
  // A printer given up while it stalled took the beginning of the job.
  // A job given up before it took part of its bytes too.
  if (printer_ == Printer::stalling)
    sentRight = sentRight || added.size() > 1 || v.saveGivenUp ||
                (sent.size() <= allJobs.size() && allJobs.compare(0, sent.size(), sent) == 0);
  if (printer_ != Printer::failing && !sentRight)
    return fail("the printer was sent other bytes (" + std::to_string(sent.size()) + ") than the jobs " +
                added.front() + ".. hold (" + std::to_string(allJobs.size()) + ")");
  const std::string& last = added.back();
  if (cameBack && printer_ == Printer::failing &&
      (!v.printerFailedTold ||
       v.printerFailedText.find(std::string(platform::PrintFolderName) + "/" + last) == std::string::npos))
    return fail("the failing printer was not told with the job's file " + last + ": row 23 '" +
                utf8FromCp437(v.printerFailedText) + "'");
  for (const std::string& name : added) {
    const std::string& bytes = now.at(name);
    if (std::string problem = jobProblem(bytes); !problem.empty())
      return fail(
          "the print job " + name + " of " + ListKindNames[static_cast<int>(v.list)] + " " +
          (v.list == ListKind::dateRange ? v.fromDate + "-" + v.toDate : std::to_string(v.month) + "/" + v.year) +
          " (paper '" + v.printer[11] + "', sheet length '" + v.printer[13] + "', top lines '" + v.printer[14] +
          "') is not whole: " + problem);
    ++stats_.jobsKept;
    ++stats_.jobsByList[static_cast<size_t>(v.list)];
    stats_.jobBytes += static_cast<long>(bytes.size());
    jobs_[name] = bytes;
  }
}

// The program ended by itself (or a fatal error ended it), or the keys ran out.
void Run::afterProgram(bool returned, const Ending& ending) {
  if (failed_) return;
  if (returned && ending.status == Status::done) {
    ++stats_.programEnds;
    if (!kind_.faults && !ending.notSaved.empty()) return fail("program end did not save: " + ending.notSaved);
    if (ending.notSaved.empty()) {
      const auto stored = bytesOf(folder_.dir() / "STAMM4.DAT");
      if (stored != masterText(app_->master))
        return fail("after J at the program end STAMM4.DAT is not what the program holds:\nfile:    " +
                    printable(stored) + "\nprogram: " + printable(masterText(app_->master)));
    }
  }
  // Given up at a start-up prompt the program holds only part of the data.
  const bool holdsEverything = !(returned && ending.status == Status::gaveUp);
  if (holdsEverything || kind_.faults) {
    checkAtRest(!kind_.faults && holdsEverything && (draining_ || returned));
  }
  if (!kind_.faults && holdsEverything) {
    previousSessionHeld_.emplace();
    for (const std::string& name : DataFiles) *previousSessionHeld_ += textFor(name, *app_);
  }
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

bool Run::go() {
  seedRunning = seed_;
  // Should the program crash, the last of these lines names the run.
  std::fprintf(stderr, "monkey run: seed %llu, %ld keys\n", static_cast<unsigned long long>(seed_), keys_);
  ++stats_.runs;
  if (kind_.seeded) writeCompleteData(folder_, below(2) == 0);
  // Most runs print to the machine's port; some to an LPT1 pipe, some to
  // an LPT1 that takes nothing.
  const unsigned printer = below(100);
  printer_ = printer < 65   ? Printer::port
             : printer < 80 ? Printer::file
             : printer < 90 ? Printer::failing
                            : Printer::stalling;
  if (printer_ == Printer::file) {
    // Wide enough for every job of a run: the run reads it only at rest.
    pipe_.emplace(folder_);
    pipe_->widen(1 << 20);
  }
  if (printer_ == Printer::stalling) {
    pipe_.emplace(folder_);
    pipe_->widen(4096);  // the least a pipe holds: the sheets of a list do not fit
  }
  if (printer_ == Printer::failing) fs::create_symlink("/dev/full", folder_.dir() / platform::PrinterPortName);
  snapshot_ = filesIn(folder_.dir());
  keysLeft_ = keys_;
  killAtEnd_ = kind_.faults && below(2) == 0;
  for (;;) {
    startProgram();
    bool returned = false;
    Ending ending;
    try {
      ending = runProgram(*app_);
      returned = true;
      programRunning_ = false;
    } catch (const platform::ScriptExhausted&) {
    } catch (const platform::Fatal& f) {
      programRunning_ = false;
      // A data file that cannot be read stops the start: with planned read
      // faults that is right, at any other time it is a fault.
      ++stats_.fatalStarts;
      if (!kind_.faults || f.exitStatus != platform::CouldNotStart)
        fail(std::string("the program ended with a fatal error: ") + f.what());
      current_ = Screen::none;
      if (failed_) return false;
      checkAtRest(false);
      if (failed_) return false;
      if (keysLeft_ <= 0) break;
      continue;
    } catch (const std::exception& e) {
      fail(std::string("unexpected exception: ") + e.what());
      return false;
    }
    if (failed_) return false;
    afterProgram(returned, ending);
    if (failed_) return false;
    if (!returned || keysLeft_ <= 0 || draining_) break;
  }
  machine_->beforeKey = nullptr;
  stopped_ = true;
  finalChecks();
  folderLock_.reset();
  return !failed_;
}

// A second program started on the folder while this one runs, at any
// moment of it, is kept out: the lock must hold from the start to the end,
// whatever files the program opens and closes meanwhile (closing any
// descriptor of the lock file would drop a record lock). The child only
// makes system calls, as a child of a process with threads must.
void Run::tryASecondProgram() {
  const pid_t self = ::getpid();
  const pid_t child = ::fork();
  if (child == 0) {
    const int fd = ::open(platform::LockFileName, O_RDWR | O_CLOEXEC);
    struct flock want {};
    want.l_type = F_WRLCK;
    want.l_whence = SEEK_SET;
    struct flock held = want;
    const bool keptOut = fd >= 0 && ::fcntl(fd, F_SETLK, &want) != 0 && ::fcntl(fd, F_GETLK, &held) == 0 &&
                         held.l_type != F_UNLCK && held.l_pid == self;
    ::_exit(keptOut ? 0 : 1);
  }
  if (child < 0) return;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return fail("a second program on the folder would not have been kept out");
  ++stats_.secondStartsRefused;
  note("a second program on the folder kept out", false);
}

// ---------------------------------------------------------------- batches

void printStats(int batch, const Stats& s, double seconds) {
  std::ostringstream out;
  out << "monkey batch " << batch << ": " << s.runs << " runs, " << s.keys << " keys, " << seconds << " s, " << s.starts
      << " program starts (" << s.fatalStarts << " stopped by a file that could not be read), " << s.programEnds
      << " program ends, " << s.restChecks << " checks at rest, " << s.faultsInjected
      << " faults planned\n  screens entered:";
  for (int i = 1; i < ScreenCount; ++i) out << ' ' << ScreenNames[i] << '=' << s.entered[static_cast<size_t>(i)];
  out << "\n  keys by screen:";
  for (int i = 1; i < ScreenCount; ++i) out << ' ' << ScreenNames[i] << '=' << s.keysIn[static_cast<size_t>(i)];
  out << "\n  trips: " << s.tripFills << " fill-ins begun, " << s.tripsStored << " stored, " << s.kmChecksLeftOut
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
  for (int i = 0; i < MomentCount; ++i) out << ' ' << MomentNames[i] << '=' << s.moments[static_cast<size_t>(i)];
  out << "\n  J/N questions by screen:";
  for (int i = 1; i < ScreenCount; ++i)
    if (s.questions[static_cast<size_t>(i)]) out << ' ' << ScreenNames[i] << '=' << s.questions[static_cast<size_t>(i)];
  out << "\n  menu items chosen:";
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < 6; ++i)
      if (MenuItemNames[t][i]) out << ' ' << MenuItemNames[t][i] << '=' << s.chosen[t][i];
  out << "\n  files changed:";
  for (const auto& [name, n] : s.fileChanges) out << ' ' << name << '=' << n;
  std::cout << out.str() << std::endl;
}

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

}  // namespace

TEST(Monkey, Batch1) { runBatch(1); }
TEST(Monkey, Batch2) { runBatch(2); }
TEST(Monkey, Batch3) { runBatch(3); }
TEST(Monkey, Batch4) { runBatch(4); }
TEST(Monkey, Batch5) { runBatch(5); }
TEST(Monkey, Batch6) { runBatch(6); }
TEST(Monkey, Batch7) { runBatch(7); }
TEST(Monkey, Batch8) { runBatch(8); }
