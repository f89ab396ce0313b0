#pragma once
// One program per data folder. Two programs on the same files would each
// save what they hold in memory over what the other stored: a trip stored
// in one is gone once the other confirms a change, and the master data go
// back to the older counters. A record lock (fcntl) on a lock file in the
// folder keeps the second one out; the kernel drops it with its process, so
// a lock file left by a killed program never stands in the way, and it also
// holds on a network folder.
#include <sys/types.h>
#include <string>
#include <system_error>

namespace platform {

inline constexpr const char* LockFileName = "ZELVAN.LCK";

class FolderLock {
 public:
  enum class Kind {
    taken,        // this program holds the folder
    heldByOther,  // another program does: holder is its process, 0 when the system does not say
    notWritable,  // the lock file cannot be created: the folder is used without the lock
    failed,       // the lock file is there but unusable (a link, a folder, an I/O error)
  };

  FolderLock() = default;
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  Kind kind = Kind::failed;
  pid_t holder = 0;
  std::error_code reason;  // notWritable, failed

  // May the program start on the folder?
  bool startAllowed() const { return kind == Kind::taken || kind == Kind::notWritable; }

 private:
  friend FolderLock lockDataFolder();
  int fd_ = -1;
};

// Takes the lock of the current folder, held until the FolderLock goes.
FolderLock lockDataFolder();

// Why the program does not start on the folder (path as shown to the user),
// in German; empty when it may.
std::string lockRefusal(const FolderLock& lock, const std::string& folder);

}  // namespace platform
