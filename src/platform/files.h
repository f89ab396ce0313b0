#pragma once
// Data files in the current directory. Names are matched without regard to
// case (a folder copied from a diskette may hold "stamm4.dat"); new files
// are created with the name as given.
#include <optional>
#include <string>
#include <system_error>

namespace platform {

// The name under which a file of that name (case ignored) exists in the
// current directory, if it does. Only regular files count.
std::optional<std::string> findFile(const std::string& name);

// True when a regular file matches the pattern (wildcards * and ?, case ignored).
bool fileMatching(const std::string& pattern);

// The whole content of the file, or nothing when it does not exist or cannot be read.
std::optional<std::string> readFile(const std::string& name);

// Replaces the file as a whole: temporary file in the same folder, flushed to
// the disk, then renamed over the old one. A failure leaves the old file as it was.
std::error_code writeFileAtomic(const std::string& name, const std::string& bytes);

// Appends to the file (created when missing) and flushes it to the disk.
std::error_code appendToFile(const std::string& name, const std::string& bytes);

// Deletes the file of that name (case ignored); true when it is gone.
bool deleteFile(const std::string& name);

// Ends the program through fatal() when the atomic write fails.
void saveFileOrFail(const std::string& name, const std::string& bytes);

}  // namespace platform
