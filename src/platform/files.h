#pragma once
// Data files in the current directory. Names are matched without regard to
// case (a folder copied from a diskette may hold "stamm4.dat"); new files
// are created with the name as given.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

// The name under which a file of that name (case ignored) exists in the
// current directory, if it does. Only regular files count, also through a link.
std::optional<std::string> findFile(const std::string& name);

// The name under which an entry of that name (case ignored) of any kind, a
// file, a folder or a link, is in the folder, if one is.
std::optional<std::string> entryIn(const std::string& folder, const std::string& name);

// True when a regular file matches the pattern (wildcards * and ?, case ignored).
bool fileMatching(const std::string& pattern);

// The whole content of the file, or nothing when it does not exist or cannot be read.
std::optional<std::string> readFile(const std::string& name);

// What reading a data file found: its bytes, nothing at all, or a file that
// is there but cannot be read (no right to read, an I/O error, a folder or a
// broken link under its name). Such a file must never be saved over.
struct FileRead {
  std::optional<std::string> bytes;
  std::error_code error;
  bool missing() const { return !bytes && !error; }
};
FileRead readDataFile(const std::string& name);

// A file named by a path as given on the command line, not looked up in the
// data folder: its bytes, or why it cannot be read (a missing one as well).
FileRead readFileAtPath(const std::string& path);

// The same file read in pieces of at most pieceSize bytes, one after the
// other: a job file of any size without holding it whole.
class PieceReader {
 public:
  PieceReader(const std::string& path, size_t pieceSize);
  ~PieceReader();
  PieceReader(const PieceReader&) = delete;
  PieceReader& operator=(const PieceReader&) = delete;
  // The next piece; empty at the end of the file and after an error.
  std::string_view next();
  // Why the file cannot be opened or read on; nothing while all is well.
  std::error_code error() const { return error_; }

 private:
  int fd_ = -1;
  std::error_code error_;
  std::string buffer_;
};

// True when both paths lead to one and the same existing file.
bool sameFile(const std::string& a, const std::string& b);

// A file too big to be worth holding whole, read in pieces of at most
// pieceSize bytes, each handed to `piece` in order until it returns false;
// before the first, `opened` learns the size the file has. A missing file
// reads as empty; an error means a file that is there but cannot be read.
struct PieceRead {
  size_t size = 0;
  std::error_code error;
};
PieceRead readDataFileInPieces(const std::string& name, size_t pieceSize,
                               const std::function<bool(std::string_view)>& piece,
                               const std::function<void(size_t size)>& opened = {});

// Bytes offset to offset + length of a data file, as far as it has them,
// and the size it has: the end of a big file without the rest of it. A
// missing file has no bytes and no error.
struct RangeRead {
  std::optional<std::string> bytes;
  size_t size = 0;
  std::error_code error;
  bool missing() const { return !bytes && !error; }
};
RangeRead readDataFileRange(const std::string& name, size_t offset, size_t length);

// Replaces the file as a whole: temporary file beside it, flushed to the
// disk, renamed over the old one, and the folder flushed too. The temporary
// file is always created new, so a link or file planted under its name is
// never written through. A failure
// leaves the old file as it was; once the new file is in place the save has
// succeeded, even should the folder refuse to be flushed. The file replaced
// keeps its mode, and a link is written through to its target; a new file
// follows the umask.
[[nodiscard]] std::error_code writeFileAtomic(const std::string& name, const std::string& bytes);

// The same save for a file made piece by piece: `produce` hands its pieces
// in order to the writer it gets, which gives back the first failure of the
// disk; an error `produce` returns fails the save as one of the disk would.
// The file is never held whole.
using PieceWriter = std::function<std::error_code(std::string_view)>;
using FileWriter = std::function<std::error_code(const PieceWriter& write)>;
std::error_code writeFileAtomicInPieces(const std::string& name, const FileWriter& produce);

// Appends to the file (created when missing) and flushes it to the disk.
[[nodiscard]] std::error_code appendToFile(const std::string& name, const std::string& bytes);

// Writes the bytes at the offset of the file (created when missing) and
// flushes them to the disk: the way a file of fixed-length records is
// written record by record. A gap between the end of the file and the
// offset is filled with blanks. Should the write or the flush fail, the file
// gets its old bytes and length back (a file created for it goes again), as
// far as the disk lets it. A close that fails after the flush is reported
// although the bytes are in a file that was there before.
[[nodiscard]] std::error_code writeAtOffset(const std::string& name, size_t offset, const std::string& bytes);

// Deletes the file of that name (case ignored); true when it is gone.
bool deleteFile(const std::string& name);

// Cleans up what a save that was cut short can leave in the current folder
// and in its print folder DRUCK: the drive test's LIKE-WOW.MAN and the
// temporary files of data files, print jobs and their PDF files. A temporary
// file is named "<file>.neu~" while it is written and "<file>.ganz~" once it
// is flushed to the disk whole; such a whole one becomes the file when that
// is missing, and every other one goes.
void removeLeftovers();

// The drive test of a save: LIKE-WOW.MAN is created in the current folder
// and deleted again. Nothing when that worked, otherwise the system's reason.
[[nodiscard]] std::error_code testDriveForWriting();
// True when a failed drive test means the folder is not there (taken away,
// a drive or network folder gone): the drive prompt's case, unlike a folder
// that is there and refuses to be written (no right to, a disk that is write
// protected or full), which the save must tell with its reason.
bool driveNotThere(std::error_code reason);

// The steps of reading and writing a file. Tests make one of them fail
// through failNextDiskStep; the program itself never calls it.
// close: the close after writing; undo: writeAtOffset taking back a failed
// write, which failing leaves the bytes written in the file; driveTest: the
// create of the drive test's file; lock: opening the data folder's lock file.
enum class DiskStep { open, read, create, write, sync, rename, syncFolder, close, undo, driveTest, lock };
// The next time the step is taken, it fails with the error (once per call).
void failNextDiskStep(DiskStep step, std::errc error);
void clearDiskFaults();
// The planned fault of a step taken outside this file (the folder lock), once.
[[nodiscard]] std::error_code plannedFault(DiskStep step);

}  // namespace platform
