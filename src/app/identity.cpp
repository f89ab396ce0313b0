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
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (b >= 0xC2 && b <= 0xDF) length = 2;
    else if (b == 0xE0) length = 3, low = 0xA0;
    else if (b == 0xED) length = 3, high = 0x9F;
    else if (b >= 0xE1 && b <= 0xEF) length = 3;
    else if (b == 0xF0) length = 4, low = 0x90;
    else if (b >= 0xF1 && b <= 0xF3) length = 4;
    else if (b == 0xF4) length = 4, high = 0x8F;
    else return false;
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
