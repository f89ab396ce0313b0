#pragma once
// Text laid out over a few screen rows.
#include <string>
#include <string_view>
#include <vector>

// The text broken at blanks into at most `rows` rows of at most `width`
// bytes; a word longer than a row is broken inside, and what does not fit
// into the last row is cut off.
std::vector<std::string> wrapped(std::string_view text, size_t width, size_t rows);
