#include "util/cp437.h"

#include <array>

namespace {

constexpr std::array<char32_t, 256> Glyphs = {
#include "util/cp437_table.inc"
};

// Decodes one UTF-8 character at s[i], advancing i; invalid bytes give U+FFFD.
char32_t decodeUtf8(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t u = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    u = (u << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return u;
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

}  // namespace

char32_t unicodeOfCp437(unsigned char c) { return Glyphs[c]; }

int cp437OfUnicode(char32_t u) {
  if (u < 0x80) return static_cast<int>(u);
  for (int i = 128; i < 256; ++i)
    if (Glyphs[i] == u) return i;
  for (int i = 1; i < 32; ++i)
    if (Glyphs[i] == u) return i;
  if (u == 0x2302) return 127;
  return -1;
}

std::string cp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    int c = cp437OfUnicode(decodeUtf8(utf8, i));
    out += static_cast<char>(c < 0 ? '?' : c);
  }
  return out;
}

void appendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

std::string utf8FromCp437(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) appendUtf8(out, Glyphs[c]);
  return out;
}

std::string cp437OfUserText(std::string_view content) {
  if (!isMultiByteUtf8(content)) return std::string(content);
  if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);  // the byte order mark some editors write
  return cp437(content);
}
