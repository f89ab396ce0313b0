#include "print/pdf_render.h"

#include <fontconfig/fontconfig.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <numeric>
#include <sstream>
#include <thread>
#include <unordered_map>
#include <vector>

#include "print/pdf_images.h"
#include "zelvan_version.h"

namespace {

constexpr double PointsPerInch = 72;
constexpr const char* FaceName = "DejaVu Sans Mono";
// A page larger than this is not a PDF page any more (200 inches).
constexpr double LargestPage = 14400;
constexpr double DefaultWidth = 8.5, DefaultHeight = 12;
// The slant given to an upright face standing in for a missing oblique one.
constexpr double SyntheticSlant = 0.2;

// The line spacing the characters are made for, kept between 8 and 6 lines
// per inch: taller lines do not make taller characters, and a spacing of 0
// (a line printed over the last one) leaves them at their size for 6 lines.
double lineFor(double lineSpacing) {
  if (!(lineSpacing > 0)) return 1 / 6.0;
  return std::clamp(lineSpacing, 1 / 8.0, 1 / 6.0);
}

// Where the underline lies below the baseline and how thick it is, in type sizes.
constexpr double UnderlineDrop = 0.15;
constexpr double UnderlineThickness = 0.07;

// Blanks and control characters leave no ink.
bool inked(char32_t c) {
  if (c <= U' ' || c == 0x7F || (c >= 0x80 && c <= 0xA0)) return false;
  return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

// ------------------------------------------------------------ the faces

std::uint16_t u16(std::string_view b, size_t at) {
  if (at + 2 > b.size()) return 0;
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) << 8 | static_cast<unsigned char>(b[at + 1]));
}
std::int16_t s16(std::string_view b, size_t at) { return static_cast<std::int16_t>(u16(b, at)); }
std::uint32_t u32(std::string_view b, size_t at) { return std::uint32_t{u16(b, at)} << 16 | u16(b, at + 2); }

