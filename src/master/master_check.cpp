/*
 * Holds trip work back until the master data in memory can carry it. checkMasterData tests the
 * items, shows the notice and opens the entry screen, then tests again, so done means the last
 * test passed.
 */
#include "master/master_check.h"

#include "app/app.h"
#include "master/master_entry.h"
#include "platform/keys.h"
#include "ui/prompts.h"
#include "util/cp437.h"

namespace {

struct NoticeLine {
  int row;
  std::string_view text;  // UTF-8
};

constexpr NoticeLine MissingNoticeLines[] = {
    {11, "A C H T U N G !"},
    {12, "Die Datei mit den STAMMDATEN ist auf"},
    {13, "diesem Laufwerk/Diskette nicht vorhanden!"},
    {14, "Bitte gleich die Daten neu eingeben !"},
    {16, "Taste drücken ..."},
};

// Both ends count: the allowance call below covers items 21 (13 + 4 * 2) to 36 (16 + 4 * 5).
bool anyEmpty(const MasterData& m, int first, int last) {
  for (int i = first; i <= last; ++i)
    if (m[i].empty()) return true;
  return false;
}

}  // namespace

bool masterDataComplete(MasterData& m) {
  // With km accounting off the car items may be empty. An empty item 6 counts as off here and is
  // refused by the next line.
  if (deriveKmAccountingOff(m) == 0 && anyEmpty(m, item::vehicleType, item::takeoverKm)) return false;
  if (m[item::street].empty() || m[item::postcodeTown].empty() || m[item::kmAccounting].empty()) return false;
  if (m[item::warnTone].empty()) m[item::warnTone] = "E";
  // Allowance row 1 and the DIENSTGANG items may stay empty.
  if (anyEmpty(m, item::fromHours(2), item::multiDayAmount(5))) return false;
  // A year that cannot name REIS<year>.DAT is as good as none.
  return isFourDigitYear(m[item::currentYear]);
}

Status MasterDataMissingNotice(Console& ui, int colour) {
  ui.screen.DrawBox(10, 19, 17, 65, 1, colour);
  ui.screen.Recolour(11, 20, 16, 62, colour);
  for (const NoticeLine& line : MissingNoticeLines) ui.screen.PrintAt(line.row, 21, cp437(line.text), colour);
  WarningTone(ui);
  // The key must be read before the screen is cleared, or the notice would vanish unread.
  const bool esc = WaitKey(ui) == key::Esc;
  ui.screen.ClearScreen();
  return esc ? Status::gaveUp : Status::done;
}

Status checkMasterData(App& app) {
  while (!masterDataComplete(app.master)) {
    app.screen.ClearScreen();
    if (MasterDataMissingNotice(app.ui, app.colours.menuRows) == Status::gaveUp) return Status::gaveUp;
    MasterDataEntry(app);
  }
  return Status::done;
}
