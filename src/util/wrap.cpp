/*
 * Fills rows front to back, cutting each one off a shrinking view of the text.
 */
#include "util/wrap.h"

std::vector<std::string> wrapped(std::string_view text, size_t width, size_t rows) {
  std::vector<std::string> out;
  if (width == 0) return out;
  while (out.size() < rows) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (text.empty()) break;
    if (out.size() + 1 == rows || text.size() <= width) {
      out.emplace_back(text.substr(0, width));
      break;
    }
    // Searching from position width, not width - 1, lets a word end exactly at the row's edge: "ab
    // cd ef" at width 5 gives "ab cd" first.
    size_t cut = text.rfind(' ', width);
    if (cut == std::string_view::npos || cut == 0) cut = width;
    std::string_view row = text.substr(0, cut);
    while (!row.empty() && row.back() == ' ') row.remove_suffix(1);
    out.emplace_back(row);
    text.remove_prefix(cut);
  }
  return out;
}
