#include "ui/field_editor.h"

#include <algorithm>

#include "ui/field_editing.h"
#include "ui/field_text.h"
#include "ui/prompts.h"

namespace field {

namespace {

constexpr int UnderlineTop = 7, HalfBlockTop = 4, CursorBottom = 7;

bool endsInBlanks(std::string_view value, size_t count) {
  if (value.size() < count) return false;
  return std::all_of(value.end() - static_cast<long>(count), value.end(), [](char c) { return c == ' '; });
}

}  // namespace

void Editing::run() {
  start();
  for (;;) {
    ui_.screen.SetCursor(f_.row, f_.col + f_.cursor - 1, true);
    if (!handle(ui_.machine.waitKey())) return;
  }
}

// A value longer than the field is cut: the field never shows more than its length.
void Editing::start() {
  f_.changed = false;
  if (f_.value.size() > static_cast<size_t>(f_.length)) f_.value.resize(static_cast<size_t>(f_.length));
  f_.cursor = static_cast<int>(f_.value.size()) + 1;
  f_.contentLength = static_cast<int>(f_.value.size());
  f_.value = padded(f_.value, f_.length);
  ui_.screen.SetCursor(std::nullopt, std::nullopt, true, UnderlineTop, CursorBottom);
  show(f_.col, f_.value, f_.editColour);
}

bool Editing::handle(const std::string& k) {
  // ESC leaves at once: the caller abandons the screen, so nothing is redrawn.
  if (k == key::Esc) {
    f_.exitKey = FieldExit::esc;
    return false;
  }
  ui_.screen.SetCursor(std::nullopt, std::nullopt, false);
  const std::string before = f_.value;
  if (!key::isControl(k)) {
    const char c = typedCharacter(f_.type, k[0]);
    if (typeAccepts(f_.type, c)) type(c);
  } else {
    const key::Code code = key::code(k);
    if (code == key::Code::enter || code == key::Code::up || code == key::Code::down) {
      finish(static_cast<FieldExit>(code));
      return false;
    }
    if (f_.editKeys.find(static_cast<char>(code)) != std::string::npos) editingKey(code);
  }
  if (f_.value != before) f_.changed = true;
  return true;
}

void Editing::finish(FieldExit exit) {
  f_.value = trimmed(f_.value);
  ui_.screen.SetCursor(f_.row, f_.col, true, UnderlineTop, CursorBottom);
  f_.exitKey = exit;
  show(f_.col, padded(f_.value, f_.length), f_.restColour);
}

void Editing::type(char c) {
  if (!ruleAccepts(c)) return;
  if (f_.cursor == f_.length + 1) {
    beep();
    return;
  }
  if (!insertMode_ || f_.type == FieldType::date) {
    overwrite(c);
  } else {
    insert(c);
  }
}

bool Editing::ruleAccepts(char c) {
  if (f_.type == FieldType::date && !dateDigitAllowed(f_.value, f_.cursor, c)) {
    WarningTone(ui_);
    return false;
  }
  if (f_.type == FieldType::time && !timeDigitAllowed(f_.value, f_.cursor, c)) {
    beep();
    return false;
  }
  if (f_.type == FieldType::number && !pointAllowed(f_.value, insertMode_ ? 0 : f_.cursor, c)) {
    beep();
    return false;
  }
  return true;
}

void Editing::overwrite(char c) {
  const int p = f_.cursor;
  std::string written(1, c);
  if (digitAddsPoint(f_.type, p) && p < f_.length) written += '.';
  f_.value.replace(static_cast<size_t>(p - 1), written.size(), written);
  f_.contentLength = std::max(f_.contentLength, p + static_cast<int>(written.size()) - 1);
  show(f_.col + p - 1, written, f_.editColour);
  f_.cursor = p + 1;
  if (isPointPosition(f_.type, f_.cursor) && f_.cursor <= f_.length) ++f_.cursor;
}

// Insert mode pushes the rest of the value to the right; only blanks may drop
// off the end. In a time field the digit before the point comes with its
// point, so two blanks must be free and the field keeps its hh.mm shape
// and its length.
void Editing::insert(char c) {
  const int p = f_.cursor;
  std::string piece(1, c);
  if (digitAddsPoint(f_.type, p) && p < f_.length) piece += '.';
  if (!endsInBlanks(f_.value, piece.size())) {
    beep();
    return;
  }
  f_.value.insert(static_cast<size_t>(p - 1), piece);
  f_.value.resize(static_cast<size_t>(f_.length));
  redraw(f_.col, f_.editColour);
  if (p < f_.length) {
    f_.cursor = std::min(p + static_cast<int>(piece.size()), f_.length);
    f_.contentLength += static_cast<int>(piece.size());
  }
}

void Editing::editingKey(key::Code code) {
  using C = key::Code;
  switch (code) {
    case C::right: f_.cursor = f_.cursor + 1 > f_.length ? 1 : f_.cursor + 1; return;
    case C::left: f_.cursor = f_.cursor - 1 < 1 ? f_.length : f_.cursor - 1; return;
    case C::home: f_.cursor = 1; return;
    case C::end: f_.cursor = std::clamp(f_.contentLength + 1, 1, f_.length + 1); return;
    case C::del: clearField(); return;
    case C::backspace: deleteLeft(); return;
    case C::ins: toggleInsert(); return;
    case C::f1: return functionKey(FunctionKey::f1);
    case C::f3: return functionKey(FunctionKey::f3);
    case C::f5: return functionKey(FunctionKey::f5);
    case C::f7: return functionKey(FunctionKey::f7);
    case C::f8: return functionKey(FunctionKey::f8);
    default: return;
  }
}

void Editing::functionKey(FunctionKey k) {
  if (!f_.functionKeys) return;
  EditingField field{ui_, f_, appendPosition_, browseIndex_};
  f_.functionKeys(field, k);
}

// "Feld löschen" also ends insert mode and any appending, but leaves the
// cursor shape as it was.
void Editing::clearField() {
  f_.value = padded("", f_.length);
  show(f_.col, f_.value, f_.editColour);
  f_.cursor = 1;
  f_.contentLength = 0;
  insertMode_ = false;
  appendPosition_ = 0;
}

// The point of a date or time goes together with the digit before it.
void Editing::deleteLeft() {
  if (f_.cursor == 1) return;
  do {
    f_.value.erase(static_cast<size_t>(f_.cursor - 2), 1);
    f_.value += ' ';
    --f_.cursor;
    f_.contentLength = std::max(0, f_.contentLength - 1);
  } while (f_.cursor > 1 && isPointPosition(f_.type, f_.cursor));
  redraw(f_.col, f_.editColour);
}

// A date always has its fixed shape, so it is typed over only.
void Editing::toggleInsert() {
  if (f_.type == FieldType::date) return;
  insertMode_ = !insertMode_;
  ui_.screen.SetCursor(std::nullopt, std::nullopt, false, insertMode_ ? HalfBlockTop : UnderlineTop, CursorBottom);
}

void Editing::show(int col, std::string_view text, int colour) { ui_.screen.PrintAt(f_.row, col, text, colour); }

void Editing::redraw(int col, int colour) { show(col, f_.value, colour); }

void Editing::beep() { ui_.machine.beep(); }

}  // namespace field

std::string FunctionKeySet::editKeys() const {
  std::string keys = EditKeysBasic;
  for (FunctionKey k : {FunctionKey::f1, FunctionKey::f3, FunctionKey::f5, FunctionKey::f7, FunctionKey::f8})
    if (has(k)) keys += static_cast<char>(k);
  return keys;
}

void EditingField::show(int col, std::string_view text, int colour) const {
  ui.screen.PrintAt(field.row, col, text, colour);
}

void FieldEditor(Console& ui, FieldEdit& f) {
  field::Editing editing(ui, f);
  editing.run();
}
