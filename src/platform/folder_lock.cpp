#include "platform/folder_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/fatal.h"
#include "platform/files.h"

namespace platform {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

struct flock wholeFile(short type) {
  struct flock region {};
  region.l_type = type;
  region.l_whence = SEEK_SET;
  region.l_start = 0;
  region.l_len = 0;  // to the end, however long the file gets
  return region;
}

// The process that holds a write lock on the file, if any; 0 for one the
// system does not name (a lock held on another machine of a network folder).
bool heldElsewhere(int fd, pid_t& holder) {
  struct flock probe = wholeFile(F_WRLCK);
  if (::fcntl(fd, F_GETLK, &probe) != 0 || probe.l_type == F_UNLCK) return false;
  holder = probe.l_pid > 0 ? probe.l_pid : 0;
  return true;
}

// Lack of the right to write the folder, or a disk that takes nothing: the
// program starts read-only there, as it always has, for whoever only looks.
bool cannotCreate(int error) {
  return error == EACCES || error == EPERM || error == EROFS || error == ENOSPC || error == EDQUOT;
}

}  // namespace

FolderLock::FolderLock(FolderLock&& other) noexcept
    : kind(other.kind), holder(other.holder), reason(other.reason), fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    kind = other.kind;
    holder = other.holder;
    reason = other.reason;
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

FolderLock lockDataFolder() {
  FolderLock lock;
  // Created when missing, never emptied and never removed: the lock, not
  // the file, says whether the folder is in use. O_NOFOLLOW: a link planted
  // under the name is not followed to some other file.
  std::error_code ec = plannedFault(DiskStep::lock);
  int fd = ec ? -1 : ::open(LockFileName, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0 && !ec) ec = lastError();
  if (fd < 0) {
    if (!cannotCreate(ec.value())) {
      lock.kind = FolderLock::Kind::failed;
      lock.reason = ec;
      return lock;
    }
    // The folder (or the lock file of another user) cannot be written. A
    // program that can write it may still be running there, and then this
    // one must not start either: the lock is looked at through a read-only
    // descriptor, which F_GETLK is content with.
    const int look = ::open(LockFileName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    pid_t holder = 0;
    const bool held = look >= 0 && heldElsewhere(look, holder);
    if (look >= 0) ::close(look);
    lock.kind = held ? FolderLock::Kind::heldByOther : FolderLock::Kind::notWritable;
    lock.holder = holder;
    lock.reason = ec;
    return lock;
  }
  // The holder may end between the failed attempt and the question who it
  // is: then the next attempt may well succeed.
  for (int attempt = 0; attempt < 3; ++attempt) {
    struct flock region = wholeFile(F_WRLCK);
    if (::fcntl(fd, F_SETLK, &region) == 0) {
      lock.kind = FolderLock::Kind::taken;
      lock.fd_ = fd;
      return lock;
    }
    if (errno != EACCES && errno != EAGAIN) {
      lock.kind = FolderLock::Kind::failed;
      lock.reason = lastError();
      ::close(fd);
      return lock;
    }
    if (heldElsewhere(fd, lock.holder)) {
      lock.kind = FolderLock::Kind::heldByOther;
      ::close(fd);
      return lock;
    }
  }
  lock.kind = FolderLock::Kind::heldByOther;
  ::close(fd);
  return lock;
}

std::string lockRefusal(const FolderLock& lock, const std::string& folder) {
  switch (lock.kind) {
    case FolderLock::Kind::taken:
    case FolderLock::Kind::notWritable: return {};
    case FolderLock::Kind::heldByOther:
      return "Der Datenordner " + folder + " wird bereits von ZELVAN benutzt" +
             (lock.holder > 0 ? " (Prozess " + std::to_string(lock.holder) + ")" : std::string()) +
             ". Zwei Programme im selben Ordner würden einander die Daten überschreiben: bitte das andere "
             "Programm beenden oder in einem anderen Ordner starten.";
    case FolderLock::Kind::failed:
      return std::string("Die Sperrdatei ") + LockFileName + " im Datenordner " + folder +
             " kann nicht benutzt werden: " +
             (lock.reason == std::errc::too_many_symbolic_link_levels ? std::string("Ist eine symbolische Verknüpfung")
                                                                      : germanReason(lock.reason));
  }
  return {};
}

}  // namespace platform
