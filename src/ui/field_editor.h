#pragma once
// The one-line field editor through which every value is typed.
//
// It edits a value of fixed length at (row, col) in the editing colour, lets
// only the characters of the field type through (a date gets its points by
// itself), and returns when ENTER, ESC, cursor up or cursor down is pressed.
// ESC hands the value back padded and leaves the screen as it is; the other
// three trim it and redraw it in the resting colour. Nothing carries over
// between calls.
//
// The editor knows no form: what a function key does on a field is handed
// in by the screen that owns the field, and only the function keys the field
// lists reach it.
//
// Insert mode in a time field inserts the digit before the point together with
// its point; that needs two free blanks at the end, otherwise it beeps like
// any full field, so the value keeps its length and its hh.mm shape.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/keys.h"
#include "ui/console.h"
#include "ui/field_types.h"

// Codes of the control keys a field accepts: always cursor right, cursor
// left, HOME, END, DEL, BACKSPACE, INS; function keys may follow.
inline std::string editKeys(std::initializer_list<key::Code> codes) {
  std::string keys;
  for (key::Code c : codes) keys += static_cast<char>(c);
  return keys;
}
inline const std::string EditKeysBasic = editKeys({key::Code::right, key::Code::left, key::Code::home, key::Code::end,
                                                   key::Code::del, key::Code::backspace, key::Code::ins});
inline const std::string EditKeysF1 = editKeys({key::Code::f1});
inline const std::string EditKeysF3 = editKeys({key::Code::f3});
inline const std::string EditKeysF5 = editKeys({key::Code::f5});
inline const std::string EditKeysF7 = editKeys({key::Code::f7});
inline const std::string EditKeysF8 = editKeys({key::Code::f8});

// The key that ended editing; the calling screen decides by it where to go.
enum class FieldExit {
  none = 0,
  enter = static_cast<int>(key::Code::enter),
  esc = static_cast<int>(key::Code::esc),
  up = static_cast<int>(key::Code::up),
  down = static_cast<int>(key::Code::down),
};

enum class FunctionKey {
  f1 = static_cast<int>(key::Code::f1),
  f3 = static_cast<int>(key::Code::f3),
  f5 = static_cast<int>(key::Code::f5),
  f7 = static_cast<int>(key::Code::f7),
  f8 = static_cast<int>(key::Code::f8),
};

// The function keys a field takes, for tables of fields.
class FunctionKeySet {
 public:
  constexpr FunctionKeySet() = default;
  constexpr FunctionKeySet(std::initializer_list<FunctionKey> keys) {
    for (FunctionKey k : keys) bits_ |= bit(k);
  }
  constexpr bool has(FunctionKey k) const { return (bits_ & bit(k)) != 0; }
  // EditKeysBasic followed by the keys of the set, in the order F1 F3 F5 F7 F8.
  std::string editKeys() const;

 private:
  static constexpr unsigned bit(FunctionKey k) {
    return 1u << (static_cast<unsigned>(k) - static_cast<unsigned>(FunctionKey::f1));
  }
  unsigned bits_ = 0;
};

struct FieldEdit;

// The field being edited, as a function key sees it and may change it.
struct EditingField {
  Console& ui;
  FieldEdit& field;     // value padded to the field length, cursor, contentLength
  int& appendPosition;  // where an appended text begins; DEL forgets it
  int& browseIndex;     // the text or code a function key stepped to last
  // Text on the field's row, for example the value or a rate beside it.
  void show(int col, std::string_view text, int colour) const;
};

// What the function keys do on one field; empty when they do nothing.
using FunctionKeyAction = std::function<void(EditingField&, FunctionKey)>;

struct FieldEdit {
  // in
  int row = 1, col = 1, length = 1;
  FieldType type = FieldType::text;
  int editColour = 112, restColour = 10;
  std::string editKeys = EditKeysBasic;
  FunctionKeyAction functionKeys;
  // in/out
  std::string value;
  // out
  FieldExit exitKey = FieldExit::none;
  int contentLength = 0;  // characters entered (position of the last one)
  int cursor = 1;         // 1 to length + 1
  bool changed = false;   // some key changed the value, even if back to what it was
};

void FieldEditor(Console& ui, FieldEdit& field);
