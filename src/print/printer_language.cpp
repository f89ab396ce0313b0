#include "print/printer_language.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "print/national_sets.h"
#include "util/cp437.h"

namespace {

// Positions are counted in whole steps fine enough for every distance the
// printer knows, so that 80 pica columns end exactly at the right margin and
// 72 lines exactly at the page's end: across in 1/720 inch (a pica column is
// 72, a condensed one 42, a 1/60-inch dot 12), down in 1/1080 inch (a line of
// 1/6 inch is 180, n/216 inch is 5n, n/72 is 15n, n/360 is 3n).
//
// A distance is 64 bits wide: a job's parameters go up to 65535 and are
// multiplied by one another and by these steps (a raster image of 65535 dots
// of 255/3600 inch is 12 thousand million steps), which no job can take past
// what this type holds.
using Distance = std::int64_t;
constexpr Distance Across = 720;
constexpr Distance Down = 1080;
// Positions in inches for the page: a distance stays far below 2^53, where
// a double would round it.
double inchesAcross(Distance d) { return static_cast<double>(d) / static_cast<double>(Across); }
double inchesDown(Distance d) { return static_cast<double>(d) / static_cast<double>(Down); }
constexpr Distance CarriageWidth = static_cast<Distance>(CarriageWidthInches * Across);
constexpr Distance LongestPage = static_cast<Distance>(LongestPageInches * Down);
constexpr Distance SixthInch = Down / 6;
constexpr Distance EighthInch = Down / 8;
constexpr Distance Per216 = Down / 216;    // ESC 3, ESC J, ESC j
constexpr Distance Per72 = Down / 72;      // ESC A, ESC 1
constexpr Distance Per360 = Down / 360;    // ESC +
constexpr Distance Per60 = Across / 60;    // ESC $
constexpr Distance Per120 = Across / 120;  // ESC \, ESC SP

constexpr unsigned char NUL = 0x00, BS = 0x08, HT = 0x09, LF = 0x0A, VT = 0x0B, FF = 0x0C, CR = 0x0D, SO = 0x0E,
                        SI = 0x0F, DC2 = 0x12, DC4 = 0x14, CAN = 0x18, EM = 0x19, ESC = 0x1B, DEL = 0x7F;

enum class Pitch { pica, elite, fifteen };

// A column of the pitch given. Condensed pica is 17.14 characters per inch,
// condensed elite 20; the 15-cpi pitch cannot be condensed further.
Distance columnWidth(Pitch pitch, bool condensed) {
  switch (pitch) {
    case Pitch::pica: return condensed ? 42 : 72;
    case Pitch::elite: return condensed ? 36 : 60;
    case Pitch::fifteen: return 48;
  }
  return 72;
}

using CharacterTable = std::array<char32_t, 256>;

// The PC's table, a national set printing its own characters at twelve of
// the ASCII codes; a set the printer does not know prints as the USA one.
const CharacterTable& nationalTable(int n) {
  static const std::array<CharacterTable, 65> tables = [] {
    std::array<CharacterTable, 65> all{};
    for (size_t set = 0; set < all.size(); ++set) {
      CharacterTable& table = all[set];
      for (int c = 0; c < 256; ++c) table[static_cast<size_t>(c)] = unicodeOfCp437(static_cast<unsigned char>(c));
      table[0xFF] = U' ';  // the PC's non-breaking space is a blank on paper
      const auto characters = nationalCharacters(static_cast<int>(set));
      if (!characters) continue;
      for (size_t k = 0; k < NationalCodes.size(); ++k) table[NationalCodes[k]] = (*characters)[k];
    }
    return all;
  }();
  return tables[n >= 0 && static_cast<size_t>(n) < tables.size() ? static_cast<size_t>(n) : 0];
}

// A bit-image density: the width of one dot column and the bytes that make it.
struct ImageMode {
  Distance dotWidth;
  int bytesPerColumn;
};

ImageMode imageMode(int m) {
  switch (m) {
    case 0: return {12, 1};
    case 1:
    case 2: return {6, 1};
    case 3: return {3, 1};
    case 4: return {9, 1};
    case 5: return {10, 1};
    case 6: return {8, 1};
    case 7: return {5, 1};
    case 32: return {12, 3};
    case 33: return {6, 3};
    case 38: return {8, 3};
    case 39: return {4, 3};
    case 40: return {2, 3};
    case 71: return {4, 6};
    case 72:
    case 73: return {2, 6};
  }
  return {6, m < 32 ? 1 : m < 64 ? 3 : 6};
}
constexpr std::array<int, 4> DefaultImageModes = {0, 1, 2, 3};  // ESC K, L, Y, Z

// The densities of the nine needles, 0 to 7, are drawn; the others are those
// of printers of 24 needles and more, or none a printer knows.
bool drawnMode(int m) { return m >= 0 && m <= 7; }

Distance pageLengthOf(const PaperSize& paper) {
  if (!(paper.lengthInches > 0)) return DefaultSheetLines * SixthInch;
  return std::clamp(static_cast<Distance>(std::llround(std::min(paper.lengthInches, LongestPageInches) * Down)),
                    Distance{1}, LongestPage);
}

struct Style {
  Pitch pitch = Pitch::pica;
  bool condensed = false;
  bool doubleWidth = false;      // ESC W, ESC !
  bool doubleWidthLine = false;  // SO: until the line ends
  bool emphasised = false;
  bool doubleStrike = false;
  bool italic = false;
  bool underline = false;
  Distance extraSpace = 0;                                 // ESC SP, after every character
  PrintedGlyph::Size script = PrintedGlyph::Size::normal;  // ESC S, ESC T
  bool doubleHeight = false;                               // ESC w
};

// Vertical tabs: none set since the reset (VT feeds a line), all cleared by
// ESC B NUL (VT only returns the carriage), or some set.
enum class VerticalTabs { none, cleared, set };
// ESC = and ESC > force the eighth bit of every character; ESC # lets it be.
enum class EighthBit { asSent, cleared, set };

class Interpreter {
 public:
  Interpreter(JobBytes& bytes, const PaperSize& paper, PageSink& sink, const JobLimits& limits)
      : source_(bytes), sink_(sink), limits_(limits), paperLength_(pageLengthOf(paper)) {
    reset();
    startPage();
  }

