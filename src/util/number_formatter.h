#pragma once
// Numbers as fixed-width text after a picture mask such as "####.##".
//
// Mask characters: "." decimal point, "$" dollar sign in front, "+" plus sign
// for numbers that are not negative, "," digits grouped in threes, "*" free
// positions filled with "*"; every other character only counts as a position.
// The result is right-aligned in the width of the mask; a number that does not
// fit comes back as "%" followed by its full text, wider than the mask.
// A mask longer than 24 characters is a programming error: std::length_error,
// which ends the program with the message "PROGRAMMIER-FEHLER !!!".
#include <string>
#include <string_view>

std::string NumberFormatter(std::string_view mask, double value);
