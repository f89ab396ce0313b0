#include "ui/field_editor.h"

#include "platform/keys.h"

// Minimal editor: typing in overwrite mode and the four exit keys.
void FieldEditor(Console& ui, FieldEdit& f, const FieldLookups&) {
  f.cursor = static_cast<int>(f.value.size()) + 1;
  f.contentLength = static_cast<int>(f.value.size());
  f.value.resize(static_cast<size_t>(f.length), ' ');
  ui.screen.SetCursor(std::nullopt, std::nullopt, true, 7, 7);
  ui.screen.PrintAt(f.row, f.col, f.value, f.editColour);
  for (;;) {
    ui.screen.SetCursor(f.row, f.col + f.cursor - 1, true);
    std::string k = ui.machine.waitKey();
    if (k == key::Esc) {
      f.exitKey = 27;
      return;
    }
    if (key::isControl(k)) {
      int c = key::code(k);
      if (c == 13 || c == 72 || c == 80) {
        while (!f.value.empty() && f.value.back() == ' ') f.value.pop_back();
        f.exitKey = c;
        std::string shown = f.value;
        shown.resize(static_cast<size_t>(f.length), ' ');
        ui.screen.PrintAt(f.row, f.col, shown, f.restColour);
        return;
      }
      continue;
    }
    if (f.cursor > f.length) {
      ui.machine.beep();
      continue;
    }
    f.value[static_cast<size_t>(f.cursor - 1)] = k[0];
    ui.screen.PrintAt(f.row, f.col + f.cursor - 1, k.substr(0, 1), f.editColour);
    if (f.cursor > f.contentLength) f.contentLength = f.cursor;
    ++f.cursor;
  }
}
