#pragma once
// One loop for every screen with fields: the fields are edited one after the
// other, cursor up and down go round the form, ENTER on the last field asks
// the screen's final check, ESC in any field abandons the form.
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "ui/console.h"
#include "ui/field_editor.h"

struct FormField {
  int row, col, length;
  FieldType type;
  FunctionKeySet functionKeys = {};  // besides the editing keys every field takes
};

// What the screen's check says once a field was left with ENTER, up or down.
struct FieldVerdict {
  enum Kind { moveOn, editAgain, goTo, finish } kind = moveOn;
  int field = 0;  // for goTo

  static FieldVerdict next() { return {moveOn, 0}; }
  static FieldVerdict again() { return {editAgain, 0}; }
  static FieldVerdict at(int field) { return {goTo, field}; }
  // As ENTER on the last field: the final check, then the form ends (the trip
  // form's first additional text left empty goes straight to the question).
  static FieldVerdict done() { return {finish, 0}; }
};

struct Form {
  std::span<const FormField> fields;
  // The working copy of field i (0-based), read before and written after editing.
  std::function<std::string&(int)> value;
  int editColour = 112, restColour = 10;
  // After field i was left; none: every value passes and editing moves on.
  std::function<FieldVerdict(int, FieldExit)> check;
  // ENTER on the last field, after its check: nothing ends the form, a field
  // number goes on editing there. None: the form ends.
  std::function<std::optional<int>()> finalCheck;
  // What the function keys do on field i; none: nothing on any field.
  std::function<FunctionKeyAction(int)> functionKeys;
  // Which function keys field i takes now, when that depends on more than the
  // table (the trip form offers browsing only while a table holds a text).
  std::function<FunctionKeySet(int)> functionKeySet;
  // Before field i is edited on coming to it (not when it is edited again
  // after its check): presets and hints that depend on the other fields.
  std::function<void(int)> arrive;
};

enum class FormEnd { accepted, abandoned };

// Edits from field `current` on; `current` is where editing stood at the end.
//
// A stored value longer than its field (a takeover reading of a million km
// and more, which the change of year can write) shows cut to the field; as
// long as no key changes what shows, the whole value is kept.
FormEnd RunForm(Console& ui, const Form& form, int& current);
