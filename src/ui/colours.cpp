/*
 * Turns the text of the colour file into a scheme and back; both directions walk the same slots
 * array, whose order is therefore the order in the file.
 */
#include "ui/colours.h"

#include <array>
#include <charconv>
#include <optional>

namespace {

constexpr std::string_view Separators = " ,\r\n\t\x1a";

// An attribute byte: values above 127 blink, anything beyond a byte is no colour.
std::optional<int> colourNumber(std::string_view token) {
  // from_chars takes a minus but no plus, so one leading plus is dropped first.
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (ec != std::errc{} || end != token.data() + token.size()) return std::nullopt;
  if (value < 0 || value > 255) return std::nullopt;
  return value;
}

std::array<int*, 6> slots(ColourScheme& c) {
  return {&c.menuRows, &c.middleField, &c.keyHelp, &c.inputField, &c.hintWindow, &c.highlight};
}

std::string numberItem(int value) { return (value < 0 ? "" : " ") + std::to_string(value) + " "; }

}  // namespace

ColourScheme coloursFromText(std::string_view text) {
  ColourScheme colours;
  auto slot = slots(colours);
  size_t n = 0, pos = 0;
  while (n < slot.size()) {
    pos = text.find_first_not_of(Separators, pos);
    if (pos == std::string_view::npos) break;
    size_t end = text.find_first_of(Separators, pos);
    if (end == std::string_view::npos) end = text.size();
    if (auto value = colourNumber(text.substr(pos, end - pos))) *slot[n] = *value;
    // Refused tokens count too: "7 x 12" leaves the second colour at its default and puts 12 in
    // the third.
    ++n;
    pos = end;
  }
  return colours;
}

std::string colourFileText(const ColourScheme& colours) {
  // slots hands out writable pointers, so the const scheme is copied first.
  ColourScheme copy = colours;
  std::string out;
  for (int* value : slots(copy)) out += numberItem(*value);
  return out + "\r\n";
}
