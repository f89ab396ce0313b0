// Reading the master data at start-up: the current STAMM4.DAT or one of the
// four older generations, which is converted forward.
#include <optional>
#include <string>
#include <string_view>

#include "master/master_file.h"
#include "master/master_load.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "ui/prompts.h"

namespace {

struct Found {
  std::string_view file;
  std::string bytes;
};

// An existing STAMM4.DAT is the newest data there is: an older file beside
// it can only be a leftover of an earlier conversion, and reading it would
// throw away everything saved since. So STAMM4.DAT is taken first. A file
// that is there but cannot be read ends the start: going on without it
// would replace it at the next save.
std::optional<Found> fileToRead() {
  auto tryFile = [](std::string_view name) -> std::optional<Found> {
    platform::FileRead read = platform::readDataFile(std::string(name));
    if (read.error) platform::fatalFileRead(std::string(name), read.error);
    if (!read.bytes) return std::nullopt;
    return Found{name, std::move(*read.bytes)};
  };
  if (auto current = tryFile(CurrentMasterFile)) return current;
  for (std::string_view name : MasterFileNames)
    if (auto older = tryFile(name)) return older;
  return std::nullopt;
}

// Older generations go straight to STAMM4.DAT, never through STAMM3.DAT, so
// no intermediate file is left that a later start could take for newer. In
// a folder that cannot be written the data are shown all the same; the old
// file stays until the first save that can write STAMM4.DAT.
void convertForward(MasterData& m, std::string_view older) {
  m.convertedFrom = older;
  if (!platform::writeFileAtomic(std::string(CurrentMasterFile), masterFileText(m, MasterData::ItemCount)))
    removeConvertedFile(m);
}

}  // namespace

Status loadMasterData(Console& ui, int promptColour, MasterData& master, int& kmAccountingOff) {
  master = MasterData{};
  if (driveCheckBeforeReading(ui, promptColour) == Status::gaveUp) return Status::gaveUp;
  const std::optional<Found> found = fileToRead();
  if (!found) return Status::done;
  master = masterDataFromFile(found->bytes, found->file);
  if (found->file != CurrentMasterFile) convertForward(master, found->file);
  kmAccountingOff = deriveKmAccountingOff(master);
  return Status::done;
}
