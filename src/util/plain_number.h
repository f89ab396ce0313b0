#pragma once
// A number printed plainly, as the print channel writes one: a blank (or
// "-" when negative), the shortest decimal digits of the single-precision
// value with "." as the point and no trailing zeros, and a trailing blank.
// 12.5 prints " 12.5 ", -3 prints "-3 ".
#include <string>

std::string plainNumber(float value);
