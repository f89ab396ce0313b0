#pragma once
// Numbers in the stored formats of the program.
#include <string>
#include <string_view>

// Text to number: leading blanks skipped, an optional sign, digits with an
// optional decimal point; reading stops at the first character that cannot
// continue the number. An empty or non-numeric text gives 0.
double textToNumber(std::string_view text);
// The same read straight into single precision, as the stored counters are:
// through a double first, a few values would round twice and come back other
// than numberText wrote them. Out of range gives an infinity.
float textToFloat(std::string_view text);

// A single-precision number as its shortest decimal text, without leading
// blank: 0, 512, 87.5, -3.25.
std::string numberText(float value);
