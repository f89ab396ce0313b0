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

#include "platform/printer_device.h"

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
  const std::optional<std::string> entry = entryIn(".", name);
  target = entry.value_or(name);
  std::error_code ec;
  if (entry && fs::is_symlink(target, ec)) {
    fs::path resolved = fs::canonical(target, ec);
    if (ec) return ec;  // a broken link: there is nothing to write through to
    target = resolved;
  }
  return {};
}

std::error_code writeAll(int fd, std::string_view bytes) {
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
  const std::optional<std::string> entry = entryIn(".", name);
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

constexpr const char* WritingEnding = ".neu~";  // being written, perhaps not whole
constexpr const char* WholeEnding = ".ganz~";   // flushed whole, not yet under its name
constexpr const char* DriveTestName = "LIKE-WOW.MAN";

// A new file under a name of the program's own that nothing else may stand
// in for: O_EXCL never opens what is there, a link least of all. A file or
// link left under the name (a save cut short, or one planted to redirect
// the bytes) is taken away first, without being opened; a folder there is
// not the program's and makes the create fail. Should something appear
// again between the two steps, the create fails rather than open it.
int createFresh(const std::string& path, mode_t mode, std::error_code& ec) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      ec = std::make_error_code(std::errc::is_a_directory);
      return -1;
    }
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) break;
    errno = EEXIST;
  }
  ec = lastError();
  return -1;
}

// The fd is closed whatever the planned fault says, so that none is left open.
std::error_code closeAfterWriting(int fd) {
  std::error_code ec = injected(DiskStep::close);
  if (::close(fd) != 0 && !ec) ec = lastError();
  return ec;
}

}  // namespace

std::optional<std::string> entryIn(const std::string& folder, const std::string& name) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (sameName(entry, name)) return entry;
  }
  return std::nullopt;
}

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

namespace {

// The checks of a file named on the command line before it is opened.
std::error_code openAtPath(const std::string& path, int& fd) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec) return ec;
  if (!fs::exists(status)) return std::make_error_code(std::errc::no_such_file_or_directory);
  if (fs::is_directory(status)) return std::make_error_code(std::errc::is_a_directory);
  if (!fs::is_regular_file(status)) return std::make_error_code(std::errc::invalid_argument);
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return lastError();
  return {};
}

}  // namespace

FileRead readFileAtPath(const std::string& path) {
  int fd = -1;
  if (std::error_code ec = openAtPath(path, fd)) return {std::nullopt, ec};
  std::string bytes;
  const std::error_code ec = readAll(fd, bytes);
  ::close(fd);
  if (ec) return {std::nullopt, ec};
  return {std::move(bytes), {}};
}

PieceReader::PieceReader(const std::string& path, size_t pieceSize) : buffer_(pieceSize, '\0') {
  error_ = openAtPath(path, fd_);
}

PieceReader::~PieceReader() {
  if (fd_ >= 0) ::close(fd_);
}

std::string_view PieceReader::next() {
  while (fd_ >= 0 && !error_) {
    const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
    if (n > 0) return {buffer_.data(), static_cast<size_t>(n)};
    if (n == 0) break;
    if (errno != EINTR) error_ = lastError();
  }
  return {};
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

std::error_code writeFileAtomicInPieces(const std::string& name, const FileWriter& produce) {
  fs::path target;
  if (auto ec = realTarget(name, target)) return ec;
  struct stat old {};
  const bool replacing = ::stat(target.c_str(), &old) == 0;
  const std::string temp = target.string() + WritingEnding;
  const std::string whole = target.string() + WholeEnding;
  std::error_code ec = injected(DiskStep::create);
  if (ec) return ec;
  int fd = createFresh(temp, 0666, ec);
  if (fd < 0) return ec;
  // Only the permission bits: owner and group stay whoever writes.
  if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0) ec = lastError();
  if (!ec) ec = injected(DiskStep::write);
  if (!ec) {
    std::error_code written;
    ec = produce([&](std::string_view piece) {
      if (!written) written = writeAll(fd, piece);
      return written;
    });
    if (!ec) ec = written;
  }
  if (!ec) ec = injected(DiskStep::sync);
  if (!ec && ::fsync(fd) != 0) ec = lastError();
  if (auto closed = closeAfterWriting(fd); !ec) ec = closed;
  // Only once the bytes are on the disk does the temporary get the name that
  // says it is whole: what a killed save leaves under that name may stand in
  // for a file that is missing, what it leaves under the first never.
  // rename() puts a link or file planted there aside without opening it.
  if (!ec && ::rename(temp.c_str(), whole.c_str()) != 0) ec = lastError();
  if (!ec) ec = injected(DiskStep::rename);
  if (!ec && ::rename(whole.c_str(), target.c_str()) != 0) ec = lastError();
  if (ec) {
    ::unlink(temp.c_str());
    ::unlink(whole.c_str());
    return ec;
  }
  // The new name should survive a power loss as well as the new bytes. Once
  // renamed, though, the file holds the new bytes whatever the flush of the
  // folder says: reporting the save as failed would be untrue, and the old
  // file is gone, so the save stands.
  (void)syncFolderOf(target);
  return {};
}

