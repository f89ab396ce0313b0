/*
 * Holds the fixed pools of special keys for random typing and turns any typed key into readable
 * text for failure messages. Keys are byte strings in CP437, so keyName looks up the same bytes
 * the pools hold.
 */
#include "monkey/keys.h"

#include <map>

#include "platform/keys.h"
#include "util/cp437.h"

namespace monkey {

const std::array<std::string, 7> Umlauts = {cp437("ä"), cp437("ö"), cp437("ü"), cp437("Ä"),
                                            cp437("Ö"), cp437("Ü"), cp437("ß")};
const std::array<std::string, 5> FunctionKeys = {key::F1, key::F3, key::F5, key::F7, key::F8};
const std::array<std::string, 5> EditingKeys = {key::Ins, key::Del, key::Home, key::End, key::Backspace};
// The last four are single raw bytes; of these only the tab has a name in keyName.
const std::array<std::string, 12> RareKeys = {key::F2,
                                              key::F4,
                                              key::special(key::Code::f6),
                                              key::special(key::Code::f9),
                                              key::special(key::Code::f10),
                                              key::special(key::Code::pageUp),
                                              key::special(key::Code::pageDown),
                                              key::special(key::Code::backTab),
                                              "\t",
                                              "\x01",
                                              "\x7f",
                                              "\xff"};

// A key as a person reading a failure would write it.
std::string keyName(const std::string& k) {
  static const std::map<std::string, std::string> names = {
      {key::Enter, "ENTER"}, {key::Esc, "ESC"},     {key::Backspace, "BKSP"}, {key::Up, "UP"},   {key::Down, "DOWN"},
      {key::Left, "LEFT"},   {key::Right, "RIGHT"}, {key::Home, "HOME"},      {key::End, "END"}, {key::Ins, "INS"},
      {key::Del, "DEL"},     {key::F1, "F1"},       {key::F2, "F2"},          {key::F3, "F3"},   {key::F4, "F4"},
      {key::F5, "F5"},       {key::F7, "F7"},       {key::F8, "F8"},          {"\t", "TAB"},     {" ", "SPACE"}};
  // Names go first: the tab is byte 9 and would otherwise come out as BYTE9.
  if (auto it = names.find(k); it != names.end()) return it->second;
  // A zero byte leads a two-byte key, told by its second byte: 0 and 64 give SCAN64.
  if (k.size() == 2 && k[0] == '\0') return "SCAN" + std::to_string(static_cast<unsigned char>(k[1]));
  // Without the cast, where char is signed, the CP437 ä (132) would be negative, count as below 32
  // and lose its quoted form.
  if (k.size() == 1 && (static_cast<unsigned char>(k[0]) < 32 || k[0] == '\x7f'))
    return "BYTE" + std::to_string(static_cast<unsigned char>(k[0]));
  return "'" + utf8FromCp437(k) + "'";
}

}  // namespace monkey