  JobEnd run() {
    while (!stopped_ && more()) {
      const unsigned char c = static_cast<unsigned char>(in_[pos_++]);
      if (c >= 0x20 && c != DEL) {
        print(c);
      } else {
        control(c);
      }
    }
    // A page a limit on its characters or graphics ended goes with what it
    // could hold; no page follows one the page limit or the sink refused.
    // Blank pages at the end are no pages.
    if (end_.reason != JobEnd::tooManyPages && end_.reason != JobEnd::refused) finishPage();
    return end_;
  }

 private:
  // --- the bytes

  // True while the job has bytes left, the next piece taken when this one is
  // used up.
  bool more() {
    while (pos_ >= in_.size()) {
      if (sourceDone_) return false;
      in_ = source_.next();
      pos_ = 0;
      sourceDone_ = in_.empty();
    }
    return true;
  }

  // The next parameter byte, -1 when the job ends before it.
  int arg() {
    if (!more()) return -1;
    return static_cast<unsigned char>(in_[pos_++]);
  }
  int peek() {
    if (!more()) return -1;
    return static_cast<unsigned char>(in_[pos_]);
  }
  // A two-byte count nL nH.
  int word() {
    const int low = arg();
    const int high = arg();
    return high < 0 ? -1 : low + 256 * high;
  }
  void skip(size_t n) {
    while (n > 0 && more()) {
      const size_t here = std::min(n, in_.size() - pos_);
      pos_ += here;
      n -= here;
    }
  }
  // The next n bytes appended to `to`, as many as there are; how many.
  size_t take(size_t n, std::string* to) {
    size_t done = 0;
    while (done < n && more()) {
      const size_t here = std::min(n - done, in_.size() - pos_);
      if (to) to->append(in_.substr(pos_, here));
      pos_ += here;
      done += here;
    }
    return done;
  }

