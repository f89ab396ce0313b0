#pragma once
// Inside the field editor: the state of one call and the actions on it.
// Only field_editor.cpp and field_function_keys.cpp use this.
#include <string>
#include <string_view>

#include "ui/field_editor.h"

namespace field {

// Scan codes of the keys the editor knows.
namespace scan {
constexpr int Up = 72, Down = 80, Right = 77, Left = 75, Home = 71, End = 79;
constexpr int Ins = 82, Del = 83, Backspace = 8, Enter = 13;
constexpr int F1 = 59, F3 = 61, F5 = 63, F7 = 65, F8 = 66;
}  // namespace scan

// A value without its trailing blanks.
std::string trimmed(std::string_view value);
// A value cut or padded with blanks to the length.
std::string padded(std::string_view value, int length);

class Editing {
 public:
  Editing(Console& ui, FieldEdit& f, const FieldLookups& lookups) : ui_(ui), f_(f), look_(lookups) {}
  void run();

 private:
  // field_editor.cpp
  void start();
  bool handle(const std::string& k);  // false when the key ended editing
  void finish(int exitKey);
  void type(char c);
  bool ruleAccepts(char c);
  void overwrite(char c);
  void insert(char c);
  void editingKey(int code);
  void clearField();
  void deleteLeft();
  void toggleInsert();
  void show(int col, std::string_view text, int colour);
  void redraw(int col, int colour);
  void beep();

  // field_function_keys.cpp: the keys of the trip form, by screen row
  void functionKey(int code);
  void dateKey(int code);
  void textKey(int code);
  void overnightKey(int code);
  void costLineKey(int code);
  void stepDate(int days, std::string_view date);
  void fixedText(std::string_view text, int col);
  void markAsOfficialErrand();
  void browse(int direction, int firstText);
  void append(int firstText);
  void stepCode(int direction);
  const std::string& textOf(int number) const;
  bool blank(int number) const;

  Console& ui_;
  FieldEdit& f_;
  const FieldLookups& look_;
  bool insertMode_ = false;
  int appendPosition_ = 0;
  int browseIndex_ = 0;
};

}  // namespace field
