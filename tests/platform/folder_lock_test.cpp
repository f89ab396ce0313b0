/*
 * Tests the lock on the data folder with real processes and real files. lockDataFolder() takes no
 * path and works on the current folder, so a Rig is set up first to supply one. For contention, a
 * forked child makes the same call and reports the outcome over a pipe before the test tries for
 * itself. Errors in opening the lock file are staged on disk or ordered through failNextDiskStep()
 * ahead of the call.
 */
#include "platform/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "support/rig.h"

namespace {

namespace fs = std::filesystem;
using platform::FolderLock;

// A process of its own that holds the current folder, as a second program
// would: record locks of one process never keep that process out.
class OtherProgram {
 public:
  OtherProgram() {
    int ready[2];
    // Without a pipe nothing is forked: holds() stays false and pid_ stays -1, so the destructor
    // has nothing to kill.
    if (::pipe(ready) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      const FolderLock lock = platform::lockDataFolder();
      const char took = lock.kind == FolderLock::Kind::taken ? 'y' : 'n';
      (void)::write(ready[1], &took, 1);
      // The child must not leave this loop: it would run on as a second copy of the test, and
      // leaving the scope would end the life of its lock object.
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char took = 'n';
    // Blocks until the child has tried for the lock, so the constructor returns with the outcome
    // settled. If the child dies first, read returns 0 and took stays 'n'; that works only because
    // the parent has closed its own write end.
    if (pid_ > 0 && ::read(ready[0], &took, 1) != 1) took = 'n';
    ::close(ready[0]);
    holds_ = took == 'y';
  }
  ~OtherProgram() { kill(); }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  pid_t pid() const { return pid_; }
  // The outcome at construction; kill() does not reset it.
  bool holds() const { return holds_; }
  // Waiting for the child ensures that its lock is gone on return. Setting pid_ to -1 makes the
  // destructor's later call do nothing, and stops pid() from naming the old process.
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool holds_ = false;
};

}  // namespace

TEST(FolderLock, ASecondProgramIsRefusedUntilTheFirstIsGone) {
  Rig rig;
  OtherProgram first;
  ASSERT_TRUE(first.holds());
  {
    const FolderLock second = platform::lockDataFolder();
    EXPECT_EQ(second.kind, FolderLock::Kind::heldByOther);
    EXPECT_EQ(second.holder, first.pid());
    EXPECT_FALSE(second.startAllowed());
    EXPECT_EQ(platform::lockRefusal(second, "/home/hans/reisen"),
              "Der Datenordner /home/hans/reisen wird bereits von ZELVAN benutzt (Prozess " +
                  std::to_string(first.pid()) +
                  "). Zwei Programme im selben Ordner würden einander die Daten überschreiben: bitte das andere "
                  "Programm beenden oder in einem anderen Ordner starten.");
  }
  // Whoever cannot write the lock file still learns that the folder is in use.
  for (std::errc noRight : {std::errc::permission_denied, std::errc::read_only_file_system}) {
    platform::failNextDiskStep(platform::DiskStep::lock, noRight);
    const FolderLock readOnly = platform::lockDataFolder();
    // The same two errors give notWritable in the next test, where no one holds the lock.
    EXPECT_EQ(readOnly.kind, FolderLock::Kind::heldByOther) << static_cast<int>(noRight);
    EXPECT_EQ(readOnly.holder, first.pid());
  }

  // Killed outright: the lock file stays, the lock goes with the process.
  first.kill();
  ASSERT_TRUE(rig.exists("ZELVAN.LCK"));
  const FolderLock next = platform::lockDataFolder();
  EXPECT_EQ(next.kind, FolderLock::Kind::taken);
  EXPECT_TRUE(next.startAllowed());
  EXPECT_EQ(platform::lockRefusal(next, "/x"), "");
  // And the one who holds it now keeps out the next.
  OtherProgram third;
  // The child is forked while next is still alive, but record locks are not inherited, so it is
  // refused like a stranger.
  EXPECT_FALSE(third.holds());
}

TEST(FolderLock, WhatStandsUnderTheLockFilesName) {
  const struct {
    const char* what;
    // A plain function pointer, so the lambdas cannot capture and reach the folder through the Rig
    // alone.
    void (*prepare)(Rig&);
    std::errc fault;  // of opening the lock file, none when {}
    FolderLock::Kind kind;
    const char* refusal;  // after the folder's name
  } cases[] = {
      {"a lock file of an earlier run, with bytes in it",
       [](Rig& r) { r.writeFile("ZELVAN.LCK", "kept"); },
       {},
       FolderLock::Kind::taken,
       ""},
      {"a link, never followed",
       [](Rig& r) {
         r.writeFile("target", "kept");
         fs::create_symlink("target", r.dir() / "ZELVAN.LCK");
       },
       {},
       FolderLock::Kind::failed,
       " kann nicht benutzt werden: Ist eine symbolische Verknüpfung"},
      {"a folder",
       [](Rig& r) { fs::create_directory(r.dir() / "ZELVAN.LCK"); },
       {},
       FolderLock::Kind::failed,
       " kann nicht benutzt werden: Ist ein Verzeichnis"},
      {"no right to create it", [](Rig&) {}, std::errc::permission_denied, FolderLock::Kind::notWritable, ""},
      {"a write-protected disk", [](Rig&) {}, std::errc::read_only_file_system, FolderLock::Kind::notWritable, ""},
      {"an I/O error", [](Rig&) {}, std::errc::io_error, FolderLock::Kind::failed,
       " kann nicht benutzt werden: Ein-/Ausgabefehler"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new Rig for each row keeps one row's lock file out of the next.
    Rig rig;
    c.prepare(rig);
    if (c.fault != std::errc{}) platform::failNextDiskStep(platform::DiskStep::lock, c.fault);
    const FolderLock lock = platform::lockDataFolder();
    EXPECT_EQ(lock.kind, c.kind);
    const std::string refusal = platform::lockRefusal(lock, "/d");
    // An empty refusal expects no text at all, not the bare prefix. The folder row expects "Die
    // Sperrdatei ZELVAN.LCK im Datenordner /d kann nicht benutzt werden: Ist ein Verzeichnis".
    EXPECT_EQ(refusal, std::string(c.refusal).empty()
                           ? ""
                           : "Die Sperrdatei ZELVAN.LCK im Datenordner /d" + std::string(c.refusal));
    if (rig.exists("target")) {
      EXPECT_EQ(rig.readFile("target"), "kept");
    }
    if (c.kind == FolderLock::Kind::taken) {
      // Taking the lock must neither truncate nor overwrite what the file already holds.
      EXPECT_EQ(rig.readFile("ZELVAN.LCK"), "kept");
    }
  }
}

// A folder that not even root may write: the program starts there without
// the lock, as it always started read-only.
TEST(FolderLock, AFolderNoOneMayWriteStartsWithoutTheLock) {
  if (!fs::is_directory("/sys/kernel")) GTEST_SKIP() << "no /sys";
  Rig rig;
  fs::current_path("/sys/kernel");
  const FolderLock lock = platform::lockDataFolder();
  // Back to the Rig's folder before the checks, which is why the last one needs an absolute path.
  fs::current_path(rig.dir());
  EXPECT_EQ(lock.kind, FolderLock::Kind::notWritable) << lock.reason.message();
  EXPECT_TRUE(lock.startAllowed());
  EXPECT_FALSE(fs::exists("/sys/kernel/ZELVAN.LCK"));
}
