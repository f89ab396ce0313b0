#include "print/picture.h"

#include <stdexcept>

#include "util/number_formatter.h"

namespace {

// The numeric field that starts at pos: the "#" run and, when a "." follows
// with another "#" behind it, the point and the decimals.
size_t numericFieldLength(std::string_view templ, size_t pos) {
  size_t end = pos;
  while (end < templ.size() && templ[end] == '#') ++end;
  if (end + 1 < templ.size() && templ[end] == '.' && templ[end + 1] == '#') {
    ++end;
    while (end < templ.size() && templ[end] == '#') ++end;
  }
  return end - pos;
}

// The text field that starts with the backslash at pos, 0 when no closing
// backslash follows the blanks.
size_t textFieldLength(std::string_view templ, size_t pos) {
  size_t end = pos + 1;
  while (end < templ.size() && templ[end] == ' ') ++end;
  return end < templ.size() && templ[end] == '\\' ? end + 1 - pos : 0;
}

// The number formatter rounds and aligns the same way; a picture field only
// drops the 0 before the point where the field would otherwise overflow.
std::string numericField(std::string_view field, double value) {
  std::string text = NumberFormatter(field, value);
  if (text.front() != '%') return text;
  std::string shorter = text.substr(1);
  const size_t zero = shorter.front() == '-' ? 1 : 0;
  if (shorter.compare(zero, 2, "0.") == 0 && shorter.size() - 1 <= field.size()) {
    shorter.erase(zero, 1);
    return std::string(field.size() - shorter.size(), ' ') + shorter;
  }
  return text;
}

std::string textField(size_t width, std::string_view value) {
  std::string text(value.substr(0, width));
  text.resize(width, ' ');
  return text;
}

const PictureValue& nextValue(const PictureValue*& next, const PictureValue* end, bool number) {
  if (next == end) throw std::invalid_argument("picture: fewer values than fields");
  if (next->isNumber() != number) throw std::invalid_argument("picture: value does not suit its field");
  return *next++;
}

}  // namespace

std::string picture(std::string_view templ, std::span<const PictureValue> values) {
  const PictureValue* next = values.data();
  const PictureValue* const end = next + values.size();
  std::string line;
  size_t pos = 0;
  while (pos < templ.size()) {
    size_t length = 0;
    if (templ[pos] == '#') {
      length = numericFieldLength(templ, pos);
      line += numericField(templ.substr(pos, length), nextValue(next, end, true).number());
    } else if (templ[pos] == '\\' && (length = textFieldLength(templ, pos)) > 0) {
      line += textField(length, nextValue(next, end, false).text());
    } else {
      line += templ[pos];
      length = 1;
    }
    pos += length;
  }
  if (next != end) throw std::invalid_argument("picture: more values than fields");
  return line;
}
