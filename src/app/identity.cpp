#include "app/identity.h"

#include <algorithm>
#include <string_view>

#include "platform/files.h"
#include "util/cp437.h"
#include "util/linefile.h"
#include "zelvan_version.h"

namespace {

std::string fitted(std::string s, size_t width) {
  s.resize(width, ' ');
  return s;
}

// The header shows the name and the lists print it: a control byte from the
// system's account data must reach neither the terminal nor the printer.
std::string withoutControlBytes(std::string s) {
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  return s;
}

// Strict UTF-8 (no overlong forms, no surrogates) with at least one
// character beyond ASCII. Text in code page 437 is hardly ever that: its
// letters above 127 would have to stand in the exact patterns of UTF-8.
bool isMultiByteUtf8(std::string_view s) {
  bool multiByte = false;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    if (b < 0xC2 || b > 0xF4) return false;
    const size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    // The range of the second byte shuts out overlong forms, surrogates
    // and code points beyond U+10FFFF.
    const unsigned low = b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80;
    const unsigned high = b == 0xED ? 0x9F : b == 0xF4 ? 0x8F : 0xBF;
    if (i + length > s.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return false;
    }
    multiByte = true;
    i += length;
  }
  return multiByte;
}

// The program never writes ANWENDER.DAT: the user does, with an editor, and
// today's editors write UTF-8 where older installations have code page 437.
std::string inCp437(std::string_view content) {
  if (!isMultiByteUtf8(content)) return std::string(content);
  if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);  // the byte order mark some editors write
  return cp437(content);
}

}  // namespace

UserIdentity obtainUserIdentity(const std::string& accountName) {
  UserIdentity id;
  id.label = "ZELVAN";
  std::string name;
  if (auto content = platform::readFile("ANWENDER.DAT")) {
    auto items = linefile::readItems(inCp437(*content), linefile::Unquoted::WholeLine);
    items.resize(std::max<size_t>(items.size(), 5));
    name = items[0];
    id.agencyVariantName = items[1];
    id.costCentreVariantName = items[2];
    id.confirmationVariantName = items[3];
    id.agencyLine = items[4];
  }
  if (name.empty()) name = withoutControlBytes(cp437(accountName));
  id.identityLine = fitted(name, 40);
  id.spacedName = "Z    E    L    V    A    N";  // spread over the 26 columns of the update page
  id.versionText = ZELVAN_VERSION;
  id.versionDate = "20.12.2026";
  id.furtherText1 = cp437("Reisekosten-Abrechnung für Außendienst");
  id.furtherText2 = cp437(" - Fahrten, Spesen, Kilometer");
  return id;
}