  // The values of ESC B and ESC D: ascending, ended by NUL, a value not above
  // the one before it, or the most the printer keeps.
  std::vector<int> stops(size_t most) {
    std::vector<int> values;
    int last = 0;
    for (int n; (n = arg()) >= 0;) {
      if (n == NUL || n <= last) break;
      values.push_back(n);
      last = n;
      if (values.size() == most) {
        if (peek() == NUL) arg();
        break;
      }
    }
    return values;
  }

  // --- the state

  void reset() {
    style_ = Style{};
    table_ = &nationalTable(0);
    eighthBit_ = EighthBit::asSent;
    lineSpacing_ = SixthInch;
    left_ = 0;
    right_ = CarriageWidth;
    defaultTabs_ = true;
    tabs_.clear();
    verticalTabs_ = VerticalTabs::none;
    verticalStops_.clear();
    imageModes_ = DefaultImageModes;
    bottomMargin_ = 0;
    setPageLength(paperLength_);
    head_ = left_;
    restyle();
  }

  // Double height prints condensed characters at their pitch uncondensed.
  Distance column() const { return columnWidth(style_.pitch, style_.condensed && !style_.doubleHeight); }

  void restyle() {
    const Distance times = style_.doubleWidth || style_.doubleWidthLine ? 2 : 1;
    cell_ = column() * times;
    advance_ = (column() + style_.extraSpace) * times;
  }

  // A new length applies from the next page, and to this one while it has
  // nothing on it and the head is still above the new end.
  void setPageLength(Distance length) {
    pageLength_ = length;
    if (page_.blank() && top_ < length) {
      pageHeight_ = length;
      page_.heightInches = inchesDown(length);
    }
  }

  // --- the paper

  void startPage() {
    page_.widthInches = PaperWidthInches;
    pageHeight_ = pageLength_;
    page_.heightInches = inchesDown(pageHeight_);
    page_.glyphs.clear();
    page_.images.clear();
    dotsOnPage_ = 0;
    top_ = 0;
    lineStart_ = 0;
    lineImages_ = 0;
  }
  void newPage() {
    finishPage();
    if (!stopped_) startPage();
  }

  // The page under the head is done: a blank one is counted, a printed one
  // goes to the sink after the blank ones before it.
  void finishPage() {
    if (page_.blank()) return blankPages(pageHeight_, 1);
    if (!handOnBlankPages() || !handOn(page_)) return;
    glyphsBefore_ += page_.glyphs.size();
  }

  // Only as many blank pages are remembered as could still be handed on.
  void blankPages(Distance height, std::uint64_t count) {
    const std::uint64_t room = limits_.pages > handedOn_ + blanks_ ? limits_.pages - handedOn_ - blanks_ : 0;
    const std::uint64_t kept = std::min(count, room);
    blanks_ += kept;
    blanksBeyond_ += count - kept;
    if (kept == 0) return;
    if (blankRuns_.empty() || blankRuns_.back().height != height) blankRuns_.push_back({height, 0});
    blankRuns_.back().count += kept;
  }

  bool handOnBlankPages() {
    PrintedPage blank;
    blank.widthInches = PaperWidthInches;
    for (const BlankRun& run : blankRuns_) {
      blank.heightInches = inchesDown(run.height);
      for (std::uint64_t n = 0; n < run.count; ++n)
        if (!handOn(blank)) return false;
    }
    blankRuns_.clear();
    blanks_ = 0;
    if (blanksBeyond_ > 0) return stop(JobEnd::tooManyPages);
    return true;
  }

  bool handOn(const PrintedPage& page) {
    if (handedOn_ >= limits_.pages) return stop(JobEnd::tooManyPages);
    if (!sink_.page(page)) return stop(JobEnd::refused);
    end_.pages = ++handedOn_;
    return true;
  }

  bool stop(JobEnd::Reason why) {
    if (!stopped_) end_.reason = why;
    stopped_ = true;
    return false;
  }

  // Paper moved up by `distance`: past the bottom margin to the top of the
  // next page, past the page's end onto the next sheet of the continuous paper.
  void feed(Distance distance) {
    top_ += distance;
    if (bottomMargin_ > 0 && top_ >= pageHeight_ - bottomMargin_) {
      newPage();
      return;
    }
    if (top_ < pageHeight_) return;
    // The sheets fed past whole are blank: counted, not gone through.
    const Distance below = top_ - pageHeight_;
    newPage();
    if (stopped_) return;
    blankPages(pageHeight_, static_cast<std::uint64_t>(below / pageHeight_));
    top_ = below % pageHeight_;
  }