void put16(std::string& out, unsigned v) {
  out += static_cast<char>(v >> 8 & 0xFF);
  out += static_cast<char>(v & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
  put16(out, v >> 16);
  put16(out, v & 0xFFFF);
}

std::uint32_t checksum(std::string_view bytes) {
  std::uint32_t sum = 0;
  for (size_t n = 0; n < bytes.size(); n += 4) {
    std::uint32_t word = 0;
    for (size_t k = 0; k < 4; ++k)
      word = word << 8 | (n + k < bytes.size() ? static_cast<unsigned char>(bytes[n + k]) : 0u);
    sum += word;
  }
  return sum;
}

class Builder;

// The glyphs of a face one document used, and the character each stands for.
struct Usage {
  std::vector<bool> used;
  std::vector<char32_t> unicode;
};

// One TrueType face as the font file has it: its measures, the glyph of
// each character, and its outlines to be embedded.
class Face {
 public:
  // Nothing but a broken face when the file is no TrueType font with outlines.
  Face(std::string file, int index, std::string postscriptName, bool slanted)
      : file_(std::move(file)), name_(std::move(postscriptName)), slanted_(slanted) {
    const std::string_view f = file_;
    size_t directory = 0;
    if (f.substr(0, 4) == "ttcf") directory = u32(f, 12 + 4 * static_cast<size_t>(std::max(index, 0)));
    const unsigned tables = u16(f, directory + 4);
    for (unsigned n = 0; n < tables; ++n) {
      const size_t at = directory + 12 + 16 * size_t{n};
      const std::uint32_t offset = u32(f, at + 8), length = u32(f, at + 12);
      if (at + 16 > f.size() || offset > f.size() || length > f.size() - offset) return;
      tables_.emplace(std::string(f.substr(at, 4)), f.substr(offset, length));
    }
    for (const char* needed : {"head", "hhea", "maxp", "hmtx", "loca", "glyf", "cmap"})
      if (!tables_.count(needed)) return;
    const std::string_view head = tables_["head"], hhea = tables_["hhea"];
    unitsPerEm_ = u16(head, 18);
    longLoca_ = s16(head, 50) == 1;
    glyphCount_ = u16(tables_["maxp"], 4);
    if (unitsPerEm_ == 0 || glyphCount_ == 0) return;
    ascent_ = s16(hhea, 4) / double(unitsPerEm_);
    descent_ = s16(hhea, 6) / double(unitsPerEm_);
    bbox_ = {s16(head, 36), s16(head, 38), s16(head, 40), s16(head, 42)};
    readCharacterMap();
    const unsigned zero = glyph(U'0');
    const unsigned metrics = std::max<unsigned>(1, u16(hhea, 34));
    const std::uint16_t advanceUnits = u16(tables_["hmtx"], 4 * size_t{std::min(zero, metrics - 1)});
    // In whole thousandths, as the file gives the width: the cells are
    // scaled to the width the viewer advances by.
    if (advanceUnits > 0) advance_ = std::round(advanceUnits * 1000.0 / unitsPerEm_) / 1000;
    if (const unsigned block = glyph(U'\u2588'); block != 0) {
      const std::string_view outline = outlineOf(block);
      if (outline.size() >= 10 && s16(outline, 8) > s16(outline, 4))
        blockHeight_ = (s16(outline, 8) - s16(outline, 4)) / double(unitsPerEm_);
    }
    ok_ = true;
  }

  Face(const Face&) = delete;  // its tables lie in its own copy of the file
  Face& operator=(const Face&) = delete;

  bool ok() const { return ok_; }
  // At most what the face's objects take in the file.
  std::uint64_t fileSize() const { return file_.size() + 16 * std::uint64_t{glyphCount_}; }
  bool slanted() const { return slanted_; }
  // The advance of a character per point of type size.
  double advance() const { return advance_; }
  // The type size in points for lines of that spacing: the size at which
  // the box and block characters of neighbouring lines just meet, as they
  // do on the screen, with a trace of overlap so that no seam shows.
  // A hair smaller, so that the numbers as written in the file, rounded,
  // never put the first line's top above the sheet or the last one's foot
  // below it.
  double size(double lineSpacing) const {
    return lineFor(lineSpacing) * PointsPerInch / (blockHeight_ * 0.98) * (1 - 1e-5);
  }
  // Where the character's baseline is drawn, in points from the top of the
  // page. The face is taller than the needles' seven dots above the
  // baseline, so on the needles' baseline its capitals would stand above
  // the line's top, and those of a sheet's first line above the sheet's
  // edge. With its ascent at the line's top, its height from ascent to
  // descent just fills the line: the first line is on the sheet, as the
  // head's first line lies below the tear-off edge on paper, and the last
  // one ends at the sheet's bottom.
  double baseline(const PrintedGlyph& g) const {
    return (g.baseline - BaselineBelowLineTop) * PointsPerInch + ascent_ * size(g.height);
  }

  // The type size and the baseline of the character as drawn: super- and
  // subscripts at two thirds of the line's size, their tops at the top of
  // the line's characters or their feet at their feet; double-height ones
  // at twice the size on the line's baseline.
  double drawnSize(const PrintedGlyph& g) const { return size(g.height) * heightFactor(g.size); }
  double drawnBaseline(const PrintedGlyph& g) const {
    const double top = (g.baseline - BaselineBelowLineTop) * PointsPerInch;
    const double line = size(g.height), own = drawnSize(g);
    switch (g.size) {
      case PrintedGlyph::Size::superscript: return top + ascent_ * own;
      case PrintedGlyph::Size::subscript: return top + (ascent_ - descent_) * line + descent_ * own;
      case PrintedGlyph::Size::normal:
      case PrintedGlyph::Size::doubleHeight: break;
    }
    return baseline(g);
  }
  static double heightFactor(PrintedGlyph::Size size) {
    switch (size) {
      case PrintedGlyph::Size::superscript:
      case PrintedGlyph::Size::subscript: return 2 / 3.0;
      case PrintedGlyph::Size::doubleHeight: return 2;
      case PrintedGlyph::Size::normal: break;
    }
    return 1;
  }

  unsigned unitsPerEm() const { return unitsPerEm_; }
  unsigned glyphOf(char32_t c) const { return glyph(c); }

  // The glyph's outline as a PDF path in the face's units: drawn as a
  // shape, it looks as the glyph does as text and is no text.
  std::string outlinePath(unsigned g) const;

  // The glyph of the character (0, the font's mark for a missing one, when
  // it has none), remembered as used for it.
  unsigned use(char32_t c, Usage& usage) const {
    const unsigned g = glyph(c);
    if (usage.used.empty()) {
      usage.used.assign(glyphCount_, false);
      usage.unicode.assign(glyphCount_, 0);
    }
    if (!usage.used[g]) {
      usage.used[g] = true;
      usage.unicode[g] = c;
    }
    return g;
  }

  // The PDF objects of the face, numbered from `first` (the Type 0 font it
  // is used as), without the glyphs no page used.
  void writeObjects(std::string& out, std::vector<std::uint64_t>& offsets, std::uint64_t written, unsigned first,
                    const Usage& usage) const;

 private:
  unsigned glyph(char32_t c) const {
    if (c < bmp_.size()) return bmp_[c];
    const auto found = beyond_.find(c);
    return found == beyond_.end() ? 0 : found->second;
  }

  struct Point {
    double x, y;
    bool onCurve;
  };
  using Contour = std::vector<Point>;
  // x' = a x + c y + e, y' = b x + d y + f
  struct Placement {
    double a, b, c, d, e, f;
  };

  // The contours of a glyph, those of a composite one's parts placed as it
  // says; parts placed by matching points are placed at their own origin.
  void addOutline(unsigned g, const Placement& at, int depth, std::vector<Contour>& out) const {
    const std::string_view o = outlineOf(g);
    if (o.size() < 10 || depth > 8) return;
    const int contours = s16(o, 0);
    if (contours < 0) return addComposite(o, at, depth, out);
    size_t p = 10;
    std::vector<unsigned> ends;
    for (int n = 0; n < contours; ++n, p += 2) ends.push_back(u16(o, p));
    if (ends.empty() || p + 2 > o.size()) return;
    const size_t points = size_t{ends.back()} + 1;
    p += 2 + u16(o, p);  // past the instructions
    std::vector<unsigned char> flags;
    while (flags.size() < points && p < o.size()) {
      const unsigned char flag = static_cast<unsigned char>(o[p++]);
      flags.push_back(flag);
      if (flag & 0x08 && p < o.size())
        for (int r = static_cast<unsigned char>(o[p++]); r > 0 && flags.size() < points; --r) flags.push_back(flag);
    }
    if (flags.size() < points) return;
    const auto coordinates = [&](unsigned char shortBit, unsigned char sameBit) {
      std::vector<int> values;
      int v = 0;
      for (const unsigned char flag : flags) {
        if (flag & shortBit) {
          const int delta = p < o.size() ? static_cast<unsigned char>(o[p]) : 0;
          ++p;
          v += flag & sameBit ? delta : -delta;
        } else if (!(flag & sameBit)) {
          v += s16(o, p);
          p += 2;
        }
        values.push_back(v);
      }
      return values;
    };
    const std::vector<int> xs = coordinates(0x02, 0x10);
    const std::vector<int> ys = coordinates(0x04, 0x20);
    size_t first = 0;
    for (const unsigned end : ends) {
      Contour& contour = out.emplace_back();
      for (size_t k = first; k <= end && k < points; ++k)
        contour.push_back(
            {at.a * xs[k] + at.c * ys[k] + at.e, at.b * xs[k] + at.d * ys[k] + at.f, (flags[k] & 1) != 0});
      first = size_t{end} + 1;
    }
  }

  void addComposite(std::string_view o, const Placement& at, int depth, std::vector<Contour>& out) const {
    const auto f2dot14 = [&](size_t p) { return s16(o, p) / 16384.0; };
    for (size_t p = 10; p + 4 <= o.size();) {
      const unsigned flags = u16(o, p), part = u16(o, p + 2);
      p += 4;
      double dx = 0, dy = 0;
      if (flags & 0x1) {
        dx = s16(o, p), dy = s16(o, p + 2);
        p += 4;
      } else {
        dx = static_cast<signed char>(p < o.size() ? o[p] : 0),
        dy = static_cast<signed char>(p + 1 < o.size() ? o[p + 1] : 0);
        p += 2;
      }
      if (!(flags & 0x2)) dx = dy = 0;
      Placement own{1, 0, 0, 1, dx, dy};
      if (flags & 0x8) {
        own.a = own.d = f2dot14(p);
        p += 2;
      } else if (flags & 0x40) {
        own.a = f2dot14(p), own.d = f2dot14(p + 2);
        p += 4;
      } else if (flags & 0x80) {
        own.a = f2dot14(p), own.b = f2dot14(p + 2), own.c = f2dot14(p + 4), own.d = f2dot14(p + 6);
        p += 8;
      }
      const Placement both{at.a * own.a + at.c * own.b,        at.b * own.a + at.d * own.b,
                           at.a * own.c + at.c * own.d,        at.b * own.c + at.d * own.d,
                           at.a * own.e + at.c * own.f + at.e, at.b * own.e + at.d * own.f + at.f};
      if (part < glyphCount_) addOutline(part, both, depth + 1, out);
      if (!(flags & 0x20)) break;
    }
  }

  // A contour of straight lines and quadratic curves, the curves written as
  // the cubic ones PDF has.
  static void drawContour(const Contour& c, Builder& path);

  std::string_view outlineOf(unsigned g) const {
    const std::string_view loca = tables_.at("loca"), glyf = tables_.at("glyf");
    const size_t from = longLoca_ ? u32(loca, 4 * size_t{g}) : 2 * size_t{u16(loca, 2 * size_t{g})};
    const size_t to = longLoca_ ? u32(loca, 4 * size_t{g} + 4) : 2 * size_t{u16(loca, 2 * size_t{g} + 2)};
    if (to <= from || to > glyf.size()) return {};
    return glyf.substr(from, to - from);
  }

  // The character map of Unicode (format 4 for the first 65536 characters,
  // format 12 for the others), read once into a table.
  void readCharacterMap() {
    bmp_.assign(0x10000, 0);
    const std::string_view cmap = tables_["cmap"];
    std::string_view four, twelve;
    for (unsigned n = 0, count = u16(cmap, 2); n < count; ++n) {
      const unsigned platform = u16(cmap, 4 + 8 * size_t{n}), encoding = u16(cmap, 6 + 8 * size_t{n});
      const std::uint32_t offset = u32(cmap, 8 + 8 * size_t{n});
      if (offset >= cmap.size()) continue;
      const std::string_view table = cmap.substr(offset);
      const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
      if (unicode && u16(table, 0) == 4 && four.empty()) four = table.substr(0, u16(table, 2));
      if (unicode && u16(table, 0) == 12 && twelve.empty()) twelve = table.substr(0, u32(table, 4));
    }
    if (!four.empty()) {
      const size_t segments = u16(four, 6) / 2;
      const size_t ends = 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                   ranges = deltas + 2 * segments;
      for (size_t s = 0; s < segments; ++s) {
        const unsigned end = u16(four, ends + 2 * s), start = u16(four, starts + 2 * s);
        const unsigned delta = u16(four, deltas + 2 * s), range = u16(four, ranges + 2 * s);
        for (unsigned c = start; c <= end && c < 0xFFFF; ++c) {
          unsigned g = 0;
          if (range == 0) {
            g = (c + delta) & 0xFFFF;
          } else if (const unsigned at = u16(four, ranges + 2 * size_t{s} + range + 2 * size_t{c - start}); at != 0) {
            g = (at + delta) & 0xFFFF;
          }
          bmp_[c] = static_cast<std::uint16_t>(g < glyphCount_ ? g : 0);
        }
      }
    }
    for (std::uint32_t n = 0, count = u32(twelve, 12); n < count; ++n) {
      const size_t at = 16 + 12 * size_t{n};
      const std::uint32_t start = u32(twelve, at), end = u32(twelve, at + 4), g = u32(twelve, at + 8);
      for (std::uint32_t c = start; c <= end && c <= 0x10FFFF && g + (c - start) < glyphCount_; ++c) {
        if (c < 0x10000) {
          if (bmp_[c] == 0) bmp_[c] = static_cast<std::uint16_t>(g + (c - start));
        } else {
          beyond_[static_cast<char32_t>(c)] = static_cast<std::uint16_t>(g + (c - start));
        }
      }
    }
  }

  // The glyphs used and the ones they are made of.
  std::vector<bool> glyphsToEmbed(const Usage& usage) const {
    std::vector<bool> keep = usage.used;
    keep.resize(glyphCount_, false);
    keep[0] = true;
    std::vector<unsigned> todo;
    for (unsigned g = 0; g < glyphCount_; ++g)
      if (keep[g]) todo.push_back(g);
    while (!todo.empty()) {
      const std::string_view outline = outlineOf(todo.back());
      todo.pop_back();
      if (outline.size() < 10 || s16(outline, 0) >= 0) continue;
      for (size_t at = 10; at + 4 <= outline.size();) {
        const unsigned flags = u16(outline, at), part = u16(outline, at + 2);
        if (part < glyphCount_ && !keep[part]) {
          keep[part] = true;
          todo.push_back(part);
        }
        at += 4 + (flags & 0x1 ? 4 : 2) + (flags & 0x8 ? 2 : flags & 0x40 ? 4 : flags & 0x80 ? 8 : 0);
        if (!(flags & 0x20)) break;
      }
    }
    return keep;
  }

  // The font file with the outlines of the glyphs used; the others are
  // left empty under their numbers, which the pages use.
  std::string subset(const Usage& usage) const {
    const std::vector<bool> keep = glyphsToEmbed(usage);
    std::string glyf, loca;
    for (unsigned g = 0; g < glyphCount_; ++g) {
      put32(loca, static_cast<std::uint32_t>(glyf.size()));
      if (keep[g]) glyf += outlineOf(g);
      while (glyf.size() % 4) glyf += '\0';
    }
    put32(loca, static_cast<std::uint32_t>(glyf.size()));
    std::string head(tables_.at("head"));
    if (head.size() >= 54) {
      std::memset(head.data() + 8, 0, 4);  // the whole file's checksum, set below
      head[50] = 0;
      head[51] = 1;  // long offsets
    }
    std::vector<std::pair<std::string, std::string>> tables;
    for (const char* tag : {"OS/2", "cmap", "cvt ", "fpgm", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "prep"}) {
      const std::string t = tag;
      if (t == "glyf") {
        tables.emplace_back(t, glyf);
      } else if (t == "loca") {
        tables.emplace_back(t, loca);
      } else if (t == "head") {
        tables.emplace_back(t, head);
      } else if (const auto found = tables_.find(t); found != tables_.end()) {
        tables.emplace_back(t, std::string(found->second));
      }
    }
    const unsigned count = static_cast<unsigned>(tables.size());
    unsigned power = 1, log = 0;
    while (power * 2 <= count) power *= 2, ++log;
    std::string out;
    put32(out, 0x00010000);
    put16(out, count);
    put16(out, power * 16);
    put16(out, log);
    put16(out, count * 16 - power * 16);
    std::uint32_t offset = 12 + 16 * count;
    size_t headAt = 0;
    for (const auto& [tag, bytes] : tables) {
      out += tag;
      put32(out, checksum(bytes));
      put32(out, offset);
      put32(out, static_cast<std::uint32_t>(bytes.size()));
      if (tag == "head") headAt = offset;
      offset += static_cast<std::uint32_t>((bytes.size() + 3) / 4 * 4);
    }
    for (const auto& table : tables) {
      out += table.second;
      while (out.size() % 4) out += '\0';
    }
    if (headAt + 12 <= out.size()) {
      const std::uint32_t adjustment = 0xB1B0AFBA - checksum(out);
      for (int k = 0; k < 4; ++k)
        out[headAt + 8 + static_cast<size_t>(k)] = static_cast<char>(adjustment >> (24 - 8 * k));
    }
    return out;
  }

  // Six capitals naming the subset, different for different glyphs.
  static std::string subsetTag(const Usage& usage) {
    std::uint32_t hash = 2166136261u;
    for (size_t g = 0; g < usage.used.size(); ++g)
      if (usage.used[g]) hash = (hash ^ static_cast<std::uint32_t>(g)) * 16777619u;
    std::string tag;
    for (int n = 0; n < 6; ++n, hash /= 26) tag += static_cast<char>('A' + hash % 26);
    return tag;
  }

  std::string file_;
  std::string name_;
  bool slanted_ = false;
  bool ok_ = false;
  std::unordered_map<std::string, std::string_view> tables_;
  unsigned unitsPerEm_ = 2048;
  bool longLoca_ = false;
  unsigned glyphCount_ = 0;
  // What monospaced faces have, should the font say nothing.
  double advance_ = 0.6;
  double blockHeight_ = 1.2;
  double ascent_ = 0.93;
  double descent_ = -0.24;
  std::array<int, 4> bbox_{};
  std::vector<std::uint16_t> bmp_;
  std::unordered_map<char32_t, std::uint16_t> beyond_;
};

// ------------------------------------------------------------ the file's pieces

void appendNumber(std::string& out, double v) {
  if (std::fabs(v) < 0.000005) v = 0;
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 5);
  if (ec != std::errc()) return out.append("0"), void();
  char* last = end;
  while (last > buffer && last[-1] == '0') --last;
  if (last > buffer && last[-1] == '.') --last;
  out.append(buffer, last);
}

