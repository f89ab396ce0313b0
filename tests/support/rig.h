#pragma once
// The headless rig: the program's screens run on a machine without a
// terminal, in a fresh temporary data folder, with scripted keys.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "app/app.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "support/temp_folder.h"

// One step of a script: text (typed key by key, UTF-8 turned into code page
// 437), a key string such as key::Enter or key::F1, or ticks of the timer.
struct Step {
  Step(const char* text) : value(std::string(text)) {}
  Step(std::string text) : value(std::move(text)) {}
  Step(platform::Ticks t) : value(t) {}
  std::variant<std::string, platform::Ticks> value;
};

class Rig {
 public:
  Rig();
  ~Rig();
  Rig(const Rig&) = delete;
  Rig& operator=(const Rig&) = delete;

  platform::HeadlessMachine machine;
  App app{machine};

  // Appends to the key script.
  void script(std::initializer_list<Step> steps);
  // Runs fn(app) with the script; true when it returned by itself, false
  // when the script ran out first.
  template <class Fn>
  bool run(Fn&& fn, std::initializer_list<Step> steps = {}) {
    script(steps);
    try {
      fn(app);
      return true;
    } catch (const platform::ScriptExhausted&) {
      return false;
    }
  }

  // Screen: a row or part of it as UTF-8, and a cell's attribute.
  std::string row(int r) const { return app.screen.rowText(r); }
  std::string text(int r, int col, int length) const;
  int attr(int r, int col) const { return app.screen.attrAt(r, col); }
  // True when every cell of the span has the attribute.
  bool spanHasAttr(int r, int col, int length, int attribute) const;

  // Files in the data folder (raw bytes).
  void writeFile(const std::string& name, const std::string& bytes) const;
  std::string readFile(const std::string& name) const;
  bool exists(const std::string& name) const;
  // The names in the data folder or a folder of it, sorted.
  std::vector<std::string> files(const std::string& folder = ".") const;
  const std::filesystem::path& dir() const { return folder_.path(); }

 private:
  TempFolder folder_{"zelvan-test"};
  std::filesystem::path previous_;
};

// "\"text\"\r\n" for each line: the quoted-line file format.
std::string quotedLines(std::initializer_list<std::string> lines);
