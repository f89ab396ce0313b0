/*
 * Translates between the input-tax codes of the form and the rate texts of the master data; codes
 * are matched as trimmed text, rates by their number.
 */
#include "trips/input_tax_code.h"

#include "ui/field_text.h"
#include "util/cp437.h"
#include "util/number_formatter.h"
#include "util/textnum.h"

InputTaxRates inputTaxRatesOf(const MasterData& m) {
  return {m[item::vatRateFull], m[item::vatRateHalf], m[item::allowanceInputTaxRate]};
}

std::optional<std::string> rateOfCode(const InputTaxRates& rates, int line, std::string_view code) {
  const std::string c = field::trimmed(code);
  if (c == "1") return rates.full;
  if (c == "2") return rates.half;
  if (c == "3" && line == 1) return rates.allowance;
  return std::nullopt;
}

std::string codeOfRate(const InputTaxRates& rates, std::string_view rate) {
  const double r = textToNumber(rate);
  // The full rate is tested first, so when both rates are equal the code is 1.
  if (r == textToNumber(rates.full)) return "1";
  if (r == textToNumber(rates.half)) return "2";
  return "0";
}

std::string rateShown(std::string_view rate) { return NumberFormatter("##.##", textToNumber(rate)) + " %"; }

std::string codeShown(const InputTaxRates& rates, std::string_view code) {
  const std::string c = field::trimmed(code);
  if (c == "0") return cp437(" ohne  ");
  // The line number 2 is arbitrary, as codes 1 and 2 give a rate on every line.
  if (c == "1" || c == "2") return rateShown(*rateOfCode(rates, 2, c));
  return field::blanks(7);
}