void appendInteger(std::string& out, std::uint64_t v) {
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  out.append(buffer, end);
}

void appendHex4(std::string& out, unsigned v) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  out += Digits[v >> 12 & 0xF];
  out += Digits[v >> 8 & 0xF];
  out += Digits[v >> 4 & 0xF];
  out += Digits[v & 0xF];
}

void appendUtf16Hex(std::string& out, char32_t c) {
  if (c >= 0x10000) {
    const char32_t v = c - 0x10000;
    appendHex4(out, 0xD800 + (v >> 10));
    appendHex4(out, 0xDC00 + (v & 0x3FF));
  } else {
    appendHex4(out, c);
  }
}

// Text written fast: the drawing of a page is made of many short pieces.
class Builder {
 public:
  void clear() { used_ = 0; }
  bool empty() const { return used_ == 0; }
  std::string_view view() const { return {bytes_.data(), used_}; }
  // Room for n more bytes, to be written at the pointer given back.
  char* room(size_t n) {
    if (used_ + n > bytes_.size()) bytes_.resize(std::max(2 * bytes_.size(), used_ + n + 65536));
    return bytes_.data() + used_;
  }
  void wrote(char* end) { used_ = static_cast<size_t>(end - bytes_.data()); }
  void put(char c) {
    *room(1) = c;
    ++used_;
  }
  void put(std::string_view text) {
    std::memcpy(room(text.size()), text.data(), text.size());
    used_ += text.size();
  }
  // To five places, without the zeros at the end: the pages' numbers are
  // many, and this is much faster than the library's general conversion.
  void number(double v) {
    constexpr double Places = 100000;
    if (!(std::fabs(v) < 1e12)) v = 0;
    std::int64_t n = std::llround(v * Places);
    char* at = room(40);
    if (n < 0) {
      *at++ = '-';
      n = -n;
    }
    const auto whole = static_cast<std::uint64_t>(n) / 100000;
    auto fraction = static_cast<unsigned>(static_cast<std::uint64_t>(n) % 100000);
    at = std::to_chars(at, at + 24, whole).ptr;
    if (fraction != 0) {
      char digits[5];
      for (int k = 4; k >= 0; --k, fraction /= 10) digits[k] = static_cast<char>('0' + fraction % 10);
      int length = 5;
      while (digits[length - 1] == '0') --length;
      *at++ = '.';
      std::memcpy(at, digits, static_cast<size_t>(length));
      at += length;
    }
    wrote(at);
  }
  void integer(std::uint64_t v) {
    char* at = room(24);
    wrote(std::to_chars(at, at + 24, v).ptr);
  }

