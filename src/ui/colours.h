#pragma once
// The six screen colours, each a PC text attribute (foreground + 16 x background).
#include <string>
#include <string_view>

inline constexpr const char* ColourFile = "FARBE.DAT";

struct ColourScheme {
  int menuRows = 10;
  int middleField = 10;
  int keyHelp = 10;
  int inputField = 112;
  int hintWindow = 112;
  int highlight = 112;
};

// The colours read from the text of FARBE.DAT: six numbers separated by
// blanks, commas or line ends. A number that is missing or not a whole
// number 0-255 leaves its colour at the default.
ColourScheme coloursFromText(std::string_view text);
// The line of FARBE.DAT: " 10  10  10  112  112  112 " and CR LF for the defaults.
std::string colourFileText(const ColourScheme& colours);
