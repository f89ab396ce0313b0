#include "master/master_accept.h"

#include "app/app.h"
#include "master/vehicle_change.h"
#include "platform/fatal.h"
#include "ui/prompts.h"
#include "ui/save.h"
#include "ui/yes_no.h"
#include "util/cp437.h"
#include "util/textnum.h"

namespace {

void blankRows22To24(App& app) { ClearKeyHelpRows(app.ui, app.colours.keyHelp); }

std::string lastTwo(const std::string& text) { return text.size() >= 2 ? text.substr(text.size() - 2) : text; }

bool carDataDiffer(const MasterData& m, const MasterData::Items& work) {
  for (int n = item::vehicleType; n <= item::takeoverKm; ++n)
    if (work[static_cast<size_t>(n)] != m[n]) return true;
  return false;
}

// Old car data right-aligned to column 32, new ones from column 48.
void showOldAndNewCar(App& app, const MasterData::Items& work) {
  for (int n = item::vehicleType; n <= item::takeoverKm; ++n) {
    const int row = 14 + n;
    const std::string& old = app.master[n];
    app.screen.PrintAt(row, 33 - static_cast<int>(old.size()), old, app.colours.middleField);
    app.screen.PrintAt(row, 48, work[static_cast<size_t>(n)], app.colours.middleField);
  }
}

// True when the user takes the new car; "N" puts the old car data back.
bool AskCarChange(App& app, MasterData::Items& work) {
  VehicleChangeScreen(app.ui, app.colours.middleField, app.colours.keyHelp, app.kmAccountingOff);
  showOldAndNewCar(app, work);
  const std::string question = cp437("NEUE Daten übernehmen (J/N) ?");
  if (AskYesNo(app.ui, {23, 20, question, app.colours.keyHelp, ToneRule::onWrongKey})) return true;
  for (int n = item::vehicleType; n <= item::takeoverKm; ++n) work[static_cast<size_t>(n)] = app.master[n];
  return false;
}

// The history record could not be written: the user learns of it, and the
// master data are saved all the same.
void ReportHistoryFailure(App& app, const VehicleAppend& append) {
  const std::string what = append.file.empty()
                               ? cp437("Die Fahrzeug-Daten wurden nicht gespeichert: Jahres-Angabe ungültig!")
                               : cp437("Die Fahrzeug-Daten konnten nicht in " + append.file + " gespeichert werden!");
  FramedMessage(app.ui, app.colours.keyHelp,
                {what, append.file.empty() ? std::string() : cp437(platform::germanReason(append.reason)),
                 cp437("Die Stammdaten werden trotzdem gespeichert. Bitte eine Taste drücken ...")});
  WarningTone(app.ui);
  WaitKey(app.ui);
  blankRows22To24(app);
}

void startNewYear(MasterData& m, const MasterData::Items& work) {
  m.lastReturnTime = "00.00";
  m.lastReturnDate = "01.01." + lastTwo(work[item::currentYear]);
}

}  // namespace

VehicleAppend endCarPeriod(MasterData& m, MasterData::Items& work, bool carChanged, bool newYear, int kmAccountingOff) {
  if (!carChanged && !newYear) return {};
  // The record describes the old car, in the file of the old year.
  VehicleAppend append = appendVehicleRecord(m, kmAccountingOff);
  KmCounters& km = m.km;
  if (carChanged && !newYear) {
    km.businessKmEarlier += km.businessKmCurrent;
    km.privateKmEarlier += km.privateKmCurrent;
    km.businessKmCurrent = km.privateKmCurrent = 0;
  } else if (!carChanged) {
    km.businessKmEarlier = km.privateKmEarlier = 0;
    startNewYear(m, work);
    // The same car goes on: its odometer now stands where the old year ended.
    const float reading = static_cast<float>(textToNumber(work[item::takeoverKm]));
    work[item::takeoverKm] = numberText(reading + km.businessKmCurrent + km.privateKmCurrent);
    km.businessKmCurrent = km.privateKmCurrent = 0;
  } else {
    km = KmCounters{};
    startNewYear(m, work);
  }
  m.item = work;
  return append;
}

void AcceptMasterData(App& app, MasterData::Items& work) {
  app.kmAccountingOff = deriveKmAccountingOff(work[item::kmAccounting]);
  const bool carChanged = app.kmAccountingOff == 0 && carDataDiffer(app.master, work) && AskCarChange(app, work);
  blankRows22To24(app);
  const bool newYear = textToNumber(work[item::currentYear]) > textToNumber(app.master[item::currentYear]);
  const VehicleAppend append = endCarPeriod(app.master, work, carChanged, newYear, app.kmAccountingOff);
  if (append.outcome == VehicleAppend::failed) ReportHistoryFailure(app, append);
  // Given up at the drive prompt, what was changed so far (the switch, the
  // counters, the dates) stays in memory for the next save.
  // A write that fails keeps the new data in memory for the next save.
  const std::string message = cp437("Die Stammdaten werden gespeichert !  ");
  SaveRequest request{MasterDataFile,
                      [&] {
                        app.master.item = work;
                        return masterDataFileText(app.master);
                      },
                      message, app.colours.keyHelp};
  request.afterSave = [&] { removeConvertedFile(app.master); };
  SaveFile(app.ui, request);
}
