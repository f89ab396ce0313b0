#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;

namespace platform {
namespace {

char fold(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool sameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

bool wildMatch(const char* p, const char* s) {
  for (; *p; ++p, ++s) {
    if (*p == '*') {
      for (const char* t = s;; ++t) {
        if (wildMatch(p + 1, t)) return true;
        if (!*t) return false;
      }
    }
    if (!*s) return false;
    if (*p != '?' && fold(*p) != fold(*s)) return false;
  }
  return !*s;
}

template <class Match>
std::optional<std::string> firstRegular(Match match) {
  std::error_code ec;
  for (fs::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;  // hidden
    std::error_code sec;
    if (!it->is_regular_file(sec)) continue;
    if (match(name)) return name;
  }
  return std::nullopt;
}

std::error_code lastError() { return {errno, std::generic_category()}; }

std::vector<std::pair<DiskStep, std::errc>>& faults() {
  static std::vector<std::pair<DiskStep, std::errc>> pending;
  return pending;
}

// The error a test has planned for this step, taken once.
std::error_code injected(DiskStep step) {
  auto& pending = faults();
  for (auto it = pending.begin(); it != pending.end(); ++it)
    if (it->first == step) {
      const std::error_code ec = std::make_error_code(it->second);
      pending.erase(it);
      return ec;
    }
  return {};
}

// An entry of that name (case ignored) of any kind: a file, a folder, a link.
std::optional<std::string> anyEntry(const std::string& name) {
  std::error_code ec;
  for (fs::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (sameName(entry, name)) return entry;
  }
  return std::nullopt;
}

// Straight into a string of the file's size: a year's trips can be tens of
// megabytes, which growing piece by piece would copy over and over.
std::error_code readAll(int fd, std::string& out) {
  struct stat st {};
  size_t got = 0;
  out.resize(::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0);
  for (;;) {
    if (got == out.size()) out.resize(got + 65536);  // grown since, or of unknown size
    const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    if (n == 0) {
      out.resize(got);
      return {};
    }
    got += static_cast<size_t>(n);
  }
}

std::error_code syncFolderOf(const fs::path& file) {
  if (auto ec = injected(DiskStep::syncFolder)) return ec;
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return lastError();
  std::error_code ec;
  if (::fsync(fd) != 0 && errno != EINVAL) ec = lastError();
  ::close(fd);
  return ec;
}

// Where the bytes of a file of that name really go: an existing file found
// whatever its case, through a link to its target; otherwise the name as given.
std::error_code realTarget(const std::string& name, fs::path& target) {
  const std::optional<std::string> entry = anyEntry(name);
  target = entry.value_or(name);
  std::error_code ec;
  if (entry && fs::is_symlink(target, ec)) {
    fs::path resolved = fs::canonical(target, ec);
    if (ec) return ec;  // a broken link: there is nothing to write through to
    target = resolved;
  }
  return {};
}

std::error_code writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    done += static_cast<size_t>(n);
  }
  return {};
}

std::error_code writeAllAt(int fd, const std::string& bytes, off_t at) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, at + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    done += static_cast<size_t>(n);
  }
  return {};
}

