#pragma once
// Numbers as fixed-width text after a picture mask such as "####.##".
#include <string>
#include <string_view>

std::string NumberFormatter(std::string_view mask, double value);
