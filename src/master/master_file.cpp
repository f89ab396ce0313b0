// The master data files of every generation and how their lines map to items.
#include "master/master_file.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <span>
#include <vector>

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

// In the order of MasterFileNames.
constexpr Generation Generations[] = {
    {StammItems, StammFixed}, {Stamm1Items, Stamm1Fixed}, {Stamm2Items, {}}, {Stamm3Items, {}}, {Stamm4Items, {}},
};
static_assert(std::size(Generations) == std::size(MasterFileNames));

// Counters are single precision; anything that is no number, or none that
// fits, reads 0. So does minus zero, which a saved file writes as 0.
float counterValue(std::string_view line) {
  const float counter = textToFloat(linefile::lineItem(line));
  if (!std::isfinite(counter) || counter == 0) return 0;
  return counter;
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

}  // namespace

MasterData masterDataFromFile(std::string_view bytes, std::string_view fileName) {
  MasterData m;
  for (size_t g = 0; g < std::size(MasterFileNames); ++g)
    if (MasterFileNames[g] == fileName) readGeneration(bytes, Generations[g], m);
  return m;
}