std::error_code readAt(int fd, size_t length, off_t at, std::string& out) {
  out.resize(length);
  size_t done = 0;
  while (done < length) {
    ssize_t n = ::pread(fd, out.data() + done, length - done, at + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  out.resize(done);
  return {};
}

// A data file of that name opened for reading; fd stays -1, without an
// error, when there is none.
std::error_code openForReading(const std::string& name, int& fd) {
  fd = -1;
  if (name.find('/') != std::string::npos) return {};
  const std::optional<std::string> entry = anyEntry(name);
  if (!entry) return {};
  std::error_code ec;
  const fs::file_status status = fs::status(*entry, ec);
  if (ec) return ec;
  if (fs::is_directory(status)) return std::make_error_code(std::errc::is_a_directory);
  if (!fs::is_regular_file(status)) return std::make_error_code(std::errc::invalid_argument);
  if (auto e = injected(DiskStep::open)) return e;
  fd = ::open(entry->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return lastError();
  return {};
}

// The fd is closed whatever the planned fault says, so that none is left open.
std::error_code closeAfterWriting(int fd) {
  std::error_code ec = injected(DiskStep::close);
  if (::close(fd) != 0 && !ec) ec = lastError();
  return ec;
}

}  // namespace

std::optional<std::string> findFile(const std::string& name) {
  if (name.find('/') != std::string::npos) return std::nullopt;
  return firstRegular([&](const std::string& n) { return sameName(n, name); });
}

bool fileMatching(const std::string& pattern) {
  // As on the old drives, "*.*" means every name, with or without a dot.
  if (pattern == "*.*") return firstRegular([](const std::string&) { return true; }).has_value();
  return firstRegular([&](const std::string& n) { return wildMatch(pattern.c_str(), n.c_str()); }).has_value();
}

std::optional<std::string> readFile(const std::string& name) { return readDataFile(name).bytes; }

FileRead readDataFile(const std::string& name) {
  int fd = -1;
  std::error_code ec = openForReading(name, fd);
  if (ec || fd < 0) return {std::nullopt, ec};
  std::string bytes;
  ec = injected(DiskStep::read);
  if (!ec) ec = readAll(fd, bytes);
  ::close(fd);
  if (ec) return {std::nullopt, ec};
  return {std::move(bytes), {}};
}

FileRead readFileAtPath(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec) return {std::nullopt, ec};
  if (!fs::exists(status)) return {std::nullopt, std::make_error_code(std::errc::no_such_file_or_directory)};
  if (fs::is_directory(status)) return {std::nullopt, std::make_error_code(std::errc::is_a_directory)};
  if (!fs::is_regular_file(status)) return {std::nullopt, std::make_error_code(std::errc::invalid_argument)};
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {std::nullopt, lastError()};
  std::string bytes;
  ec = readAll(fd, bytes);
  ::close(fd);
  if (ec) return {std::nullopt, ec};
  return {std::move(bytes), {}};
}

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

PieceRead readDataFileInPieces(const std::string& name, size_t pieceSize,
                               const std::function<bool(std::string_view)>& piece,
                               const std::function<void(size_t size)>& opened) {
  int fd = -1;
  if (auto ec = openForReading(name, fd); ec || fd < 0) return {0, ec};
  struct stat st {};
  PieceRead result;
  result.size = ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
  if (opened) opened(result.size);
  result.error = injected(DiskStep::read);
  std::string buffer(pieceSize, '\0');
  while (!result.error) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      result.error = lastError();
      break;
    }
    if (n == 0 || !piece(std::string_view(buffer.data(), static_cast<size_t>(n)))) break;
  }
  ::close(fd);
  return result;
}

RangeRead readDataFileRange(const std::string& name, size_t offset, size_t length) {
  RangeRead result;
  int fd = -1;
  result.error = openForReading(name, fd);
  if (result.error || fd < 0) return result;
  struct stat st {};
  if (::fstat(fd, &st) != 0) result.error = lastError();
  if (!result.error) result.size = st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
  if (!result.error) result.error = injected(DiskStep::read);
  std::string bytes;
  if (!result.error && offset < result.size)
    result.error = readAt(fd, std::min(length, result.size - offset), static_cast<off_t>(offset), bytes);
  ::close(fd);
  if (!result.error) result.bytes = std::move(bytes);
  return result;
}

std::error_code writeFileAtomic(const std::string& name, const std::string& bytes) {
  fs::path target;
  if (auto ec = realTarget(name, target)) return ec;
  struct stat old {};
  const bool replacing = ::stat(target.c_str(), &old) == 0;
  const std::string temp = target.string() + ".neu~";
  std::error_code ec = injected(DiskStep::create);
  if (ec) return ec;
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return lastError();
  // Only the permission bits: owner and group stay whoever writes.
  if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0) ec = lastError();
  if (!ec) ec = injected(DiskStep::write);
  if (!ec) ec = writeAll(fd, bytes);
  if (!ec) ec = injected(DiskStep::sync);
  if (!ec && ::fsync(fd) != 0) ec = lastError();
  if (auto closed = closeAfterWriting(fd); !ec) ec = closed;
  if (!ec) ec = injected(DiskStep::rename);
  if (!ec && ::rename(temp.c_str(), target.c_str()) != 0) ec = lastError();
  if (ec) {
    ::unlink(temp.c_str());
    return ec;
  }
  // The new name should survive a power loss as well as the new bytes. Once
  // renamed, though, the file holds the new bytes whatever the flush of the
  // folder says: reporting the save as failed would be untrue, and the old
  // file is gone, so the save stands.
  (void)syncFolderOf(target);
  return {};
}

