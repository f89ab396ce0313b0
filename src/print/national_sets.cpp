/*
 * Finds the twelve replacement characters of a national set by searching a constant table for the
 * set's number. A result lines up index by index with NationalCodes in the header, so the two
 * orders must stay the same.
 */
#include "print/national_sets.h"

#include <cstddef>

namespace {

struct NationalSet {
  // The key of the search, not a position: the numbers jump from 13 to 64, so the table cannot be
  // indexed with it.
  int number;
  const char* country;  // for whoever reads the table
  // Set 2 has U'Ä' at index 3, where NationalCodes has '[', so that code prints Ä. A row with too
  // few characters would still compile, its last ones being zero.
  std::array<char32_t, 12> characters;
};

// clang-format off
constexpr NationalSet Sets[] = {
    //                           #      $      @      [      \       ]      ^      `      {      |      }      ~
    {0,  "USA",           {U'#', U'$', U'@', U'[', U'\\', U']', U'^', U'`', U'{', U'|', U'}', U'~'}},
    {1,  "France",        {U'#', U'$', U'à', U'°', U'ç',  U'§', U'^', U'`', U'é', U'ù', U'è', U'¨'}},
    {2,  "Germany",       {U'#', U'$', U'§', U'Ä', U'Ö',  U'Ü', U'^', U'`', U'ä', U'ö', U'ü', U'ß'}},
    {3,  "UK",            {U'£', U'$', U'@', U'[', U'\\', U']', U'^', U'`', U'{', U'|', U'}', U'~'}},
    {4,  "Denmark I",     {U'#', U'$', U'@', U'Æ', U'Ø',  U'Å', U'^', U'`', U'æ', U'ø', U'å', U'~'}},
    {5,  "Sweden",        {U'#', U'¤', U'É', U'Ä', U'Ö',  U'Å', U'Ü', U'é', U'ä', U'ö', U'å', U'ü'}},
    {6,  "Italy",         {U'#', U'$', U'@', U'°', U'\\', U'é', U'^', U'ù', U'à', U'ò', U'è', U'ì'}},
    {7,  "Spain I",       {U'₧', U'$', U'@', U'¡', U'Ñ',  U'¿', U'^', U'`', U'¨', U'ñ', U'}', U'~'}},
    {8,  "Japan",         {U'#', U'$', U'@', U'[', U'¥',  U']', U'^', U'`', U'{', U'|', U'}', U'~'}},
    {9,  "Norway",        {U'#', U'¤', U'É', U'Æ', U'Ø',  U'Å', U'Ü', U'é', U'æ', U'ø', U'å', U'ü'}},
    {10, "Denmark II",    {U'#', U'$', U'É', U'Æ', U'Ø',  U'Å', U'Ü', U'é', U'æ', U'ø', U'å', U'ü'}},
    {11, "Spain II",      {U'#', U'$', U'á', U'¡', U'Ñ',  U'¿', U'é', U'`', U'í', U'ñ', U'ó', U'ú'}},
    {12, "Latin America", {U'#', U'$', U'á', U'¡', U'Ñ',  U'¿', U'é', U'ü', U'í', U'ñ', U'ó', U'ú'}},
    {13, "Korea",         {U'#', U'$', U'@', U'[', U'₩',  U']', U'^', U'`', U'{', U'|', U'}', U'~'}},
    {64, "Legal",         {U'#', U'$', U'§', U'°', U'\'', U'"', U'¶', U'`', U'©', U'®', U'†', U'™'}},
};
// clang-format on

}  // namespace

// The number needs no range check before the call: 64 finds the last row, while 14 or -1 matches
// no row and gives nullopt.
std::optional<std::array<char32_t, 12>> nationalCharacters(int n) {
  for (const NationalSet& set : Sets)
    if (set.number == n) return set.characters;
  return std::nullopt;
}