 private:
  std::string bytes_;
  size_t used_ = 0;
};

// One zlib stream kept from page to page, and its output.
class Deflater {
 public:
  Deflater() { deflateInit(&z_, Level); }
  ~Deflater() { deflateEnd(&z_); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  std::string_view packed(std::string_view bytes) {
    deflateReset(&z_);
    const size_t most = deflateBound(&z_, static_cast<uLong>(bytes.size()));
    if (out_.size() < most) out_.resize(most);
    z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z_.avail_in = static_cast<uInt>(bytes.size());
    z_.next_out = reinterpret_cast<Bytef*>(out_.data());
    z_.avail_out = static_cast<uInt>(out_.size());
    if (deflate(&z_, Z_FINISH) != Z_STREAM_END) return {};
    return {out_.data(), out_.size() - z_.avail_out};
  }

 private:
  // The fastest of zlib's levels: a page's drawing repeats itself so much
  // that the higher ones win little.
  static constexpr int Level = 1;
  z_stream z_{};
  std::string out_;
};

// Deflated as a whole; the level trades little size for much speed.
std::string deflated(std::string_view bytes, int level = 3) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                static_cast<uLong>(bytes.size()), level) != Z_OK)
    return {};
  out.resize(size);
  return out;
}

void beginObject(std::string& out, std::vector<std::uint64_t>& offsets, std::uint64_t written, unsigned number) {
  if (offsets.size() <= number) offsets.resize(number + 1, 0);
  offsets[number] = written + out.size();
  appendInteger(out, number);
  out += " 0 obj\n";
}

void appendStream(std::string& out, std::string_view dictionaryEntries, std::string_view bytes) {
  const std::string packed = deflated(bytes);
  out += "<< /Filter /FlateDecode /Length ";
  appendInteger(out, packed.size());
  out += dictionaryEntries;
  out += " >>\nstream\n";
  out += packed;
  out += "\nendstream\nendobj\n";
}

std::string Face::outlinePath(unsigned g) const {
  std::vector<Contour> contours;
  addOutline(g, {1, 0, 0, 1, 0, 0}, 0, contours);
  Builder path;
  for (const Contour& contour : contours) drawContour(contour, path);
  return std::string(path.view());
}

// Between two points off the curve lies one on it, halfway.
void Face::drawContour(const Contour& c, Builder& path) {
  const size_t n = c.size();
  if (n == 0) return;
  const auto middle = [](const Point& p, const Point& q) { return Point{(p.x + q.x) / 2, (p.y + q.y) / 2, true}; };
  const auto onCurve = std::find_if(c.begin(), c.end(), [](const Point& p) { return p.onCurve; });
  const size_t first = onCurve == c.end() ? 0 : static_cast<size_t>(onCurve - c.begin());
  const Point start = onCurve == c.end() ? middle(c[n - 1], c[0]) : *onCurve;
  const size_t count = onCurve == c.end() ? n : n - 1;  // the points after the start
  const auto put = [&](const Point& p, const char* op) {
    path.number(p.x);
    path.put(' ');
    path.number(p.y);
    path.put(op);
  };
  put(start, " m\n");
  Point here = start;
  const auto curve = [&](const Point& control, const Point& to) {
    put({here.x + 2 * (control.x - here.x) / 3, here.y + 2 * (control.y - here.y) / 3, false}, " ");
    put({to.x + 2 * (control.x - to.x) / 3, to.y + 2 * (control.y - to.y) / 3, false}, " ");
    put(to, " c\n");
    here = to;
  };
  Point control{0, 0, false};
  bool controlled = false;  // a point off the curve waits for the next one
  for (size_t k = 0; k <= count; ++k) {
    const bool last = k == count;
    const Point& p = last ? start : c[(first + (onCurve == c.end() ? 0 : 1) + k) % n];
    if (p.onCurve) {
      if (controlled) {
        curve(control, p);
      } else if (!last) {
        put(p, " l\n");
        here = p;
      }
      controlled = false;
    } else {
      if (controlled) curve(control, middle(control, p));
      control = p;
      controlled = true;
    }
  }
  path.put("h\n");
}

