/*
 * Blanks are cut from or added to the right end only; a value of blanks alone trims to an empty
 * string.
 */
#include "ui/field_text.h"

namespace field {

std::string trimmed(std::string_view value) {
  size_t end = value.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view{} : value.substr(0, end + 1));
}

std::string padded(std::string_view value, int length) {
  std::string s(value.substr(0, static_cast<size_t>(length)));
  s.resize(static_cast<size_t>(length), ' ');
  return s;
}

}  // namespace field
