#pragma once
// Picture templates: how every printed list turns its values into lines.
//
// A run of "#", possibly with one "." between two of them, is a numeric
// field: the value is rounded to the decimals after the point and
// right-aligned with blanks in front; a value below 1 keeps its 0 before the
// point only when the field has room for it; a negative value puts "-"
// directly before its first digit, in a position of the field; a value too
// wide for the field is printed in full behind a "%", so the line grows.
// A backslash, n blanks and a backslash are a text field n + 2 wide: the
// text left-aligned, cut or padded with blanks. Every other character is
// printed as it stands.
//
// The values fill the fields in order. A value of the wrong sort for its
// field, or a count of values that differs from the count of fields, is a
// programming error (std::invalid_argument).
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

class PictureValue {
 public:
  template <class Number>
  requires std::is_arithmetic_v<Number> PictureValue(Number number) : value_(static_cast<double>(number)) {}
  PictureValue(const char* text) : value_(std::string_view(text)) {}
  PictureValue(std::string_view text) : value_(text) {}
  PictureValue(const std::string& text) : value_(std::string_view(text)) {}

  bool isNumber() const { return std::holds_alternative<double>(value_); }
  double number() const { return std::get<double>(value_); }
  std::string_view text() const { return std::get<std::string_view>(value_); }

 private:
  std::variant<double, std::string_view> value_;
};

// The template filled with the values; code page 437 in and out.
std::string picture(std::string_view templ, std::span<const PictureValue> values);
inline std::string picture(std::string_view templ, std::initializer_list<PictureValue> values) {
  return picture(templ, std::span<const PictureValue>(values.begin(), values.size()));
}