void Face::writeObjects(std::string& out, std::vector<std::uint64_t>& offsets, std::uint64_t written, unsigned first,
                        const Usage& usage) const {
  const std::string name = subsetTag(usage) + "+" + name_;
  const auto ref = [&](unsigned n) { return std::to_string(first + n) + " 0 R"; };
  const auto thousandths = [&](double v) {
    std::string text;
    appendNumber(text, v * 1000);
    return text;
  };
  const auto units = [&](int v) { return thousandths(v / double(unitsPerEm_)); };

  beginObject(out, offsets, written + 0, first);
  out += "<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding /Identity-H /DescendantFonts [" + ref(1) +
         "] /ToUnicode " + ref(2) + " >>\nendobj\n";
  beginObject(out, offsets, written, first + 1);
  out += "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
         " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " + ref(3) +
         " /DW " + std::to_string(std::lround(advance_ * 1000)) + " /CIDToGIDMap /Identity >>\nendobj\n";

  std::string cmap =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo << /Registry (Adobe) "
      "/Ordering (UCS) /Supplement 0 >> def\n/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  std::vector<unsigned> mapped;
  for (unsigned g = 1; g < usage.used.size(); ++g)
    if (usage.used[g]) mapped.push_back(g);
  for (size_t from = 0; from < mapped.size(); from += 100) {
    const size_t to = std::min(mapped.size(), from + 100);
    appendInteger(cmap, to - from);
    cmap += " beginbfchar\n";
    for (size_t n = from; n < to; ++n) {
      cmap += '<';
      appendHex4(cmap, mapped[n]);
      cmap += "> <";
      appendUtf16Hex(cmap, usage.unicode[mapped[n]]);
      cmap += ">\n";
    }
    cmap += "endbfchar\n";
  }
  cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  beginObject(out, offsets, written, first + 2);
  appendStream(out, "", cmap);

  beginObject(out, offsets, written, first + 3);
  out += "<< /Type /FontDescriptor /FontName /" + name + " /Flags " + std::to_string(slanted_ ? 33 + 64 : 33) +
         " /FontBBox [" + units(bbox_[0]) + " " + units(bbox_[1]) + " " + units(bbox_[2]) + " " + units(bbox_[3]) +
         "] /ItalicAngle " + std::string(slanted_ ? "-11" : "0") + " /Ascent " + thousandths(ascent_) + " /Descent " +
         thousandths(descent_) + " /CapHeight " + thousandths(ascent_) + " /StemV 80 /FontFile2 " + ref(4) +
         " >>\nendobj\n";
  const std::string font = subset(usage);
  beginObject(out, offsets, written, first + 4);
  appendStream(out, " /Length1 " + std::to_string(font.size()), font);
}

// ------------------------------------------------------------ the four faces, found once

struct FaceChoice {
  bool bold, italic;
};

bool isTheFace(FcPattern* match, FaceChoice choice) {
  bool family = false;
  FcChar8* name = nullptr;
  for (int n = 0; !family && FcPatternGetString(match, FC_FAMILY, n, &name) == FcResultMatch; ++n)
    family = FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(FaceName)) == 0;
  // A regular face that fontconfig would have the renderer embolden says
  // it is bold; the pages would show it as it is.
  int weight = FC_WEIGHT_REGULAR;
  FcBool emboldened = FcFalse;
  FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
  FcPatternGetBool(match, FC_EMBOLDEN, 0, &emboldened);
  return family && (!choice.bold || (weight >= FC_WEIGHT_DEMIBOLD && !emboldened));
}

// An upright face standing in for an oblique one: fontconfig says so, or
// says it is oblique and leaves the slant to the renderer (a shear).
bool uprightFor(FcPattern* match, FaceChoice choice) {
  if (!choice.italic) return false;
  int slant = FC_SLANT_ROMAN;
  FcMatrix* matrix = nullptr;
  FcPatternGetInteger(match, FC_SLANT, 0, &slant);
  return slant == FC_SLANT_ROMAN ||
         (FcPatternGetMatrix(match, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix->xy != 0);
}

// The face of the family fontconfig gives for the weight and slant, as the
// desktop's own programs would find it. An upright face standing in for an
// oblique one is slanted on the page.
std::unique_ptr<Face> loadFace(FaceChoice choice) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(FaceName));
  FcPatternAddInteger(pattern, FC_WEIGHT, choice.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, choice.italic ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return nullptr;
  // fontconfig always answers with some face; another family (or the
  // regular face for the bold one) would draw the printout in other
  // letters without a word, so it counts as missing.
  if (!isTheFace(match, choice)) {
    FcPatternDestroy(match);
    return nullptr;
  }
  FcChar8* file = nullptr;
  FcChar8* postscript = nullptr;
  int index = 0;
  std::unique_ptr<Face> face;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    std::string name = "DejaVuSansMono";
    if (FcPatternGetString(match, FC_POSTSCRIPT_NAME, 0, &postscript) == FcResultMatch)
      name = reinterpret_cast<const char*>(postscript);
    std::ifstream in(reinterpret_cast<const char*>(file), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    face = std::make_unique<Face>(std::move(bytes).str(), index, name, uprightFor(match, choice));
  }
  FcPatternDestroy(match);
  return face && face->ok() ? std::move(face) : nullptr;
}

// The faces as found in the font files, read once for the program's run;
// each document gets its own copy to note the glyphs it uses.
struct FontFiles {
  std::array<std::unique_ptr<Face>, 4> faces;
  bool looked = false;
  std::string missing;  // what the user is told, empty when all are there
};
FontFiles& fontFiles() {
  static FontFiles files;
  return files;
}
std::mutex fontLock;

// The faces looked up, the first time they are asked for; with fontLock held.
FontFiles& lookedUpFonts() {
  FontFiles& files = fontFiles();
  if (files.looked) return files;
  FcInit();
  for (int k = 0; k < 4; ++k) files.faces[k] = loadFace({k >= 2, k % 2 == 1});
  files.looked = true;
  files.missing.clear();
  if (!files.faces[0] || !files.faces[2])
    files.missing = std::string("Die Schrift ") + FaceName + (files.faces[0] ? " Bold" : "") +
                    " ist nicht zu finden (Paket fonts-dejavu-core)";
  return files;
}

