#include "master/master_entry.h"

#include "app/app.h"
#include "master/master_accept.h"
#include "master/master_entry_checks.h"
#include "master/master_entry_fields.h"
#include "ui/field_editor.h"
#include "ui/prompts.h"
#include "util/cp437.h"
#include "util/number_formatter.h"
#include "util/textnum.h"

namespace {

const MasterField& fieldOf(int k) { return MasterFields[static_cast<size_t>(k)]; }

void ShowItem(App& app, const MasterData::Items& work, int k) {
  const MasterField& f = fieldOf(k);
  const std::string& value = work[static_cast<size_t>(k)];
  const std::string shown = shownAsNumber(k) ? NumberFormatter("##.##", textToNumber(value)) : value;
  app.screen.PrintAt(f.row, f.col, shown, app.colours.middleField);
}

void DrawEntryScreen(App& app, const MasterData::Items& work) {
  for (size_t i = 0; i < MasterLabels.size(); ++i)
    app.screen.PrintAt(FirstLabelRow + static_cast<int>(i), 2, cp437(MasterLabels[i]), app.colours.middleField);
  KeyHelpPanel(app.ui, app.colours.keyHelp, app.colours.highlight);
  for (int k = 1; k <= MasterData::ItemCount; ++k) ShowItem(app, work, k);
}

void Notice(App& app, int number) { NoticeWindow(app.ui, app.colours.keyHelp, app.colours.highlight, number); }

// One field through the field editor; its exit key.
int EditField(App& app, MasterData::Items& work, int k) {
  const MasterField& f = fieldOf(k);
  FieldEdit edit;
  edit.row = f.row;
  edit.col = f.col;
  edit.length = f.length;
  edit.type = f.type;
  edit.editColour = app.colours.inputField;
  edit.restColour = app.colours.middleField;
  edit.editKeys = EditKeysBasic;
  edit.value = work[static_cast<size_t>(k)];
  const FieldLookups lookups{
      app.master[item::vatRateFull], app.master[item::vatRateHalf], app.master[item::currentYear], {}, &app.texts.text};
  FieldEditor(app.ui, edit, lookups);
  work[static_cast<size_t>(k)] = edit.value;
  return edit.exitKey;
}

// Edits fields from k on until the final checks pass (true) or ESC (false).
bool EditUntilComplete(App& app, MasterData::Items& work, int& k) {
  for (;;) {
    const int exitKey = EditField(app, work, k);
    if (exitKey == 27) return false;
    if (const int notice = rangeNotice(k, work[static_cast<size_t>(k)])) {
      Notice(app, notice);
      // Back to what is stored, not to what the field held before this edit.
      work[static_cast<size_t>(k)] = app.master[k];
      continue;
    }
    ShowItem(app, work, k);
    if (exitKey == 72) {
      k = k == 1 ? MasterData::ItemCount : k - 1;
    } else if (exitKey == 13 && k == MasterData::ItemCount) {
      const auto failure = finalCheck(work);
      if (!failure) return true;
      Notice(app, failure->notice);
      k = failure->field;
    } else {
      k = k == MasterData::ItemCount ? 1 : k + 1;
    }
  }
}

bool ConfirmMasterData(App& app) {
  for (int row = 22; row <= 24; ++row) app.screen.PrintAt(row, 2, std::string(78, ' '), app.colours.keyHelp);
  app.screen.PrintAt(23, 19, "Sind die Stammdaten-Angaben richtig (J/N) ?", app.colours.keyHelp);
  for (;;) {
    WarningTone(app.ui);
    const std::string k = WaitKey(app.ui);
    if (k == "j" || k == "J") return true;
    if (k == "n" || k == "N") return false;
  }
}

}  // namespace

void MasterDataEntry(App& app) {
  MasterData::Items work = app.master.item;
  DrawEntryScreen(app, work);
  int k = 1;
  for (;;) {
    if (!EditUntilComplete(app, work, k)) return;
    if (ConfirmMasterData(app)) break;
    k = 1;
    KeyHelpPanel(app.ui, app.colours.keyHelp, app.colours.highlight);
  }
  AcceptMasterData(app, work);
}