  // What the line holds so far is printed: CAN no longer takes it back.
  void flush() {
    lineStart_ = page_.glyphs.size();
    lineImages_ = page_.images.size();
    lineStartHead_ = head_;
  }

  // The head back at the left margin after a feed, the one-line double
  // width over.
  void endLine() {
    head_ = left_;
    if (style_.doubleWidthLine) {
      style_.doubleWidthLine = false;
      restyle();
    }
    flush();
  }

  // --- characters

  void print(unsigned char c) {
    if (eighthBit_ == EighthBit::cleared) c &= 0x7F;
    if (eighthBit_ == EighthBit::set) c |= 0x80;
    if (c < 0x20 || c == DEL) return;
    printCharacter((*table_)[c]);
  }

  void printCharacter(char32_t ch) {
    // A character that no longer fits before the right margin goes to the
    // next line, as the printer does with a full line.
    if (head_ + cell_ > right_ && head_ > left_) {
      feed(lineSpacing_);
      endLine();
    }
    if (ch != U' ' || style_.underline) place(ch);
    head_ += advance_;
  }

  void place(char32_t ch) {
    if (page_.glyphs.size() >= limits_.glyphsPerPage) return (void)stop(JobEnd::tooManyGlyphsOnPage);
    if (glyphsBefore_ + page_.glyphs.size() >= limits_.glyphs) return (void)stop(JobEnd::tooManyGlyphs);
    PrintedGlyph& g = page_.glyphs.emplace_back();
    g.ch = ch;
    g.x = LeftEdgeInches + inchesAcross(head_);
    g.baseline = inchesDown(top_) + BaselineBelowLineTop;
    g.width = inchesAcross(cell_);
    g.height = inchesDown(lineSpacing_);
    g.bold = style_.emphasised || style_.doubleStrike;
    g.italic = style_.italic;
    g.underline = style_.underline;
    g.size = sizeOfCharacters();
  }

  // Double height overrides super- and subscripts; on the first line of a
  // page it leaves the characters as they are, for they grow up from the
  // line's baseline and would stand above the paper's edge.
  PrintedGlyph::Size sizeOfCharacters() const {
    if (!style_.doubleHeight) return style_.script;
    if (top_ < std::max(lineSpacing_, EighthInch)) return PrintedGlyph::Size::normal;
    return PrintedGlyph::Size::doubleHeight;
  }

  // --- control codes

  void control(unsigned char c) {
    switch (c) {
      case BS: backspace(); break;
      case HT: tab(); break;
      case LF: lineFeed(); break;
      case VT: verticalTab(); break;
      case FF: formFeed(); break;
      case CR: carriageReturn(); break;
      case SO: doubleWidthLine(); break;
      case SI: condensed(true); break;
      case DC2: condensed(false); break;
      case DC4: singleWidthLine(); break;
      case CAN: cancelLine(); break;
      case ESC: escape(); break;
      default: break;  // NUL, BEL, DC1, DC3, DEL and the rest do nothing on paper
    }
  }