int faceIndex(const PrintedGlyph& g) { return (g.bold ? 2 : 0) + (g.italic ? 1 : 0); }

bool sameRun(const PrintedGlyph& a, const PrintedGlyph& b) {
  return a.baseline == b.baseline && a.width == b.width && a.height == b.height && a.bold == b.bold &&
         a.italic == b.italic && a.size == b.size;
}

double pageSide(double inches, double otherwise) {
  const double points = (inches > 0 ? inches : otherwise) * PointsPerInch;
  return std::min(points, LargestPage);
}

}  // namespace

// ------------------------------------------------------------ the writer

// Pages are drawn on the caller's thread and compressed and written on a
// second one, a batch of pages behind: the two halves of the work take
// about as long as each other.
struct PdfWriter::State {
  std::function<bool(std::string_view)> out;
  std::uint64_t largestFile;
  std::array<const Face*, 4> faces{};  // as they were found, when first used
  std::array<Usage, 4> usage;
  std::array<unsigned, 4> faceObject{};  // the number of each face's Type 0 font, 0 while unused
  bool facesMissing = false;
  PdfPaper paper = PdfPaper::continuous;
  std::uint64_t taken = 0;  // pages handed to the writing thread
  unsigned nextObject = 4;  // 1 the catalogue, 2 the page tree, 3 the document's information
  // Kept from page to page so that their room is not asked for again.
  std::vector<size_t> order;
  Builder content;
  struct Bar {
    double left, right, top, thickness;
  };
  std::vector<Bar> bars;
  std::string graphics;
  std::vector<size_t> overprints;                           // of the page being drawn
  std::unordered_map<std::uint64_t, std::string> outlines;  // of the glyphs drawn as shapes, by face and glyph

  // A page drawn, on its way to the file.
  struct Drawn {
    std::string content;   // uncompressed, empty for a blank page
    std::string pageText;  // the page's dictionary
    unsigned contentObject = 0, pageObject = 0;
    std::uint64_t endRoom = 0;  // what the end of the file may take after this page
  };
  // Pages go over in batches: a page of a few characters is less work
  // than handing it to another thread.
  struct Batch {
    std::vector<Drawn> pages;  // the first `used` of them; the others keep their room
    size_t used = 0;
    size_t bytes = 0;
  };
  static constexpr size_t BatchBytes = size_t{256} * 1024, BatchPages = 512, InFlight = 2;
  Batch filling;
  std::mutex lock;
  std::condition_variable changed;
  std::deque<Batch> queue;
  std::vector<Batch> spare;  // their room used again
  bool closing = false;

  // The writing thread's own, and everything once it has ended.
  std::atomic<bool> failed = false;  // the output refused a piece
  std::atomic<bool> isFull = false;
  std::string buffer;
  std::string piece;
  std::uint64_t written = 0;
  std::vector<std::uint64_t> offsets{0};
  std::vector<unsigned> pageObjects;
  Deflater deflater;
  std::thread writing;  // last: it starts once all the rest is there

  static constexpr size_t Piece = 1 << 20;

  State(std::function<bool(std::string_view)> to, std::uint64_t largest)
      : out(std::move(to)), largestFile(largest), buffer("%PDF-1.5\n%\xE2\xE3\xCF\xD3\n") {
    writing = std::thread([this] { writePages(); });
  }
  ~State() { stopWriting(); }

  void stopWriting() {
    {
      std::lock_guard<std::mutex> hold(lock);
      closing = true;
    }
    changed.notify_all();
    if (writing.joinable()) writing.join();
  }

  void send() {
    if (!failed && !buffer.empty() && !out(buffer)) failed = true;
    written += buffer.size();
    buffer.clear();
  }

  Drawn& nextDrawn() {
    if (filling.used == filling.pages.size()) filling.pages.emplace_back();
    return filling.pages[filling.used++];
  }

  void handBatch() {
    if (filling.used == 0) return;
    std::unique_lock<std::mutex> hold(lock);
    changed.wait(hold, [&] { return queue.size() < InFlight; });
    queue.push_back(std::move(filling));
    filling = Batch();
    if (!spare.empty()) {
      filling = std::move(spare.back());
      spare.pop_back();
    }
    filling.used = filling.bytes = 0;
    hold.unlock();
    changed.notify_all();
  }

  void writePages() {
    for (;;) {
      std::unique_lock<std::mutex> hold(lock);
      changed.wait(hold, [&] { return closing || !queue.empty(); });
      if (queue.empty()) return;
      Batch batch = std::move(queue.front());
      queue.pop_front();
      hold.unlock();
      changed.notify_all();
      for (size_t n = 0; n < batch.used && !failed && !isFull; ++n) write(batch.pages[n]);
      hold.lock();
      spare.push_back(std::move(batch));
    }
  }

  void write(const Drawn& drawn) {
    const std::uint64_t base = written + buffer.size();
    piece.clear();
    std::uint64_t contentAt = 0;
    if (drawn.contentObject) {
      contentAt = base;
      const std::string_view packed = deflater.packed(drawn.content);
      appendInteger(piece, drawn.contentObject);
      piece += " 0 obj\n<< /Filter /FlateDecode /Length ";
      appendInteger(piece, packed.size());
      piece += " >>\nstream\n";
      piece += packed;
      piece += "\nendstream\nendobj\n";
    }
    const std::uint64_t pageAt = base + piece.size();
    appendInteger(piece, drawn.pageObject);
    piece += " 0 obj\n";
    piece += drawn.pageText;
    // What the end of the file needs (the page tree, the faces, the table
    // of objects) stays within the room kept for it; the first page goes in
    // whatever its size (the limit on its characters bounds it).
    if (base + piece.size() + drawn.endRoom > largestFile && !pageObjects.empty()) {
      isFull = true;
      return;
    }
    const unsigned last = std::max(drawn.contentObject, drawn.pageObject);
    if (offsets.size() <= last) offsets.resize(last + 1, 0);
    if (drawn.contentObject) offsets[drawn.contentObject] = contentAt;
    offsets[drawn.pageObject] = pageAt;
    buffer += piece;
    pageObjects.push_back(drawn.pageObject);
    if (buffer.size() >= Piece) send();
  }

  const Face* face(int n) {
    if (!faces[n]) {
      std::lock_guard<std::mutex> lock(fontLock);
      FontFiles& files = lookedUpFonts();
      if (!files.faces[n]) {
        facesMissing = true;
        return nullptr;
      }
      faces[n] = files.faces[n].get();
    }
    return faces[n];
  }

