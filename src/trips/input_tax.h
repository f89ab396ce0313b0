#pragma once
// Money amounts on the lists: rounding to whole pfennigs and the input tax
// contained in or added to an amount.
#include <string_view>

// Rounds to two decimals, half away from zero, on the decimal digits the
// number stands for: a value with at most two decimals comes back unchanged;
// otherwise only the third decimal decides (12.3449 gives 12.34, 12.345 gives
// 12.35, -1.228 gives -1.23). A float stands for its shortest decimal text
// (the text the trip file holds), a double for its first 15 significant
// digits, so 12.345 and 2.675 round up although both are stored a hair off,
// and a double that is a hair off a two-decimal value comes back as that
// value. A result of 0 has no minus sign.
float centRounding(float value);
double centRounding(double value);

// Which rule finds the input tax of an amount.
enum class AmountKind {
  allowance,      // the trip's allowance: tax added on top, gross x rate / 100
  overnightFlat,  // cost line 1 "Übernachtungs-Pauschale": likewise
  receipt,        // every other cost line: tax contained, gross x rate / (100 + rate)
  kmAllowance,    // business km x km rate: a fixed 7.6 percent on top, rate not read
};

// The kind of cost line n (1..6) with the given text (code page 437, the
// trailing blanks of the trip file allowed).
AmountKind costLineKind(int line, std::string_view text);

struct InputTaxSplit {
  float gross = 0;
  float tax = 0;
  float net = 0;  // gross - tax
};

// The amounts of a trip have their gross value and their tax rounded to
// pfennigs each; the tax is found from the rounded gross. The km allowance
// keeps its gross as computed and has only its tax rounded.
InputTaxSplit splitInputTax(float gross, float rate, AmountKind kind);
