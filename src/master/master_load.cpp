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

// An existing STAMM4.DAT is the newest data there is: an older file beside
// it can only be a leftover of an earlier conversion, and reading it would
// throw away everything saved since. So STAMM4.DAT is taken first.
std::optional<std::string_view> fileToRead() {
  if (platform::findFile(std::string(CurrentMasterFile))) return CurrentMasterFile;
  for (std::string_view name : MasterFileNames)
    if (platform::findFile(std::string(name))) return name;
  return std::nullopt;
}

// Older generations go straight to STAMM4.DAT, never through STAMM3.DAT, so
// no intermediate file is left that a later start could take for newer. In
// a folder that cannot be written the data are shown all the same; the old
// file stays until the first save that can write STAMM4.DAT.
void convertForward(MasterData& m, std::string_view older) {
  m.convertedFrom = older;
  (void)platform::writeFileAtomic(std::string(CurrentMasterFile), masterFileText(m, MasterData::ItemCount));
  if (platform::findFile(std::string(CurrentMasterFile))) removeConvertedFile(m);
}

}  // namespace

Status loadMasterData(Console& ui, int promptColour, MasterData& master, int& kmAccountingOff) {
  master = MasterData{};
  if (driveCheckBeforeReading(ui, promptColour) == Status::gaveUp) return Status::gaveUp;
  const std::optional<std::string_view> file = fileToRead();
  if (!file) return Status::done;
  const std::string name(*file);
  const platform::FileRead read = platform::readDataFile(name);
  // Going on with empty data would overwrite the file at the next save.
  if (!read.bytes) platform::fatalFileRead(name, read.error);
  master = masterDataFromFile(*read.bytes, name);
  if (*file != CurrentMasterFile) convertForward(master, *file);
  kmAccountingOff = deriveKmAccountingOff(master);
  return Status::done;
}
