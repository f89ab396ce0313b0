#pragma once
// The input-tax code of a cost line and the rate it stands for. The form
// holds a code, the trip file the rate text in force when the trip was
// stored: 1 the full VAT rate, 2 the half one, 3 (the overnight line alone)
// the flat rate on allowances, anything else no input tax.
#include <optional>
#include <string>
#include <string_view>

#include "master/master_data.h"

struct InputTaxRates {
  std::string full;       // master item 9
  std::string half;       // master item 10
  std::string allowance;  // the flat rate on allowances
};
InputTaxRates inputTaxRatesOf(const MasterData& master);

// The rate text of cost line `line` (1..6) for a code, trailing blanks
// allowed; none for a code that stands for no rate ("0" or unknown).
std::optional<std::string> rateOfCode(const InputTaxRates& rates, int line, std::string_view code);
// The code of a stored rate: the full or the half rate by their numbers,
// "0" for any other.
std::string codeOfRate(const InputTaxRates& rates, std::string_view rate);

// A rate as the screens show it beside a code or in a cost line, "##.## %".
std::string rateShown(std::string_view rate);
// Beside a code on the form, 7 cells: " ohne  " for 0, the rate of 1 and 2,
// blanks for any other.
std::string codeShown(const InputTaxRates& rates, std::string_view code);
