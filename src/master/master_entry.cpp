/*
 * Runs the master data screen on a working copy: MasterDataEntry copies the stored items, draws
 * labels and values, and loops between editing and the closing question. Each field is
 * range-checked as it is left, and the whole copy is checked before the question appears. Only a
 * yes hands the copy to AcceptMasterData; ESC during editing returns with app.master as it was.
 * Item numbers count from 1, form fields from 0.
 */
#include "master/master_entry.h"

#include <optional>
#include <span>

#include "app/app.h"
#include "master/master_accept.h"
#include "master/master_entry_checks.h"
#include "master/master_entry_fields.h"
#include "ui/form.h"
#include "ui/prompts.h"
#include "ui/yes_no.h"
#include "util/cp437.h"
#include "util/number_formatter.h"
#include "util/textnum.h"

namespace {

constexpr const MasterField& fieldOf(int k) { return MasterFields[static_cast<size_t>(k)]; }

void ShowItem(App& app, const MasterData::Items& work, int k) {
  const MasterField& f = fieldOf(k);
  const std::string& value = work[static_cast<size_t>(k)];
  // A stored text may be longer than its field; the screen shows what fits.
  const std::string shown =
      shownAsNumber(k) ? NumberFormatter("##.##", textToNumber(value)) : value.substr(0, static_cast<size_t>(f.length));
  app.screen.PrintAt(f.row, f.col, shown, app.colours.middleField);
}

void DrawEntryScreen(App& app, const MasterData::Items& work) {
  const auto& labels = app.ui.currency == Currency::EUR ? MasterLabelsEuro : MasterLabels;
  for (size_t i = 0; i < labels.size(); ++i)
    app.screen.PrintAt(FirstLabelRow + static_cast<int>(i), 2, cp437(labels[i]), app.colours.middleField);
  KeyHelpPanel(app.ui, app.colours.keyHelp, app.colours.highlight);
  for (int k = 1; k <= MasterData::ItemCount; ++k) ShowItem(app, work, k);
}

void showNotice(App& app, Notice notice) { NoticeWindow(app.ui, app.colours.keyHelp, app.colours.highlight, notice); }

// Edits the fields from `current` on until the final checks pass (accepted) or ESC.
FormEnd EditUntilComplete(App& app, MasterData::Items& work, int& current) {
  Form form;
  // Field i of the form holds item i + 1.
  form.fields = std::span<const FormField>(MasterFields).subspan(1);
  form.value = [&](int i) -> std::string& { return work[static_cast<size_t>(i) + 1]; };
  form.editColour = app.colours.inputField;
  form.restColour = app.colours.middleField;
  form.check = [&](int i, FieldExit) {
    const int k = i + 1;
    // The edit is already in work here, so a rejected value has to be taken back. With 19 stored,
    // 20 accepted earlier on this screen and 120 typed now, a tax rate returns to 19, not 20.
    if (const Notice notice = rangeNotice(k, work[static_cast<size_t>(k)]); notice != Notice::none) {
      showNotice(app, notice);
      // Back to what is stored, not to what the field held before this edit.
      work[static_cast<size_t>(k)] = app.master[k];
      return FieldVerdict::again();
    }
    // Redraws the accepted text in its display form; for a number only the screen changes, work
    // keeps the text as it is.
    ShowItem(app, work, k);
    return FieldVerdict::next();
  };
  form.finalCheck = [&]() -> std::optional<int> {
    const auto failure = finalCheck(work);
    if (!failure) return std::nullopt;
    showNotice(app, failure->notice);
    // Item number to form index: a failure at item 3 resumes at field 2.
    return failure->field - 1;
  };
  return RunForm(app.ui, form, current);
}

bool ConfirmMasterData(App& app) {
  return AskYesNo(app.ui, {23, 19, "Sind die Stammdaten-Angaben richtig (J/N) ?", app.colours.keyHelp});
}

}  // namespace

void MasterDataEntry(App& app) {
  MasterData::Items work = app.master.item;
  DrawEntryScreen(app, work);
  int current = 0;
  for (;;) {
    if (EditUntilComplete(app, work, current) == FormEnd::abandoned) return;
    if (ConfirmMasterData(app)) break;
    // After a no, editing restarts at the first field with the edits kept in work.
    current = 0;
    KeyHelpPanel(app.ui, app.colours.keyHelp, app.colours.highlight);
  }
  AcceptMasterData(app, work);
}
