#pragma once
// The sequential data files: one item per line, text items in double quotes,
// CR LF line ends, a DOS end-of-file byte (1A) possibly behind the last line.
#include <string>
#include <string_view>
#include <vector>

namespace linefile {

// The lines of a file, without their ends. CR LF, a lone CR and a lone LF
// all end a line; a last line without an end still counts; everything from
// the first 1A byte on is ignored.
std::vector<std::string> splitLines(std::string_view bytes);

// What a line without quotes yields: the old reader's rule (up to the first
// comma) suits numbers; texts and comma lists keep the whole line.
enum class Unquoted { UpToComma, WholeLine };

// The item of one line. Leading blanks are skipped. A line starting with a
// double quote yields the text up to the next quote (or the line end when it
// is missing); otherwise the unquoted text with trailing blanks removed.
// The item never holds a double quote, so writing it back quoted keeps the
// file readable, and control bytes become blanks so that no text can carry
// them to the screen, the printer or a record.
std::string lineItem(std::string_view line, Unquoted rule = Unquoted::UpToComma);

// lineItem of every line of the file.
std::vector<std::string> readItems(std::string_view bytes, Unquoted rule = Unquoted::UpToComma);

// One quoted item as written: the text in double quotes and CR LF.
std::string quotedLine(std::string_view text);

}  // namespace linefile
