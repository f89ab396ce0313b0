/*
 * Runs the poppler command-line tools on a PDF file and turns their text output into lines, sizes,
 * font names, word boxes and pixels. A test first asks missing() whether the tools are there,
 * writes its bytes to a TempPdf and hands the path to the readers. Each reader starts its tool
 * afresh and keeps nothing between calls. Output that does not match the expected form is skipped
 * or gives an empty result, not an error.
 */
#include "support/pdf_tools.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "print/pdf_render.h"
#include "support/shell.h"

namespace pdf_tools {
namespace {

// The fonts the tests' PDF pages were drawn with, given back once every test
// has run, as the program does when it ends.
class FontsGivenBack : public testing::Environment {
 public:
  void TearDown() override { releasePdfFonts(); }
};
// Registered during static initialisation, before the tests are run. Google Test takes ownership
// of the object and deletes it, so nothing here may.
[[maybe_unused]] testing::Environment* const fontsGivenBack = testing::AddGlobalTestEnvironment(new FontsGivenBack);

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

std::string unescaped(std::string s) {
  // The ampersand comes last: "&amp;lt;" must end as the text "&lt;". Replaced first, it would
  // form a new entity and end as "<".
  const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"},   {"&gt;", ">"},  {"&quot;", "\""},
                                                          {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, c] : entities)
    for (size_t at; (at = s.find(entity)) != std::string::npos;) s.replace(at, std::string(entity).size(), c);
  return s;
}

}  // namespace

TempPdf::TempPdf(const std::string& bytes) {
  static int counter = 0;
  // The process number keeps test programs running side by side apart, the counter the files
  // within one of them.
  path_ = std::filesystem::temp_directory_path() /
          ("zelvan-pdf-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".pdf");
  // The stream is a temporary, closed at the end of this statement, so the bytes are written out
  // before a tool opens the file.
  std::ofstream(path_, std::ios::binary) << bytes;
}

TempPdf::~TempPdf() {
  // With an error code remove does not throw, which a destructor must not do; a file already gone
  // is no problem.
  std::error_code ec;
  std::filesystem::remove(path_, ec);
}

std::string missing() {
  for (const char* tool : {"pdftotext", "pdfinfo", "pdffonts", "pdftoppm"})
    if (std::system((std::string(tool) + " -v >/dev/null 2>&1").c_str()) != 0)
      return std::string(tool) + " is not installed (Debian package poppler-utils, installed by make test)";
  return "";
}

std::string simplified(const std::string& line) {
  std::string out;
  for (char c : line) {
    if (c == ' ' || c == '\t') {
      // A blank is added only after some text and never after another blank, so "  a \t b "
      // becomes "a b " and the last step takes off the end.
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::vector<std::vector<std::string>> pageLines(const std::string& pdfFile) {
  const std::string text = commandOutput("pdftotext -layout -enc UTF-8 " + shellQuoted(pdfFile) + " -");
  std::vector<std::vector<std::string>> pages;
  // Every page ends with a form feed.
  size_t from = 0;
  for (size_t at; (at = text.find('\f', from)) != std::string::npos; from = at + 1) {
    // The page is added before its lines are looked at, so a blank page keeps its place and the
    // index stays the page number less one.
    std::vector<std::string>& page = pages.emplace_back();
    for (const std::string& l : linesOf(text.substr(from, at - from)))
      if (std::string s = simplified(l); !s.empty()) page.push_back(s);
  }
  return pages;
}

std::vector<PageSize> pageSizes(const std::string& pdfFile) {
  // Given a page range, pdfinfo lists a size for each page instead of one for the document; the
  // high last page stands for "to the end".
  const std::string info = commandOutput("pdfinfo -f 1 -l 1000000 " + shellQuoted(pdfFile));
  std::vector<PageSize> sizes;
  const std::regex pageSize(R"(Page +\d+ size: +([0-9.]+) x ([0-9.]+) pts)");
  for (const std::string& l : linesOf(info)) {
    std::smatch m;
    if (std::regex_search(l, m, pageSize)) sizes.push_back({std::stod(m[1]), std::stod(m[2])});
  }
  return sizes;
}

std::vector<std::string> fonts(const std::string& pdfFile) {
  const std::vector<std::string> lines = linesOf(commandOutput("pdffonts " + shellQuoted(pdfFile)));
  std::vector<std::string> names;
  // The first two lines are the table's heading and its rule.
  for (size_t n = 2; n < lines.size(); ++n) {
    std::string name = lines[n].substr(0, lines[n].find(' '));
    if (const size_t plus = name.find('+'); plus != std::string::npos) name.erase(0, plus + 1);  // the subset's tag
    names.push_back(name);
  }
  return names;
}

std::vector<Word> words(const std::string& pdfFile) {
  const std::string html = commandOutput("pdftotext -bbox -enc UTF-8 " + shellQuoted(pdfFile) + " -");
  // The text may run to the next "<" because one inside a word arrives as "&lt;", which unescaped
  // turns back.
  const std::regex word(
      R"re(<word xMin="(-?[0-9.]+)" yMin="(-?[0-9.]+)" xMax="(-?[0-9.]+)" yMax="(-?[0-9.]+)">([^<]*)</word>)re");
  std::vector<Word> found;
  for (std::sregex_iterator it(html.begin(), html.end(), word), end; it != end; ++it) {
    const std::smatch& m = *it;
    found.push_back({unescaped(m[5]), std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
  }
  return found;
}

Raster raster(const std::string& pdfFile, int page, int dotsPerInch) {
  const std::string n = std::to_string(page);
  // A PGM file: "P5", width, height and the largest value as text, then one byte a pixel.
  const std::string pgm = commandOutput("pdftoppm -gray -r " + std::to_string(dotsPerInch) + " -f " + n + " -l " + n +
                                        " " + shellQuoted(pdfFile));
  Raster r;
  std::istringstream in(pgm);
  std::string magic;
  int maximum = 0;
  if (!(in >> magic >> r.width >> r.height >> maximum) || magic != "P5" || maximum != 255) return {};
  // Exactly one whitespace byte parts the header from the pixels. Left in, it would shift every
  // pixel by one.
  in.get();
  const size_t size = static_cast<size_t>(r.width) * static_cast<size_t>(r.height);
  r.pixels.resize(size);
  if (!in.read(reinterpret_cast<char*>(r.pixels.data()), static_cast<std::streamsize>(size))) return {};
  return r;
}

int Raster::inkedWidth() const {
  // Both start outside the page, so the first dark pixel sets both. Dark columns 10 to 14 give 14
  // - 10 + 1 = 5.
  int left = width, right = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (pixels[static_cast<size_t>(y * width + x)] < 128) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  return right < 0 ? 0 : right - left + 1;
}

int Raster::inkedPixels() const {
  int n = 0;
  for (std::uint8_t p : pixels) n += p < 128;
  return n;
}

}  // namespace pdf_tools
