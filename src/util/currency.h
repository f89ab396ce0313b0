#pragma once
// The currency the amounts are labelled in. The amounts themselves are the
// numbers the user typed: a change of label converts nothing, and the stored
// files are the same in either.
#include <string_view>

enum class Currency { DM, EUR };

// The label as the screens, printouts and the CSV export show it.
constexpr std::string_view currencyLabel(Currency c) { return c == Currency::EUR ? "EUR" : "DM"; }

// A text in two layouts: "DM" and its amounts as they always stood, and the
// same with "EUR", whose extra column is taken where the line has room for it.
struct InCurrency {
  std::string_view dm, eur;
  constexpr std::string_view operator()(Currency c) const { return c == Currency::EUR ? eur : dm; }
};
