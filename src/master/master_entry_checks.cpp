#include "master/master_entry_checks.h"

#include "util/textnum.h"

namespace {

// Values are compared in single precision, as the program has always
// stored them: 99.9 typed is exactly the bound 99.9.
float valueOf(std::string_view text) { return static_cast<float>(textToNumber(text)); }

enum class Range { none, rate, money, hours, amount };

Range rangeOf(int n) {
  if (n >= item::vatRateFull && n <= item::allowanceInputTaxRate) return Range::rate;
  if (n >= item::overnightAllowance && n <= item::kmRateCommute) return Range::money;
  if (n >= item::fromHours(1) && n <= item::multiDayAmount(5))
    return (n - item::fromHours(1)) % 4 < 2 ? Range::hours : Range::amount;
  return Range::none;
}

bool empty(const MasterData::Items& w, int n) { return w[static_cast<size_t>(n)].empty(); }
float value(const MasterData::Items& w, int n) { return valueOf(w[static_cast<size_t>(n)]); }

std::optional<FinalCheckFailure> allowanceTableCheck(const MasterData::Items& w) {
  using namespace item;
  for (int r = 1; r <= 5; ++r)
    if (value(w, fromHours(r)) > value(w, toHours(r))) return FinalCheckFailure{33, fromHours(r)};
  for (int r = 2; r <= 5; ++r) {
    if (value(w, toHours(r - 1)) > value(w, fromHours(r))) return FinalCheckFailure{34, fromHours(r)};
    if (value(w, oneDayAmount(r - 1)) > value(w, oneDayAmount(r)) ||
        value(w, multiDayAmount(r - 1)) > value(w, multiDayAmount(r)))
      return FinalCheckFailure{35, fromHours(r)};
  }
  return std::nullopt;
}

}  // namespace

int rangeNotice(int itemNumber, std::string_view text) {
  const float v = valueOf(text);
  switch (rangeOf(itemNumber)) {
    case Range::rate: return v > 99.0f ? 22 : 0;
    case Range::money: return v > 99.9f ? 23 : 0;
    case Range::hours: return v < 0.0f || v > 24.0f ? 32 : 0;
    case Range::amount: return v < 0.0f || v > 99.0f ? 23 : 0;
    case Range::none: return 0;
  }
  return 0;
}

std::optional<FinalCheckFailure> finalCheck(MasterData::Items& w) {
  using namespace item;
  if (empty(w, street) || empty(w, postcodeTown) || empty(w, kmAccounting))
    return FinalCheckFailure{16, dienstgangMinHours};
  if (deriveKmAccountingOff(w[kmAccounting]) == 0)
    for (int n = vehicleType; n <= takeoverKm; ++n)
      if (empty(w, n)) return FinalCheckFailure{16, n};
  // Four digits, not just four characters: the year names the yearly files.
  if (!isFourDigitYear(w[currentYear])) return FinalCheckFailure{20, fromHours(1)};
  w[warnTone] = w[warnTone] == "E" || w[warnTone] == "e" ? "E" : "A";
  return allowanceTableCheck(w);
}
