#include "master/master_data.h"

#include "platform/files.h"
#include "ui/prompts.h"
#include "util/textnum.h"

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\"\r\n"; }
std::string plain(float value) { return numberText(value) + "\r\n"; }

}  // namespace

std::string masterDataFileText(MasterData& master) {
  if (master.lastReturnDate.empty()) {
    const std::string& year = master[15];
    master.lastReturnDate = "02.01." + (year.size() >= 2 ? year.substr(year.size() - 2) : year);
  }
  if (master.lastReturnTime.empty()) master.lastReturnTime = "00.00";
  std::string out;
  for (int i = 1; i <= MasterData::ItemCount; ++i) out += quoted(master[i]);
  out += plain(master.km.businessKmEarlier);
  out += plain(master.km.privateKmEarlier);
  out += plain(master.km.businessKmCurrent);
  out += plain(master.km.privateKmCurrent);
  out += quoted(master.lastReturnDate);
  out += quoted(master.lastReturnTime);
  return out;
}

void saveMasterData(MasterData& master) { platform::saveFileOrFail("STAMM4.DAT", masterDataFileText(master)); }

int loadMasterData(Console& ui, int promptColour, MasterData& master, int&) {
  master = MasterData{};
  if (driveCheckBeforeReading(ui, promptColour) == 27) return 27;
  return 0;
}