std::error_code writeFileAtomic(const std::string& name, const std::string& bytes) {
  return writeFileAtomicInPieces(name, [&](const PieceWriter& write) { return write(bytes); });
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

namespace {

bool endsWith(const std::string& name, const std::string& ending) {
  return name.size() > ending.size() && sameName(name.substr(name.size() - ending.size()), ending);
}

// A temporary file of one of the program's saves in the folder: a file that
// was being written goes; a whole one stands in for its file when that is
// missing (the save was killed between its flush and its last rename), and
// goes too when the file is there. Only a plain file is kept: a link under
// a temporary name was not written by the program.
void cleanUpFolder(const fs::path& folder, const std::vector<std::string>& fileEndings, bool driveTest) {
  struct Leftover {
    std::string entry, file;
    bool whole;
  };
  std::vector<Leftover> found;
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    names.push_back(entry);
    std::error_code sec;
    const fs::file_status status = it->symlink_status(sec);
    if (sec || !(fs::is_regular_file(status) || fs::is_symlink(status))) continue;
    if (driveTest && sameName(entry, DriveTestName)) {
      found.push_back({entry, {}, false});
      continue;
    }
    for (const bool whole : {false, true}) {
      const std::string temp = whole ? WholeEnding : WritingEnding;
      if (!endsWith(entry, temp)) continue;
      const std::string file = entry.substr(0, entry.size() - temp.size());
      for (const std::string& ending : fileEndings)
        if (endsWith(file, ending)) found.push_back({entry, file, whole && fs::is_regular_file(status)});
    }
  }
  for (const Leftover& l : found) {
    const fs::path path = folder / l.entry;
    const bool missing =
        std::none_of(names.begin(), names.end(), [&](const std::string& n) { return sameName(n, l.file); });
    if (l.whole && missing && ::rename(path.c_str(), (folder / l.file).c_str()) == 0) {
      names.push_back(l.file);
      (void)syncFolderOf(folder / l.file);
      continue;
    }
    ::unlink(path.c_str());
  }
}

}  // namespace

void removeLeftovers() {
  cleanUpFolder(".", {".DAT"}, true);
  // The print jobs and their PDF files, in the folder beside the data.
  if (const auto jobs = entryIn(".", PrintFolderName)) {
    std::error_code ec;
    if (fs::is_directory(*jobs, ec)) cleanUpFolder(*jobs, {".PRN", ".pdf"}, false);
  }
}

std::error_code testDriveForWriting() {
  if (auto ec = injected(DiskStep::driveTest)) return ec;
  std::error_code ec;
  const int fd = createFresh(DriveTestName, 0644, ec);
  if (fd < 0) return ec;
  ::close(fd);
  ::unlink(DriveTestName);
  return {};
}

bool driveNotThere(std::error_code reason) {
  if (reason.category() != std::generic_category() && reason.category() != std::system_category()) return false;
  switch (reason.value()) {
    case ENOENT:  // the folder was taken away under the program
    case ENOTDIR:
    case ESTALE:  // a network folder that is gone
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
    case EIO:
    case ENOTCONN:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ETIMEDOUT: return true;
    default: return false;
  }
}

std::error_code plannedFault(DiskStep step) { return injected(step); }

void failNextDiskStep(DiskStep step, std::errc error) { faults().emplace_back(step, error); }

void clearDiskFaults() { faults().clear(); }

}  // namespace platform
