// Reading the master data at start-up: the current STAMM4.DAT or one of the
// four older generations, which is converted forward.
#include <array>
#include <cfloat>
#include <cmath>
#include <span>
#include <string_view>
#include <vector>

#include "master/master_load.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "ui/prompts.h"
#include "util/linefile.h"
#include "util/textnum.h"

namespace {

struct FixedValue {
  int item;
  std::string_view value;
};

// One file generation: which item each of its item lines holds, and the
// items that the generation did not know and that get a fixed value.
struct Generation {
  std::string_view file;
  std::span<const int> itemLines;
  std::span<const FixedValue> fixed;
};

template <int N>
constexpr std::array<int, N> firstItems() {
  std::array<int, N> items{};
  for (int i = 0; i < N; ++i) items[static_cast<size_t>(i)] = i + 1;
  return items;
}

constexpr int StammItems[] = {1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 35, 36, 15};
constexpr int Stamm1Items[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 35, 36, 12, 15};
constexpr int Stamm2Items[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 35, 36, 12, 13, 14, 15};
constexpr auto Stamm3Items = firstItems<36>();
constexpr auto Stamm4Items = firstItems<MasterData::ItemCount>();

constexpr FixedValue StammFixed[] = {{6, "J"}, {7, "J"}, {13, "00.00"}, {14, "00.00"}};
constexpr FixedValue Stamm1Fixed[] = {{7, "J"}, {13, "00.00"}, {14, "00.00"}};

// Oldest first: conversion deletes the file it read, so normally only one exists.
constexpr Generation Older[] = {
    {"STAMM.DAT", StammItems, StammFixed},
    {"STAMM1.DAT", Stamm1Items, Stamm1Fixed},
    {"STAMM2.DAT", Stamm2Items, {}},
    {"STAMM3.DAT", Stamm3Items, {}},
};
constexpr Generation Current = {"STAMM4.DAT", Stamm4Items, {}};

// Counters are single precision; anything that is no number, or none that
// fits, reads 0.
float counterValue(std::string_view line) {
  double value = textToNumber(linefile::lineItem(line));
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return 0;
  return static_cast<float>(value);
}

std::string cut(std::string text, size_t width) {
  if (text.size() > width) text.resize(width);
  return text;
}

// Lines missing from a short file leave their items empty and counters 0.
// Items keep what the file holds, even when longer than their entry field:
// the program itself writes a takeover reading of seven digits at a change
// of year once the car has passed a million km. Only the screens cut.
void readGeneration(std::string_view bytes, const Generation& g, MasterData& m) {
  const std::vector<std::string> lines = linefile::splitLines(bytes);
  auto line = [&](size_t n) { return n < lines.size() ? std::string_view(lines[n]) : std::string_view{}; };
  auto text = [&](size_t n, int width) { return cut(linefile::lineItem(line(n)), static_cast<size_t>(width)); };
  size_t n = 0;
  for (int it : g.itemLines) m[it] = linefile::lineItem(line(n++));
  for (const FixedValue& f : g.fixed) m[f.item] = std::string(f.value);
  m.km.businessKmEarlier = counterValue(line(n++));
  m.km.privateKmEarlier = counterValue(line(n++));
  m.km.businessKmCurrent = counterValue(line(n++));
  m.km.privateKmCurrent = counterValue(line(n++));
  m.lastReturnDate = text(n++, 8);
  m.lastReturnTime = text(n++, 5);
}

// An existing STAMM4.DAT is the newest data there is: an older file beside
// it can only be a leftover of an earlier conversion, and reading it would
// throw away everything saved since. So STAMM4.DAT is taken first.
const Generation* generationToRead() {
  if (platform::findFile(std::string(Current.file))) return &Current;
  for (const Generation& g : Older)
    if (platform::findFile(std::string(g.file))) return &g;
  return nullptr;
}

// Older generations go straight to STAMM4.DAT, never through STAMM3.DAT, so
// no intermediate file is left that a later start could take for newer.
// Should the old file refuse to be deleted, STAMM4.DAT still wins next time.
void convertForward(const MasterData& m, const Generation& g) {
  platform::saveFileOrFail(std::string(Current.file), masterFileText(m, MasterData::ItemCount));
  platform::deleteFile(std::string(g.file));
}

}  // namespace

Status loadMasterData(Console& ui, int promptColour, MasterData& master, int& kmAccountingOff) {
  master = MasterData{};
  if (driveCheckBeforeReading(ui, promptColour) == Status::gaveUp) return Status::gaveUp;
  const Generation* g = generationToRead();
  if (!g) return Status::done;
  const std::string name = std::string(g->file);
  std::optional<std::string> bytes = platform::readFile(name);
  // Going on with empty data would overwrite the file at the next save.
  if (!bytes) platform::fatal("Die Datei " + name + " konnte nicht gelesen werden.");
  readGeneration(*bytes, *g, master);
  if (g != &Current) convertForward(master, *g);
  kmAccountingOff = deriveKmAccountingOff(master);
  return Status::done;
}
