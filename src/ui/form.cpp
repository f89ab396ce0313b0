/*
 * Runs one field at a time through the editor and lets the check's verdict and the exit key choose
 * the field that follows. The edited value is stored before the check runs, so the check sees what
 * was just entered. ESC leaves before storing: the current field keeps its earlier value, while
 * fields already left keep their new ones.
 */
#include "ui/form.h"

#include <cassert>

namespace {

int wrapped(int field, int count) { return field < 0 ? count - 1 : field >= count ? 0 : field; }

// The value as the editor hands it back, unless the user left the shown
// part of a longer stored value untouched.
std::string keptOrEdited(const std::string& stored, const FieldEdit& edit) {
  // With length 6 and "1234567" stored, an untouched edit returns all seven characters; a changed
  // one returns the editor's value.
  if (stored.size() <= static_cast<size_t>(edit.length) || edit.changed) return edit.value;
  return stored;
}

}  // namespace

FormEnd RunForm(Console& ui, const Form& form, int& current) {
  const int count = static_cast<int>(form.fields.size());
  bool arriving = true;
  for (;;) {
    assert(current >= 0 && current < count);
    if (arriving && form.arrive) form.arrive(current);
    arriving = true;
    const FormField& f = form.fields[static_cast<size_t>(current)];
    std::string& value = form.value(current);
    FieldEdit edit;
    edit.row = f.row;
    edit.col = f.col;
    edit.length = f.length;
    edit.type = f.type;
    edit.editColour = form.editColour;
    edit.restColour = form.restColour;
    edit.editKeys = (form.functionKeySet ? form.functionKeySet(current) : f.functionKeys).editKeys();
    if (form.functionKeys) edit.functionKeys = form.functionKeys(current);
    edit.value = value;
    FieldEditor(ui, edit);
    if (edit.exitKey == FieldExit::esc) return FormEnd::abandoned;
    value = keptOrEdited(value, edit);

    const FieldVerdict verdict = form.check ? form.check(current, edit.exitKey) : FieldVerdict::next();
    if (verdict.kind == FieldVerdict::editAgain) {
      arriving = false;
      continue;
    }
    if (verdict.kind == FieldVerdict::goTo) {
      current = verdict.field;
      continue;
    }
    const bool lastEnter = edit.exitKey == FieldExit::enter && current == count - 1;
    // Up is tested first so that it also works on the last field; only a finish verdict overrides
    // it.
    if (edit.exitKey == FieldExit::up && verdict.kind != FieldVerdict::finish) {
      current = wrapped(current - 1, count);
    } else if (lastEnter || verdict.kind == FieldVerdict::finish) {
      const std::optional<int> goOnAt = form.finalCheck ? form.finalCheck() : std::nullopt;
      if (!goOnAt) return FormEnd::accepted;
      current = *goOnAt;
    } else {
      current = wrapped(current + 1, count);
    }
  }
}