  // The page's drawing: text line by line, each run of one face and one
  // cell size in one showing of its glyphs, then the underlines.
  bool draw(const PrintedPage& page, double height, std::array<bool, 4>& facesUsed) {
    const std::vector<PrintedGlyph>& glyphs = page.glyphs;
    // Line by line from the top, each line from the left: the order in
    // which the text is read out of the file, and overstruck characters
    // side by side. The lists are printed in that order already.
    const auto before = [&](size_t a, size_t b) {
      const PrintedGlyph &ga = glyphs[a], &gb = glyphs[b];
      return ga.baseline != gb.baseline ? ga.baseline < gb.baseline : ga.x < gb.x;
    };
    order.resize(glyphs.size());
    std::iota(order.begin(), order.end(), size_t{0});
    bool sorted = true;
    for (size_t n = 1; n < glyphs.size() && sorted; ++n) sorted = !before(n, n - 1);
    if (!sorted) std::stable_sort(order.begin(), order.end(), before);
    setOverprintsApart(glyphs);

    content.clear();
    bool inString = false;
    bars.clear();
    const PrintedGlyph* runStart = nullptr;
    double nextX = 0, scale = 1;
    bool inText = false;
    int currentFace = -1;
    for (const size_t i : order) {
      const PrintedGlyph& g = glyphs[i];
      if (!(g.width > 0)) continue;
      const int f = faceIndex(g);
      const Face* face = this->face(f);
      if (!face) return false;
      if (g.underline) underline(g, *face);
      if (!inked(g.ch)) continue;
      const unsigned glyph = face->use(g.ch, usage[f]);
      facesUsed[f] = true;
      if (faceObject[f] == 0) {
        faceObject[f] = nextObject;
        nextObject += 5;
      }
      // A gap wider than a tab starts the text anew at its place: the columns
      // then come back as they were when the text is laid out again.
      if (runStart && (!sameRun(*runStart, g) || g.x * PointsPerInch - nextX > 8 * g.width * PointsPerInch)) {
        content.put(inString ? ")]TJ\n" : "]TJ\n");
        inString = false;
        runStart = nullptr;
      }
      const double x = g.x * PointsPerInch;
      if (!runStart) {
        runStart = &g;
        if (!inText) content.put("BT\n");
        inText = true;
        if (f != currentFace) {
          content.put("/F");
          content.integer(static_cast<unsigned>(f));
          content.put(" 1 Tf\n");
          currentFace = f;
        }
        // The face's advance squeezed or stretched to the cell.
        const double size = face->drawnSize(g);
        scale = g.width * PointsPerInch / face->advance();
        content.number(scale);
        content.put(" 0 ");
        content.number(face->slanted() ? SyntheticSlant * size : 0);
        content.put(' ');
        content.number(size);
        content.put(' ');
        content.number(x);
        content.put(' ');
        content.number(height - face->drawnBaseline(g));
        content.put(" Tm[");
      } else if (const double gap = x - nextX; std::fabs(gap) > 0.0005) {
        if (inString) content.put(')');
        inString = false;
        content.number(-gap * 1000 / scale);
      }
      // The glyph's two bytes as they are, in a string of the file: only
      // the string's own brackets, its escape and a carriage return (which
      // would be read as a line feed) are escaped.
      char* at = content.room(5);
      if (!inString) *at++ = '(';
      inString = true;
      for (const unsigned byte : {glyph >> 8 & 0xFF, glyph & 0xFF}) {
        if (byte == '(' || byte == ')' || byte == '\\') {
          *at++ = '\\';
        } else if (byte == '\r') {
          *at++ = '\\';
          *at++ = 'r';
          continue;
        }
        *at++ = static_cast<char>(byte);
      }
      content.wrote(at);
      nextX = x + g.width * PointsPerInch;
    }
    if (runStart) content.put(inString ? ")]TJ\n" : "]TJ\n");
    if (inText) content.put("ET\n");
    if (!drawOverprints(glyphs, height)) return false;
    for (const Bar& b : bars) {
      content.number(b.left);
      content.put(' ');
      content.number(height - b.top - b.thickness);
      content.put(' ');
      content.number(b.right - b.left);
      content.put(' ');
      content.number(b.thickness);
      content.put(" re\n");
    }
    if (!bars.empty()) content.put("f\n");
    return true;
  }

  // The page's drawing as it goes into the file: as drawn on the printer's
  // paper, or in a frame that puts that paper onto the sheet of the PDF.
  // The drawing itself stays the same, so its text is the same text.
  void placeContent(const SheetPlacement& sheet, std::string& placed) const {
    if (content.empty() || (sheet.scale == 1 && sheet.left == 0 && sheet.bottom == 0)) {
      placed.assign(content.view());
      return;
    }
    placed.assign("q\n");
    appendNumber(placed, sheet.scale);
    placed += " 0 0 ";
    appendNumber(placed, sheet.scale);
    placed += ' ';
    appendNumber(placed, sheet.left);
    placed += ' ';
    appendNumber(placed, sheet.bottom);
    placed += " cm\n";
    placed += content.view();
    placed += "Q\n";
  }

  void underline(const PrintedGlyph& g, const Face& face) {
    const double size = face.size(g.height);
    const Bar bar{g.x * PointsPerInch, (g.x + g.width) * PointsPerInch, face.baseline(g) + UnderlineDrop * size,
                  UnderlineThickness * size};
    if (!bars.empty() && bars.back().top == bar.top && bars.back().thickness == bar.thickness &&
        bar.left <= bars.back().right + 0.01 && bar.right >= bars.back().left)
      bars.back().right = std::max(bars.back().right, bar.right);
    else
      bars.push_back(bar);
  }

  // Characters printed over one another in one cell (a word underlined by
  // a line of underscores after a carriage return, a letter made bold by
  // printing it twice) would read as a jumble of letters: the text keeps
  // one of them, the first that is no underscore, and the others are drawn
  // as shapes. One printed again as it was leaves nothing more to draw.
  void setOverprintsApart(const std::vector<PrintedGlyph>& glyphs) {
    overprints.clear();
    const auto sameCell = [&](size_t a, size_t b) {
      return glyphs[a].baseline == glyphs[b].baseline && glyphs[a].x == glyphs[b].x;
    };
    size_t kept = 0;
    for (size_t n = 0; n < order.size();) {
      size_t end = n + 1;
      while (end < order.size() && sameCell(order[n], order[end])) ++end;
      size_t text = n;
      if (end - n > 1) {
        const auto rank = [&](size_t k) {
          const char32_t c = glyphs[order[k]].ch;
          return inked(c) ? (c == U'_' ? 1 : 0) : 2;
        };
        for (size_t k = n + 1; k < end; ++k)
          if (rank(k) < rank(text)) text = k;
        for (size_t k = n; k < end; ++k) {
          const PrintedGlyph &g = glyphs[order[k]], &t = glyphs[order[text]];
          const bool sameInk = g.ch == t.ch && g.width == t.width && g.height == t.height && g.bold == t.bold &&
                               g.italic == t.italic && g.size == t.size;
          if (k != text && (!sameInk || (g.underline && !t.underline))) overprints.push_back(order[k]);
        }
      }
      order[kept++] = order[text];
      n = end;
    }
    order.resize(kept);
  }