  void carriageReturn() {
    head_ = left_;
    flush();
  }
  void lineFeed() {
    feed(lineSpacing_);
    endLine();
  }
  void formFeed() {
    newPage();
    endLine();
  }
  void verticalTab() {
    if (verticalTabs_ == VerticalTabs::none) return lineFeed();
    if (verticalTabs_ == VerticalTabs::cleared) return carriageReturn();
    const Distance end = pageHeight_ - bottomMargin_;
    const auto stop = std::find_if(verticalStops_.begin(), verticalStops_.end(), [&](Distance s) { return s > top_; });
    if (stop != verticalStops_.end() && *stop < end) {
      top_ = *stop;
    } else {
      newPage();
    }
    endLine();
  }
  void backspace() {
    if (head_ - advance_ >= left_) head_ -= advance_;
  }
  // Default tabs every eight columns of the pitch in force, counted from the
  // left margin; a tab past the right margin is not taken.
  void tab() {
    const Distance from = std::max(Distance{0}, head_ - left_);
    Distance stop = -1;
    if (defaultTabs_) {
      const Distance step = 8 * column();
      stop = (from / step + 1) * step;
    } else {
      const auto next = std::find_if(tabs_.begin(), tabs_.end(), [&](Distance t) { return t > from; });
      if (next != tabs_.end()) stop = *next;
    }
    if (stop < 0 || left_ + stop > right_) return;
    head_ = left_ + stop;
  }
  // The characters of the line not yet printed are dropped.
  void cancelLine() {
    page_.glyphs.resize(lineStart_);
    page_.images.resize(lineImages_);
    head_ = lineStartHead_;
  }
  void doubleWidthLine() {
    style_.doubleWidthLine = true;
    restyle();
  }
  void singleWidthLine() {
    style_.doubleWidthLine = false;
    restyle();
  }
  void condensed(bool on) {
    style_.condensed = on;
    restyle();
  }

  // --- ESC sequences

  void escape() {
    const int c = arg();
    switch (c) {
      case -1: return;
      case '@': return reset();
      case SO: return doubleWidthLine();
      case SI: return condensed(true);
      case 'P': return pitch(Pitch::pica);
      case 'M': return pitch(Pitch::elite);
      case 'g': return pitch(Pitch::fifteen);
      case '!': return masterSelect();
      case 'W': return doubleWidth();
      case 'E': style_.emphasised = true; return;
      case 'F': style_.emphasised = false; return;
      case 'G': style_.doubleStrike = true; return;
      case 'H': style_.doubleStrike = false; return;
      case '4': style_.italic = true; return;
      case '5': style_.italic = false; return;
      case '-': return underline();
      case ' ': return characterSpace();
      case 'R': return nationalSet();
      case 'S': return script();
      case 'T': style_.script = PrintedGlyph::Size::normal; return;
      case 'w': return doubleHeight();
      case 'f': return skipAhead();
      case '#': eighthBit_ = EighthBit::asSent; return;
      case '=': eighthBit_ = EighthBit::cleared; return;
      case '>': eighthBit_ = EighthBit::set; return;
      case '0': lineSpacing_ = EighthInch; return;
      case '1': lineSpacing_ = 7 * Per72; return;
      case '2': lineSpacing_ = SixthInch; return;
      case '3': return spacing(Per216);
      case 'A': return spacing(Per72);
      case '+': return spacing(Per360);
      case 'J': return forward();
      case 'j': return reverse();
      case 'C': return pageLength();
      case 'N': return bottomMargin();
      case 'O': bottomMargin_ = 0; return;
      case 'l': return leftMargin();
      case 'Q': return rightMargin();
      case '$': return absolutePosition();
      case '\\': return relativePosition();
      case 'D': return horizontalTabs();
      case 'B': return verticalTabs();
      case 'b': return channelTabs();
      case '*': return imageOfMode("ESC *", arg());
      case 'K': return imageOfMode("ESC K", imageModes_[0]);
      case 'L': return imageOfMode("ESC L", imageModes_[1]);
      case 'Y': return imageOfMode("ESC Y", imageModes_[2]);
      case 'Z': return imageOfMode("ESC Z", imageModes_[3]);
      case '^': return nineDotImage();
      case '?': return reassignImageMode();
      case '.': return rasterImage();
      case '&': return userCharacters();
      case '(': return extendedCommand();
      // Typeface, quality, proportional, colour,
      // justification, character table and the like: taken, not drawn.
      case EM:
      case '%':
      case '/':
      case 'I':
      case 'U':
      case 'a':
      case 'h':
      case 'i':
      case 'k':
      case 'm':
      case 'p':
      case 'q':
      case 'r':
      case 's':
      case 't':
      case 'x': return skip(1);
      case 'c':
      case 'e': return skip(2);
      case ':':
      case 'X': return skip(3);
      default: return;  // ESC 6, 7, 8, 9, < and the codes the printer does not know
    }
  }

