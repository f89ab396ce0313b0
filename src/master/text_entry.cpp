#include "master/text_entry.h"

#include <array>
#include <span>

#include "app/app.h"
#include "ui/form.h"
#include "ui/prompts.h"
#include "ui/save.h"
#include "ui/yes_no.h"
#include "util/cp437.h"

namespace {

constexpr int FirstRow = 6;  // text k is edited on row FirstRow - 1 + k
constexpr int FieldColumn = 17;

constexpr int rowOf(int k) { return FirstRow - 1 + k; }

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

constexpr std::array<FormField, TextsPerTable> fieldsOf(int length) {
  std::array<FormField, TextsPerTable> fields{};
  for (int k = 1; k <= TextsPerTable; ++k)
    fields[static_cast<size_t>(k - 1)] = {rowOf(k), FieldColumn, length, FieldType::text};
  return fields;
}

// Plain texts: no function key acts on them, the trip form's browsing
// would turn a text into a date or a tax code.
constexpr auto PurposeFields = fieldsOf(shapeOf(TextTable::Purpose).length);
constexpr auto RouteFields = fieldsOf(shapeOf(TextTable::Route).length);
constexpr auto CostFields = fieldsOf(shapeOf(TextTable::Cost).length);

std::span<const FormField> fieldsFor(TextTable table) {
  switch (table) {
    case TextTable::Purpose: return PurposeFields;
    case TextTable::Route: return RouteFields;
    case TextTable::Cost: break;
  }
  return CostFields;
}

// Edits the texts until ENTER on text 14 (accepted) or ESC (abandoned).
FormEnd editTexts(App& app, TextTable table, int& current) {
  Form form;
  form.fields = fieldsFor(table);
  form.value = [&](int i) -> std::string& { return app.edit[i + 1]; };
  form.editColour = app.colours.inputField;
  form.restColour = app.colours.middleField;
  return RunForm(app.ui, form, current);
}

bool confirmed(App& app) {
  return AskYesNo(app.ui, {23, 19, cp437("Sind die Text-Angaben richtig (J/N) ?"), app.colours.keyHelp});
}

// The texts take effect at once; the file follows when the drive lets it,
// and otherwise with the next confirmed screen of the same file.
void storeTexts(App& app, TextTable table) {
  const TextTableShape shape = shapeOf(table);
  for (int k = 1; k <= TextsPerTable; ++k) app.texts[shape.offset + k] = app.edit[k];
  const std::string message = cp437("Die Text-Daten werden gespeichert !  ");
  SaveFile(app.ui,
           {std::string(shape.file), [&] { return textFileContent(app.texts, table); }, message, app.colours.keyHelp});
}

}  // namespace

void TextEntryScreen(App& app, TextTable table) {
  const TextTableShape shape = shapeOf(table);
  drawForm(app, shape);
  KeyHelpPanel(app.ui, app.colours.keyHelp, app.colours.highlight);
  showWorkingTexts(app, shape);
  int current = 0;
  for (;;) {
    if (editTexts(app, table, current) == FormEnd::abandoned) return;
    if (confirmed(app)) break;
    KeyHelpPanel(app.ui, app.colours.keyHelp, app.colours.highlight);
  }
  storeTexts(app, table);
}
