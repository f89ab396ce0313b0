// Driving a run: the program started on its folder, the key loop that
// asks every part what to type and check next, and the end of the run.
#include "monkey/run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "frame/program.h"
#include "monkey/keys.h"
#include "monkey/seeded_folder.h"
#include "platform/fatal.h"
#include "platform/printer_device.h"

namespace monkey {

std::atomic<long> keysFed{0};
std::atomic<std::uint64_t> seedRunning{0};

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

}  // namespace monkey
