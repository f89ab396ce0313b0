/*
 * Validates master data in two stages. rangeNotice sorts an item number into a Range and tests the
 * text against its bounds; finalCheck tests the required fields, the year and then the allowance
 * table, stopping at the first failure. finalCheck does not repeat the range tests, so they have
 * to run as each field is left.
 */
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
  // Each table row has four consecutive items, two hours and then two amounts. Offset 5 gives 5 %
  // 4 = 1, an hour limit; offset 6 gives 2, an amount.
  if (n >= item::fromHours(1) && n <= item::multiDayAmount(5))
    return (n - item::fromHours(1)) % 4 < 2 ? Range::hours : Range::amount;
  return Range::none;
}

bool empty(const MasterData::Items& w, int n) { return w[static_cast<size_t>(n)].empty(); }
float value(const MasterData::Items& w, int n) { return valueOf(w[static_cast<size_t>(n)]); }

std::optional<FinalCheckFailure> allowanceTableCheck(const MasterData::Items& w) {
  using namespace item;
  for (int r = 1; r <= 5; ++r)
    if (value(w, fromHours(r)) > value(w, toHours(r)))
      return FinalCheckFailure{Notice::toHoursNotAboveFrom, fromHours(r)};
  // Equal values pass, so a row may start where the last one ended: 14 followed by 14 is fine, 14
  // followed by 13 is not. A wrong amount also sends the user to the first field of its row.
  for (int r = 2; r <= 5; ++r) {
    if (value(w, toHours(r - 1)) > value(w, fromHours(r)))
      return FinalCheckFailure{Notice::fromHoursNotAboveLastTo, fromHours(r)};
    if (value(w, oneDayAmount(r - 1)) > value(w, oneDayAmount(r)) ||
        value(w, multiDayAmount(r - 1)) > value(w, multiDayAmount(r)))
      return FinalCheckFailure{Notice::allowanceNotAboveLast, fromHours(r)};
  }
  return std::nullopt;
}

}  // namespace

Notice rangeNotice(int itemNumber, std::string_view text) {
  const float v = valueOf(text);
  switch (rangeOf(itemNumber)) {
    case Range::rate: return v > 99.0f ? Notice::taxRateTooHigh : Notice::none;
    case Range::money: return v > 99.9f ? Notice::amountTooHigh : Notice::none;
    case Range::hours: return v < 0.0f || v > 24.0f ? Notice::hoursOutsideTheDay : Notice::none;
    case Range::amount: return v < 0.0f || v > 99.0f ? Notice::amountTooHigh : Notice::none;
    case Range::none: return Notice::none;
  }
  return Notice::none;
}

std::optional<FinalCheckFailure> finalCheck(MasterData::Items& w) {
  using namespace item;
  if (empty(w, street) || empty(w, postcodeTown) || empty(w, kmAccounting))
    return FinalCheckFailure{Notice::masterDataIncomplete, dienstgangMinHours};
  // Vehicle fields are required only while km accounting is on; editing goes on at the first empty
  // one.
  if (deriveKmAccountingOff(w[kmAccounting]) == 0)
    for (int n = vehicleType; n <= takeoverKm; ++n)
      if (empty(w, n)) return FinalCheckFailure{Notice::masterDataIncomplete, n};
  // Four digits, not just four characters: the year names the yearly files.
  if (!isFourDigitYear(w[currentYear])) return FinalCheckFailure{Notice::yearNotFourDigits, fromHours(1)};
  // Anything but E or e, even an empty text, becomes A. This comes before the table check, so it
  // stays when that one fails.
  w[warnTone] = w[warnTone] == "E" || w[warnTone] == "e" ? "E" : "A";
  return allowanceTableCheck(w);
}
