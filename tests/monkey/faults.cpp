// What goes wrong in the runs with faults: single steps of the file
// operations, the drive, the print folder; and in every run the printer,
// the clock and a second program on the folder.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "monkey/run.h"
#include "platform/files.h"
#include "platform/printer_device.h"

namespace monkey {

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
static_assert(std::size(StepNames) == static_cast<size_t>(platform::DiskStep::lock) + 1,
              "a name for every disk step, in the order of DiskStep");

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

}  // namespace monkey
