#include "master/text_entry.h"

#include "app/app.h"
#include "platform/files.h"
#include "ui/field_editor.h"
#include "ui/prompts.h"
#include "util/cp437.h"

namespace {

constexpr int FirstRow = 6;  // text k is edited on row FirstRow - 1 + k
constexpr int FieldColumn = 17;

int rowOf(int k) { return FirstRow - 1 + k; }

void drawForm(App& app, const TextTableShape& shape) {
  ScreenKit& s = app.screen;
  const int colour = app.colours.middleField;
  s.DrawBox(5, 1, 20, 80, 1, colour);
  const std::string shade = cp437("░");
  const std::string label =
      cp437("Text-Nr.:    ") + shade + std::string(static_cast<size_t>(shape.length), ' ') + shade;
  for (int k = 1; k <= TextsPerTable; ++k) {
    s.PrintAt(rowOf(k), 3, label, colour);
    s.PrintAt(rowOf(k), 12, " " + std::to_string(k), colour);
  }
}

void showWorkingTexts(App& app, const TextTableShape& shape) {
  for (int k = 1; k <= TextsPerTable; ++k) {
    app.edit[k] = app.texts[shape.offset + k].substr(0, static_cast<size_t>(shape.length));
    app.screen.PrintAt(rowOf(k), FieldColumn, app.edit[k], app.colours.middleField);
  }
}

// Edits the texts until ENTER on text 14 (true) or ESC (false).
bool editTexts(App& app, const TextTableShape& shape, int& k) {
  // These screens have no form date; the editor gets the rest as on the trip form.
  const FieldLookups lookups{app.master[9], app.master[10], app.master[15], "", &app.texts.text};
  for (;;) {
    FieldEdit f;
    f.row = rowOf(k);
    f.col = FieldColumn;
    f.length = shape.length;
    f.type = 2;
    f.editColour = app.colours.inputField;
    f.restColour = app.colours.middleField;
    f.editKeys = EditKeysBasic + EditKeysF1 + EditKeysF3;
    f.value = app.edit[k];
    FieldEditor(app.ui, f, lookups);
    if (f.exitKey == 27) return false;
    app.edit[k] = f.value;
    if (f.exitKey == 72) {
      k = k == 1 ? TextsPerTable : k - 1;
    } else if (f.exitKey == 13 && k == TextsPerTable) {
      return true;
    } else {
      k = k == TextsPerTable ? 1 : k + 1;
    }
  }
}

bool confirmed(App& app) {
  const std::string blank(78, ' ');
  const std::string question = cp437("Sind die Text-Angaben richtig (J/N) ?");
  for (;;) {
    for (int row = 22; row <= 24; ++row) app.screen.PrintAt(row, 2, blank, app.colours.keyHelp);
    app.screen.PrintAt(23, 19, question, app.colours.keyHelp);
    WarningTone(app.ui);
    const std::string k = WaitKey(app.ui);
    if (k == "j" || k == "J") return true;
    if (k == "n" || k == "N") return false;
  }
}

// The texts take effect at once; the file follows when the drive lets it,
// and otherwise with the next confirmed screen of the same file.
void storeTexts(App& app, TextTable table) {
  const TextTableShape shape = shapeOf(table);
  for (int k = 1; k <= TextsPerTable; ++k) app.texts[shape.offset + k] = app.edit[k];
  saveWithDrivePrompt(app.ui, app.colours.keyHelp, cp437("Die Text-Daten werden gespeichert !  "),
                      [&] { platform::saveFileOrFail(std::string(shape.file), textFileContent(app.texts, table)); });
}

}  // namespace

void TextEntryScreen(App& app, int selector) {
  const TextTable table = static_cast<TextTable>(selector);
  const TextTableShape shape = shapeOf(table);
  drawForm(app, shape);
  KeyHelpPanel(app.ui, app.colours.keyHelp, app.colours.highlight);
  showWorkingTexts(app, shape);
  int k = 1;
  for (;;) {
    if (!editTexts(app, shape, k)) return;
    if (confirmed(app)) break;
    KeyHelpPanel(app.ui, app.colours.keyHelp, app.colours.highlight);
  }
  storeTexts(app, table);
}
