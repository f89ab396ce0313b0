/*
 * Gives a test its own working folder and feeds its keys and clock ticks to the headless machine.
 * The constructor enters the folder and the destructor returns to the earlier one, clearing disk
 * faults both times so that none reach another test.
 */
#include "support/rig.h"

#include <algorithm>

#include "platform/files.h"
#include "util/cp437.h"

namespace fs = std::filesystem;

Rig::Rig() : previous_(fs::current_path()) {
  fs::current_path(folder_.path());
  platform::clearDiskFaults();
}

// The folder goes with folder_, once the test is out of it.
Rig::~Rig() {
  platform::clearDiskFaults();
  std::error_code ec;
  fs::current_path(previous_, ec);
}

void Rig::script(std::initializer_list<Step> steps) {
  for (const Step& step : steps) {
    if (auto* t = std::get_if<platform::Ticks>(&step.value)) {
      machine.script.emplace_back(*t);
      continue;
    }
    const std::string& s = std::get<std::string>(step.value);
    // A zero byte and a second byte form one special key, so they stay together as one step
    // instead of being split below.
    if (s.size() == 2 && s[0] == '\0') {
      machine.script.emplace_back(s);
      continue;
    }
    // Converted first, so that a letter such as "ä", two bytes in UTF-8, becomes one key.
    for (char c : cp437(s)) machine.script.emplace_back(std::string(1, c));
  }
}

std::string Rig::text(int r, int col, int length) const { return utf8FromCp437(app.screen.textAt(r, col, length)); }

bool Rig::spanHasAttr(int r, int col, int length, int attribute) const {
  for (int c = col; c < col + length; ++c)
    if (attr(r, c) != attribute) return false;
  return true;
}

void Rig::writeFile(const std::string& name, const std::string& bytes) const { folder_.write(name, bytes); }

std::string Rig::readFile(const std::string& name) const { return folder_.read(name); }

bool Rig::exists(const std::string& name) const { return fs::exists(dir() / name); }

std::vector<std::string> Rig::files(const std::string& folder) const {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir() / folder)) names.push_back(e.path().filename().string());
  // Directory order is unspecified; sorting lets tests compare with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

std::string quotedLines(std::initializer_list<std::string> lines) {
  std::string out;
  for (const auto& l : lines) out += "\"" + l + "\"\r\n";
  return out;
}
