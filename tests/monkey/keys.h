#pragma once
// The keys the monkey draws from besides the cursor keys, ENTER, ESC and the
// plain characters, and the names failures give the keys typed.
#include <array>
#include <string>

namespace monkey {

extern const std::array<std::string, 7> Umlauts;
extern const std::array<std::string, 5> FunctionKeys;
extern const std::array<std::string, 5> EditingKeys;
extern const std::array<std::string, 12> RareKeys;

std::string keyName(const std::string& k);

}  // namespace monkey