std::error_code appendToFile(const std::string& name, const std::string& bytes) {
  fs::path target;
  if (auto ec = realTarget(name, target)) return ec;
  std::error_code ec;
  const bool created = !fs::exists(target, ec);
  if ((ec = injected(DiskStep::create))) return ec;
  int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) return lastError();
  ec = injected(DiskStep::write);
  if (!ec) ec = writeAll(fd, bytes);
  if (!ec) ec = injected(DiskStep::sync);
  if (!ec && ::fsync(fd) != 0) ec = lastError();
  if (auto closed = closeAfterWriting(fd); !ec) ec = closed;
  // As for a whole-file save: the bytes are there, whatever the folder says.
  if (!ec && created) (void)syncFolderOf(target);
  return ec;
}

std::error_code writeAtOffset(const std::string& name, size_t offset, const std::string& bytes) {
  fs::path target;
  if (auto ec = realTarget(name, target)) return ec;
  std::error_code ec;
  const bool created = !fs::exists(target, ec);
  if ((ec = injected(DiskStep::create))) return ec;
  int fd = ::open(target.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return lastError();
  struct stat st {};
  if (::fstat(fd, &st) != 0) ec = lastError();
  const size_t oldSize = ec ? 0 : static_cast<size_t>(st.st_size);
  // The write starts at the old end when there is a gap, and whatever of
  // the old file it covers is kept to be put back should it fail.
  const size_t start = std::min(offset, oldSize);
  std::string covered;
  if (!ec) ec = readAt(fd, std::min(offset + bytes.size(), oldSize) - start, static_cast<off_t>(start), covered);
  bool touched = false;
  if (!ec) ec = injected(DiskStep::write);
  if (!ec) {
    touched = true;
    ec = writeAllAt(fd, std::string(offset - start, ' ') + bytes, static_cast<off_t>(start));
  }
  if (!ec) ec = injected(DiskStep::sync);
  if (!ec && ::fsync(fd) != 0) ec = lastError();
  // Best effort: the disk that refused the new bytes may take the old ones,
  // or refuse those too, and then what was written stays.
  const bool undone = !(ec && touched && injected(DiskStep::undo));
  if (ec && touched && !created && undone) {
    (void)writeAllAt(fd, covered, static_cast<off_t>(start));
    (void)::ftruncate(fd, static_cast<off_t>(oldSize));
    (void)::fsync(fd);
  }
  // A close that fails after a good flush leaves the bytes in a file that
  // was there before all the same: the caller is told, and must look.
  if (auto closed = closeAfterWriting(fd); !ec) ec = closed;
  if (ec) {
    if (created && undone) ::unlink(target.c_str());
    return ec;
  }
  if (created) (void)syncFolderOf(target);
  return {};
}

bool deleteFile(const std::string& name) {
  auto found = findFile(name);
  if (!found) return true;
  return ::unlink(found->c_str()) == 0;
}

void removeLeftovers() {
  std::vector<std::string> gone;
  std::error_code ec;
  for (fs::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    const bool temp = entry.size() > 9 && sameName(entry.substr(entry.size() - 9), ".DAT.neu~");
    std::error_code sec;
    if ((temp || sameName(entry, "LIKE-WOW.MAN")) && it->is_regular_file(sec)) gone.push_back(entry);
  }
  for (const std::string& entry : gone) ::unlink(entry.c_str());
}

void failNextDiskStep(DiskStep step, std::errc error) { faults().emplace_back(step, error); }

void clearDiskFaults() { faults().clear(); }

}  // namespace platform
