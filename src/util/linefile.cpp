/*
 * Reads and writes files of one item per line. readItems cuts the bytes with splitLines and passes
 * each line to lineItem, which cleans it and then takes the quoted or the unquoted way; quotedLine
 * writes the form that lineItem reads back.
 */
#include "util/linefile.h"

namespace linefile {
namespace {

constexpr char EndOfFile = '\x1a';

std::string withoutControlBytes(std::string_view text) {
  std::string out(text);
  // The comparison is unsigned because a signed char makes CP437 letters above 127 negative, and
  // they would turn into blanks.
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 32 || c == '\x7f') c = ' ';
  return out;
}

std::string unquoted(std::string_view rest, Unquoted rule) {
  if (rule == Unquoted::UpToComma) rest = rest.substr(0, rest.find(','));
  std::string out;
  for (char c : rest)
    if (c != '"') out += c;
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

std::vector<std::string> splitLines(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find(EndOfFile));
  std::vector<std::string> lines;
  size_t start = 0;
  // A line end that closes the file adds no empty line, but two line ends in a row give an empty
  // line between them.
  while (start < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(bytes.substr(start));
      break;
    }
    lines.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
    if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return lines;
}

std::string lineItem(std::string_view line, Unquoted rule) {
  const std::string clean = withoutControlBytes(line);
  size_t first = clean.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  std::string_view rest = std::string_view(clean).substr(first);
  if (rest.front() != '"') return unquoted(rest, rule);
  rest.remove_prefix(1);
  return std::string(rest.substr(0, rest.find('"')));
}

std::vector<std::string> readItems(std::string_view bytes, Unquoted rule) {
  std::vector<std::string> items;
  // An empty line still gives an item, so an item's index matches the position of its line.
  for (const std::string& line : splitLines(bytes)) items.push_back(lineItem(line, rule));
  return items;
}

std::string quotedLine(std::string_view text) {
  std::string out = "\"";
  out += text;
  out += "\"\r\n";
  return out;
}

}  // namespace linefile
