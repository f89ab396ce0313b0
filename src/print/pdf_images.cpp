/*
 * Writes each band of needles as an inline PDF image: appendPdfImages sets its size and place, and
 * appendRows turns the printer's column bytes into rows of hexadecimal. Everything is appended to
 * the caller's string, and no state is kept between calls.
 */
#include "print/pdf_images.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr double PointsPerInch = 72;
constexpr double NeedlePitch = 1;  // points: the needles are 1/72 inch apart

// To four places, without the zeros at the end.
void appendNumber(std::string& out, double v) {
  // Written as a negation so that NaN becomes 0 too; the bound also keeps the text within the
  // buffer.
  if (!(std::fabs(v) < 1e9)) v = 0;
  char text[48];
  char* end = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 4).ptr;
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  // A tiny negative such as -0.00001 is rounded to -0.0000 and trimmed to -0, which is written as
  // 0.
  if (end - text == 2 && text[0] == '-' && text[1] == '0') {
    out += '0';
    return;
  }
  out.append(text, end);
}

// The image's rows, the top needle's first, each row's columns eight to a
// byte from the highest bit, in hexadecimal.
void appendRows(std::string& out, const PrintedImage& image) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  const size_t columns = image.columnCount();
  // Nine needles take two bytes a column: the upper eight in the first, the ninth in the top bit
  // of the second.
  const size_t step = image.needles > 8 ? 2 : 1;
  const auto* bytes = reinterpret_cast<const unsigned char*>(image.columns.data());
  for (int needle = 0; needle < image.needles; ++needle) {
    const size_t which = needle < 8 ? 0 : 1;
    const unsigned bit = needle < 8 ? 0x80u >> needle : 0x80u;
    unsigned packed = 0;
    for (size_t c = 0; c < columns; ++c) {
      packed = packed << 1 | ((bytes[c * step + which] & bit) != 0);
      if (c % 8 == 7) {
        out += Hex[packed >> 4];
        out += Hex[packed & 0xF];
        packed = 0;
      }
    }
    // Each row must fill whole bytes: with 10 columns the last two bits move up by 6 and zeros
    // follow.
    if (const size_t rest = columns % 8; rest != 0) {
      packed <<= 8 - rest;
      out += Hex[packed >> 4];
      out += Hex[packed & 0xF];
    }
    out += '\n';
  }
}

}  // namespace

void appendPdfImages(std::string& content, const std::vector<PrintedImage>& images, double pageHeight) {
  for (const PrintedImage& image : images) {
    const size_t columns = image.columnCount();
    // Other needle counts do not fit the byte layout appendRows reads.
    if (columns == 0 || !(image.columnWidth > 0) || (image.needles != 8 && image.needles != 9)) continue;
    const double height = image.needles * NeedlePitch;
    content += "q ";
    appendNumber(content, static_cast<double>(columns) * image.columnWidth * PointsPerInch);
    content += " 0 0 ";
    appendNumber(content, height);
    content += ' ';
    appendNumber(content, image.x * PointsPerInch);
    content += ' ';
    // PDF measures upwards from the page's foot, so this is the band's lower edge: 792 - 72 - 8 =
    // 712 for eight needles one inch down.
    appendNumber(content, pageHeight - image.top * PointsPerInch - height);
    content += " cm\nBI /IM true /W ";
    content += std::to_string(columns);
    content += " /H ";
    content += std::to_string(image.needles);
    // The /D entry makes the 1 bits paint; by default a mask paints its 0 bits.
    content += " /BPC 1 /D [1 0] /F /AHx ID\n";
    appendRows(content, image);
    content += ">\nEI Q\n";
  }
}