  void pitch(Pitch p) {
    style_.pitch = p;
    restyle();
  }
  void masterSelect() {
    const int n = arg();
    if (n < 0) return;
    style_.pitch = n & 0x01 ? Pitch::elite : Pitch::pica;
    style_.condensed = n & 0x04;
    style_.emphasised = n & 0x08;
    style_.doubleStrike = n & 0x10;
    style_.doubleWidth = n & 0x20;
    style_.italic = n & 0x40;
    style_.underline = n & 0x80;
    restyle();
  }
  void doubleWidth() {
    const int n = arg();
    if (n == 0 || n == '0') style_.doubleWidth = style_.doubleWidthLine = false;
    if (n == 1 || n == '1') style_.doubleWidth = true;
    restyle();
  }
  void underline() {
    const int n = arg();
    if (n == 0 || n == '0') style_.underline = false;
    if (n == 1 || n == '1' || n == 2 || n == '2') style_.underline = true;
  }
  void characterSpace() {
    const int n = arg();
    if (n < 0) return;
    style_.extraSpace = n * Per120;
    restyle();
  }
  void nationalSet() {
    const int n = arg();
    if (n >= 0) table_ = &nationalTable(n);
  }
  void script() {
    const int n = arg();
    if (n == 0 || n == '0') style_.script = PrintedGlyph::Size::superscript;
    if (n == 1 || n == '1') style_.script = PrintedGlyph::Size::subscript;
  }
  void doubleHeight() {
    const int n = arg();
    if (n == 0 || n == '0') style_.doubleHeight = false;
    if (n == 1 || n == '1') style_.doubleHeight = true;
    restyle();
  }
  // ESC f 0 n moves the head on as n blanks do, ESC f 1 n feeds n lines.
  void skipAhead() {
    const int m = arg();
    const int n = arg();
    if (n < 0) return;
    if (m == 0 || m == '0')
      for (int k = 0; k < n && !stopped_; ++k) printCharacter(U' ');
    if (m == 1 || m == '1')
      for (int k = 0; k < n && !stopped_; ++k) lineFeed();
  }
  void spacing(Distance unit) {
    const int n = arg();
    if (n >= 0) lineSpacing_ = n * unit;
  }
  void forward() {
    const int n = arg();
    if (n < 0) return;
    feed(n * Per216);
    flush();
  }
  void reverse() {
    const int n = arg();
    if (n < 0) return;
    top_ = std::max(Distance{0}, top_ - n * Per216);
    flush();
  }
  void pageLength() {
    const int n = arg();
    Distance length = 0;
    if (n == 0) {
      const int inches = arg();
      if (inches >= 1 && inches * Down <= LongestPage) length = inches * Down;
    } else if (n > 0 && n <= 127) {
      length = n * lineSpacing_;
    }
    if (length <= 0 || length > LongestPage) return;
    bottomMargin_ = 0;
    setPageLength(length);
  }
  void bottomMargin() {
    const int n = arg();
    if (n >= 1 && n <= 127 && n * lineSpacing_ < pageLength_) bottomMargin_ = n * lineSpacing_;
  }
  // Margins are set in columns of the pitch in force and stay where they are
  // when the pitch changes.
  void leftMargin() {
    const int n = arg();
    if (n < 0 || n * column() >= right_) return;
    const Distance margin = n * column();
    head_ = head_ <= left_ ? margin : std::max(head_, margin);
    left_ = margin;
  }
  void rightMargin() {
    const int n = arg();
    if (n < 0 || n * column() <= left_ || n * column() > CarriageWidth) return;
    right_ = n * column();
  }
  void absolutePosition() {
    const int n = word();
    if (n >= 0 && left_ + n * Per60 <= right_) head_ = left_ + n * Per60;
  }
  void relativePosition() {
    const int n = word();
    if (n < 0) return;
    const Distance to = head_ + static_cast<int16_t>(static_cast<uint16_t>(n)) * Per120;
    if (to >= left_ && to <= right_) head_ = to;
  }
  void horizontalTabs() {
    const std::vector<int> columns = stops(32);
    defaultTabs_ = false;
    tabs_.clear();
    for (int n : columns) tabs_.push_back(n * column());
  }
  void verticalTabs() {
    const std::vector<int> lines = stops(16);
    verticalStops_.clear();
    for (int n : lines) verticalStops_.push_back(n * lineSpacing_);
    verticalTabs_ = verticalStops_.empty() ? VerticalTabs::cleared : VerticalTabs::set;
  }
  // Channel 0 is the one VT uses; the other channels are taken and not kept.
  void channelTabs() {
    const int channel = arg();
    if (channel == 0) return verticalTabs();
    if (channel > 0) stops(16);
  }

