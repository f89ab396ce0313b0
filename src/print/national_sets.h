#pragma once
// The printer's national character sets (ESC R n): each prints its own
// characters in place of twelve ASCII ones, # $ @ [ \ ] ^ ` { | } ~ in that
// order, as the 9-needle command set's table of international characters
// has them.
#include <array>
#include <optional>

inline constexpr std::array<unsigned char, 12> NationalCodes = {'#', '$', '@', '[', '\\', ']',
                                                                '^', '`', '{', '|', '}',  '~'};

// The characters set n prints at the twelve codes, nothing for a number
// the printer has no set for.
std::optional<std::array<char32_t, 12>> nationalCharacters(int n);
