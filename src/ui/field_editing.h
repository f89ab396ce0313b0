#pragma once
// Inside the field editor: the state of one call and the actions on it.
#include <string>
#include <string_view>

#include "platform/keys.h"
#include "ui/field_editor.h"

namespace field {

class Editing {
 public:
  Editing(Console& ui, FieldEdit& f) : ui_(ui), f_(f) {}
  void run();

 private:
  void start();
  bool handle(const std::string& k);  // false when the key ended editing
  void finish(FieldExit exit);
  void type(char c);
  bool ruleAccepts(char c);
  void overwrite(char c);
  void insert(char c);
  void editingKey(key::Code code);
  void clearField();
  void deleteLeft();
  void toggleInsert();
  void functionKey(FunctionKey k);
  void show(int col, std::string_view text, int colour);
  void redraw(int col, int colour);
  void beep();

  Console& ui_;
  FieldEdit& f_;
  bool insertMode_ = false;
  int appendPosition_ = 0;
  int browseIndex_ = 0;
};

}  // namespace field