  // --- bit images

  // A bit image of the density given, its columns drawn from the head on,
  // those beyond the right margin lost as on paper; the head moves past it.
  // One the needles here cannot print (`drawn` false) or that the job's end
  // cuts off is passed over by its length and told.
  void bitImage(std::string_view command, Distance columns, ImageMode mode, int needles, bool drawn,
                const std::string& density) {
    const size_t bytes = static_cast<size_t>(columns) * static_cast<size_t>(mode.bytesPerColumn);
    const Distance room = std::max(Distance{0}, right_ - head_) / mode.dotWidth;
    const Distance kept = drawn ? std::min(columns, room) : 0;
    const size_t keptBytes = static_cast<size_t>(kept) * static_cast<size_t>(mode.bytesPerColumn);
    const std::uint64_t dots = static_cast<std::uint64_t>(kept) * static_cast<std::uint64_t>(needles);
    if (kept > 0 && dotsOnPage_ + dots > limits_.dotsPerPage) return (void)stop(JobEnd::tooManyDotsOnPage);
    if (kept > 0 && dotsSent_ + dots > limits_.dots) return (void)stop(JobEnd::tooManyDots);
    image_.columns.clear();
    const size_t read = take(keptBytes, &image_.columns) + take(bytes - keptBytes, nullptr);
    if (read < bytes)
      return undrawn(std::string(command) + ", von der Druckdatei nach " +
                     std::to_string(read / static_cast<size_t>(mode.bytesPerColumn)) + " von " +
                     std::to_string(columns) + " Spalten abgeschnitten");
    if (!drawn && columns > 0) undrawn(std::string(command) + " mit Dichte " + density);
    if (kept > 0 && std::any_of(image_.columns.begin(), image_.columns.end(), [](char b) { return b != 0; })) {
      dotsOnPage_ += dots;
      dotsSent_ += dots;
      image_.x = LeftEdgeInches + inchesAcross(head_);
      image_.top = inchesDown(top_);
      image_.columnWidth = inchesAcross(mode.dotWidth);
      image_.needles = needles;
      page_.images.push_back(image_);
    }
    head_ = std::max(head_, std::min(right_, head_ + columns * mode.dotWidth));
  }
  void undrawn(std::string what) {
    if (end_.undrawnImages++ == 0) end_.firstUndrawn = std::move(what);
  }
  void imageOfMode(std::string_view command, int m) {
    if (m < 0) return undrawn(std::string(command) + ", von der Druckdatei abgeschnitten");
    const int columns = word();
    if (columns < 0) return undrawn(std::string(command) + ", von der Druckdatei abgeschnitten");
    bitImage(command, columns, imageMode(m), 8, drawnMode(m), std::to_string(m));
  }
  // ESC ^ m: nine needles, two bytes a column, at 60 or 120 dots an inch.
  void nineDotImage() {
    const int m = arg();
    const int columns = word();
    if (columns < 0) return undrawn("ESC ^, von der Druckdatei abgeschnitten");
    bitImage("ESC ^", columns, {m == 1 ? 6 : 12, 2}, 9, m == 0 || m == 1, std::to_string(m));
  }
  void reassignImageMode() {
    const int which = arg();
    const int m = arg();
    if (m < 0) return;
    constexpr std::string_view Codes = "KLYZ";
    const size_t i = Codes.find(static_cast<char>(which));
    if (i != std::string_view::npos) imageModes_[i] = m;
  }
  // ESC . c v h m nL nH: m rows of nL + 256 nH dots, plain or run-length
  // coded; h is the dot width in 1/3600 inch.
  void rasterImage() {
    const int coding = arg();
    arg();
    const int dotWidth = arg();
    const int rows = arg();
    const int width = word();
    if (width < 0 || rows < 0 || dotWidth < 0) return;
    const size_t total = static_cast<size_t>(rows) * static_cast<size_t>((width + 7) / 8);
    if (total > 0) undrawn("ESC . (Rastergrafik)");
    if (coding == 0) {
      skip(total);
    } else if (coding == 1) {
      for (size_t done = 0; done < total;) {
        const int n = arg();
        if (n < 0) break;
        if (n < 128) {
          skip(static_cast<size_t>(n) + 1);
          done += static_cast<size_t>(n) + 1;
        } else {
          skip(1);
          done += static_cast<size_t>(257 - n);
        }
      }
    }
    head_ = std::max(head_, std::min(right_, head_ + Distance{width} * dotWidth * Across / 3600));
  }
  // ESC ( c nL nH and its nL + 256 nH bytes.
  void extendedCommand() {
    arg();
    const int length = word();
    if (length > 0) skip(static_cast<size_t>(length));
  }
  // ESC & 0 n m: the 9-needle form, an attribute byte and eleven columns for
  // each character from n to m.
  void userCharacters() {
    arg();
    const int first = arg();
    const int last = arg();
    if (last < 0 || last < first) return;
    skip(static_cast<size_t>(last - first + 1) * 12);
  }