  // The overprinted characters as the shapes of their glyphs, each where
  // and as large as it would be drawn as text.
  bool drawOverprints(const std::vector<PrintedGlyph>& glyphs, double height) {
    for (const size_t i : overprints) {
      const PrintedGlyph& g = glyphs[i];
      const int f = faceIndex(g);
      const Face* face = this->face(f);
      if (!face) return false;
      if (g.underline) underline(g, *face);
      if (!inked(g.ch) || !(g.width > 0)) continue;
      const unsigned glyph = face->glyphOf(g.ch);
      std::string& path = outlines[std::uint64_t(unsigned(f)) << 32 | glyph];
      if (path.empty()) path = face->outlinePath(glyph);
      if (path.empty()) continue;
      const double units = face->unitsPerEm(), size = face->drawnSize(g);
      content.put("q ");
      content.number(g.width * PointsPerInch / face->advance() / units);
      content.put(" 0 ");
      content.number((face->slanted() ? SyntheticSlant * size : 0) / units);
      content.put(' ');
      content.number(size / units);
      content.put(' ');
      content.number(g.x * PointsPerInch);
      content.put(' ');
      content.number(height - face->drawnBaseline(g));
      content.put(" cm\n");
      content.put(path);
      content.put("f Q\n");
    }
    return true;
  }

  bool addPage(const PrintedPage& page) {
    if (failed || facesMissing || isFull) return false;
    const double width = pageSide(page.widthInches, DefaultWidth);
    const double height = pageSide(page.heightInches, DefaultHeight);
    std::array<bool, 4> facesUsed{};
    if (!draw(page, height, facesUsed)) return false;
    if (!page.images.empty()) {
      graphics.clear();
      appendPdfImages(graphics, page.images, height);
      content.put(graphics);
    }
    Drawn& drawn = nextDrawn();
    const SheetPlacement sheet = placeOnPaper(paper, width, height);
    placeContent(sheet, drawn.content);
    drawn.contentObject = content.empty() ? 0 : nextObject++;
    drawn.pageObject = nextObject++;
    std::string& pageText = drawn.pageText;
    pageText.clear();
    pageText += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
    appendNumber(pageText, sheet.width);
    pageText += ' ';
    appendNumber(pageText, sheet.height);
    pageText += "] /Resources << /Font << ";
    for (int f = 0; f < 4; ++f) {
      if (!facesUsed[f]) continue;
      pageText += "/F" + std::to_string(f) + ' ';
      appendInteger(pageText, faceObject[f]);
      pageText += " 0 R ";
    }
    pageText += ">> >>";
    if (drawn.contentObject) {
      pageText += " /Contents ";
      appendInteger(pageText, drawn.contentObject);
      pageText += " 0 R";
    }
    pageText += " >>\nendobj\n";
    drawn.endRoom = std::uint64_t{64} * 1024 + 20 * std::uint64_t{nextObject} + 16 * (taken + 1);
    for (int f = 0; f < 4; ++f)
      if (faceObject[f] != 0) drawn.endRoom += faces[f]->fileSize();
    filling.bytes += drawn.content.size() + drawn.pageText.size();
    if (filling.bytes >= BatchBytes || filling.used >= BatchPages) handBatch();
    ++taken;
    return !failed && !isFull;
  }
};

PdfWriter::PdfWriter(std::function<bool(std::string_view)> out, std::uint64_t largestFile)
    : state_(std::make_unique<State>(std::move(out), largestFile)) {}

PdfWriter::~PdfWriter() = default;

bool PdfWriter::page(const PrintedPage& page) { return state_->addPage(page); }

void PdfWriter::drawOn(PdfPaper paper) { state_->paper = paper; }

bool PdfWriter::full() const { return state_->isFull; }

std::uint64_t PdfWriter::pages() const { return state_->taken; }

bool PdfWriter::finish() {
  State& s = *state_;
  if (s.taken == 0) {
    PrintedPage blank;
    blank.widthInches = DefaultWidth;
    blank.heightInches = DefaultHeight;
    s.addPage(blank);
  }
  s.handBatch();
  s.stopWriting();
  if (s.facesMissing) return false;
  for (int f = 0; f < 4; ++f) {
    if (s.faceObject[f] == 0) continue;
    s.faces[f]->writeObjects(s.buffer, s.offsets, s.written, s.faceObject[f], s.usage[f]);
    if (s.buffer.size() >= State::Piece) s.send();
  }
  beginObject(s.buffer, s.offsets, s.written, 2);
  s.buffer += "<< /Type /Pages /Count ";
  appendInteger(s.buffer, s.pageObjects.size());
  s.buffer += " /Kids [";
  for (size_t n = 0; n < s.pageObjects.size(); ++n) {
    s.buffer += n % 10 ? " " : "\n";
    appendInteger(s.buffer, s.pageObjects[n]);
    s.buffer += " 0 R";
    if (s.buffer.size() >= State::Piece) s.send();
  }
  s.buffer += "] >>\nendobj\n";
  beginObject(s.buffer, s.offsets, s.written, 1);
  s.buffer += "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
  beginObject(s.buffer, s.offsets, s.written, 3);
  s.buffer += "<< /Creator (ZELVAN " ZELVAN_VERSION ") /Producer (ZELVAN " ZELVAN_VERSION ") >>\nendobj\n";
  const std::uint64_t table = s.written + s.buffer.size();
  const size_t objects = std::max<size_t>(s.offsets.size(), s.nextObject);
  s.offsets.resize(objects, 0);
  s.buffer += "xref\n0 ";
  appendInteger(s.buffer, objects);
  s.buffer += "\n0000000000 65535 f \n";
  char entry[40];
  for (size_t n = 1; n < objects; ++n) {
    if (s.offsets[n] == 0) {
      s.buffer += "0000000000 65535 f \n";  // a number kept for a face no page used
    } else {
      std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(s.offsets[n]));
      s.buffer += entry;
    }
    if (s.buffer.size() >= State::Piece) s.send();
  }
  s.buffer += "trailer\n<< /Size ";
  appendInteger(s.buffer, objects);
  s.buffer += " /Root 1 0 R /Info 3 0 R >>\nstartxref\n";
  appendInteger(s.buffer, table);
  s.buffer += "\n%%EOF\n";
  s.send();
  return !s.failed;
}

std::optional<std::string> renderPdf(const PrintedDocument& document) {
  std::string pdf;
  PdfWriter writer([&](std::string_view piece) {
    pdf += piece;
    return true;
  });
  for (const PrintedPage& page : document.pages)
    if (!writer.page(page)) break;
  if (!writer.finish()) return std::nullopt;
  return pdf;
}

std::string missingPdfFaces() {
  std::lock_guard<std::mutex> lock(fontLock);
  return lookedUpFonts().missing;
}

void releasePdfFonts() {
  std::lock_guard<std::mutex> lock(fontLock);
  FontFiles& files = fontFiles();
  for (auto& face : files.faces) face.reset();
  if (files.looked) FcFini();
  files.looked = false;
}
