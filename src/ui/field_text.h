#pragma once
// Field values: without their trailing blanks, or cut and padded to a length.
#include <string>
#include <string_view>

namespace field {

std::string trimmed(std::string_view value);
std::string padded(std::string_view value, int length);
// n blanks, for clearing a field or a stretch of a row.
inline std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

}  // namespace field