  JobBytes& source_;
  PageSink& sink_;
  const JobLimits limits_;
  std::string_view in_;  // the piece being read
  size_t pos_ = 0;
  bool sourceDone_ = false;
  const Distance paperLength_;

  Style style_;
  const CharacterTable* table_ = nullptr;
  EighthBit eighthBit_ = EighthBit::asSent;
  Distance cell_ = 72;     // width of a character cell, double width included
  Distance advance_ = 72;  // how far the head moves for a character
  Distance lineSpacing_ = SixthInch;
  Distance left_ = 0;
  Distance right_ = CarriageWidth;
  bool defaultTabs_ = true;
  std::vector<Distance> tabs_;  // from the left margin
  VerticalTabs verticalTabs_ = VerticalTabs::none;
  std::vector<Distance> verticalStops_;  // from the top of the page
  std::array<int, 4> imageModes_ = DefaultImageModes;
  Distance pageLength_ = 0;  // for the pages to come
  Distance bottomMargin_ = 0;

  Distance head_ = 0;        // from column 1
  Distance top_ = 0;         // the line's top, from the top of the page
  Distance pageHeight_ = 0;  // of the page under the head
  size_t lineStart_ = 0;
  size_t lineImages_ = 0;  // on the page before the line
  Distance lineStartHead_ = 0;
  PrintedPage page_;  // the page under the head

  struct BlankRun {
    Distance height;
    std::uint64_t count;
  };
  std::vector<BlankRun> blankRuns_;  // not yet handed on: they go before the next printed page
  std::uint64_t blanks_ = 0;         // in those runs
  std::uint64_t blanksBeyond_ = 0;   // past the page limit, only counted
  std::uint64_t handedOn_ = 0;
  std::uint64_t glyphsBefore_ = 0;  // on the pages handed on
  std::uint64_t dotsOnPage_ = 0;    // the needle places of its images
  std::uint64_t dotsSent_ = 0;      // of all images kept
  PrintedImage image_;              // the one being read: its room used again
  bool stopped_ = false;
  JobEnd end_;
};

// The pages kept together, as tests and small jobs want them.
class Collected : public PageSink {
 public:
  bool page(const PrintedPage& page) override {
    document.pages.push_back(page);
    return true;
  }
  PrintedDocument document;
};

}  // namespace

PaperSize paperOfSheetLength(int lines) {
  if (lines < 1) lines = DefaultSheetLines;
  return {std::min(lines / double(LinesPerInch), LongestPageInches)};
}

PrintedDocument interpretPrintJob(std::string_view bytes, const PaperSize& paper) {
  WholeJob job(bytes);
  Collected pages;
  Interpreter(job, paper, pages, {}).run();
  return std::move(pages.document);
}

JobEnd interpretPrintJob(JobBytes& bytes, const PaperSize& paper, PageSink& sink, const JobLimits& limits) {
  return Interpreter(bytes, paper, sink, limits).run();
}
