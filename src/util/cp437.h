#pragma once
// Code page 437: every text inside the program is a string of CP437 bytes.
// Conversion to and from UTF-8 happens only at the edges.
#include <string>
#include <string_view>

// The Unicode character that a CP437 byte shows on the PC screen (0x00-0x1F
// and 0x7F as their glyphs, 0x00 as a space).
char32_t unicodeOfCp437(unsigned char c);

// The CP437 byte of a Unicode character; -1 when the code page lacks it.
// Plain ASCII control characters map to themselves.
int cp437OfUnicode(char32_t u);

// UTF-8 literal → CP437 bytes; characters the code page lacks become '?'.
std::string cp437(std::string_view utf8);

// CP437 bytes → UTF-8 with every byte as its printable glyph.
std::string utf8FromCp437(std::string_view bytes);

// Appends the UTF-8 encoding of u.
void appendUtf8(std::string& out, char32_t u);

// A file only the user writes (ANWENDER.DAT, ZELVAN.INI) as code page 437:
// today's editors write UTF-8 where older installations have code page 437.
// It counts as UTF-8 when it is strict UTF-8 with at least one character
// beyond ASCII (its byte order mark is then dropped), else as code page 437.
std::string cp437OfUserText(std::string_view content);
