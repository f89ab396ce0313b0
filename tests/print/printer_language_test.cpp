/*
 * Feeds short jobs of ESC/P-style printer codes to interpretPrintJob and compares the pages that
 * come out: which characters, where, how wide, in what look and on which sheet. Most tests are
 * tables whose rows hold a name, the bytes of a job and what it should print, and a loop that
 * interprets each row and gives the name with a failure. The helpers at the top turn pages into
 * text or rows and give line positions. The last tests use the form of interpretPrintJob that
 * reads from a JobBytes and hands each page to a PageSink, and check that cutting the bytes
 * changes nothing and that the sink can stop the job.
 */
#include "print/printer_language.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "util/cp437.h"

using namespace std::string_literals;

// The jobs are written with octal escapes: \033 is ESC, and an octal escape
// ends after three digits, so "\0335" is ESC 5.
namespace {

// Positions are sums of fractions such as 1/6 and 7/120 that binary cannot hold exactly, so they
// are compared within this distance in inches. It lies far below the smallest step used here,
// 1/3600 inch.
constexpr double Near = 1e-9;
constexpr double B0 = 7.0 / 72;  // baseline of the first line below the top of the page
// Inches a character. 137 of them take 7.99 of the 8 inches that 80 pica characters fill, and a
// 138th would end at 8.05, which is where the wrapping tests get their 137.
constexpr double Condensed = 7.0 / 120;
const std::string PrintStart = "\033@\033R\002\033\017"s;  // the program's reset and condensed codes

// Baseline of a line counted from 0, at the default spacing of 6 lines an inch: line(0) is B0 and
// line(71) is the last line of a 12 inch page. Rows with another spacing work out their own
// baseline.
double line(int n) { return n / 6.0 + B0; }

PrintedDocument interpret(const std::string& bytes, double lengthInches = 12) {
  return interpretPrintJob(bytes, PaperSize{lengthInches});
}

// Glyphs are joined in the order they were printed, not by position. Blanks that are not
// underlined leave no glyph and so are missing here: A B prints as AB. The code points become
// UTF-8 to match the expected literals.
std::string text(const PrintedPage& page) {
  std::string out;
  for (const PrintedGlyph& g : page.glyphs) appendUtf8(out, g.ch);
  return out;
}

// Looks at the first page only. The words in brackets keep a job that gave no page apart from one
// whose first page is blank, which would give an empty string.
std::string text(const std::string& bytes) {
  const PrintedDocument doc = interpret(bytes);
  return doc.pages.empty() ? "(no page)" : text(doc.pages[0]);
}

std::string repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// 0123456789 repeated up to n characters.
std::string digits(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += static_cast<char>('0' + i % 10);
  return out;
}

// The bytes are a std::string because many jobs hold NUL as a parameter. The literals need the s
// suffix for that, since a plain literal would end at its first NUL.
struct TextCase {
  const char* name;
  std::string bytes;
  const char* printed;  // UTF-8, in the order printed
};

TEST(PrinterLanguage, CharactersPrinted) {
  // Letters put in as parameters or image data show a wrong length at once: read too few bytes and
  // some of them are printed, read too many and the closing B is lost. ESC * in mode 39 with a
  // count of 2 takes 2 x 3 = 6 bytes, abcdef. The plain raster has 2 rows of 16 dots, so 2 x 2 = 4
  // bytes, abcd. ESC & from A to B takes 12 bytes for each of two characters. Jobs that end inside
  // a sequence keep what was printed before it.
  const TextCase cases[] = {
      {"USA set", "@[\\]{|}~"s, "@[\\]{|}~"},
      {"German set", "\033R\002@[\\]{|}~"s, "§ÄÖÜäöüß"},
      {"German then USA", "\033R\002\033R\000@[\\]{|}~"s, "@[\\]{|}~"},
      {"UK set", "\033R\003@[#"s, "@[£"},
      {"French set", "\033R\001#$@[\\]^`{|}~"s, "#$à°ç§^`éùè¨"},
      {"Swedish set", "\033R\005$@^`~"s, "¤ÉÜéü"},
      {"Italian set", "\033R\006[\\]`{|}~"s, "°\\éùàòèì"},
      {"Spanish set", "\033R\007#[\\]{|}"s, "₧¡Ñ¿¨ñ}"},
      {"Japanese set", "\033R\010\\"s, "¥"},
      {"Spanish set II and Latin America differ at one code", "\033R\013@^`\033R\014`"s, "áé`ü"},
      {"Korean set", "\033R\015\\"s, "₩"},
      {"legal set", "\033R\100@[\\]^{|}~"s, "§°'\"¶©®†™"},
      {"a set the printer lacks as USA", "\033R\003\033R\016#@\033R\377#"s, "#@#"},
      {"national set and the eighth bit", "\033R\003\033>\243\033=\243"s, "ú£"},
      {"reset drops the German set", "\033R\002\033@@[\\]"s, "@[\\]"},
      {"German set leaves the upper half", "\033R\002\204\224\201\216\231\232\341"s, "äöüÄÖÜß"},
      {"print start and box lines",
       PrintStart + "\332\304\302\304\277\r\n\263 \263 \263\r\n\303\304\305\304\264\r\n\300\304\301\304\331\r\n"s,
       "┌─┬─┐│││├─┼─┤└─┴─┘"},
      {"both character tables are the PC's", "\033t\000\200\033t\001\200\2330"s, "ÇÇ¢0"},
      {"blank 255 leaves nothing", "A\377B"s, "AB"},
      {"ESC * with its data", "A\033*\000\003\000xyzB"s, "AB"},
      {"ESC * of 24 needles, 3 bytes a column", "A\033*\047\002\000abcdefB"s, "AB"},
      {"ESC K with its data", "A\033K\002\000xyB"s, "AB"},
      {"ESC L, Y, Z with their data", "A\033L\001\000x\033Y\001\000y\033Z\001\000zB"s, "AB"},
      {"ESC ? gives ESC K three bytes a column", "\033?K\047A\033K\001\000xyzB"s, "AB"},
      {"ESC ^ two bytes a column", "A\033^\000\002\000wxyzB"s, "AB"},
      {"ESC D and ESC B up to NUL", "A\033D\010\020\000\033B\002\004\000B"s, "AB"},
      {"ESC D of 32 tabs needs no NUL",
       "A\033D"s + "\001\002\003\004\005\006\007\010\011\012\013\014\015\016\017\020"
                   "\021\022\023\024\025\026\027\030\031\032\033\034\035\036\037\040B"s,
       "AB"},
      {"ESC b channel tabs", "A\033b\003\002\004\000B"s, "AB"},
      {"ESC ( with its length", "A\033(C\002\000xyB"s, "AB"},
      {"ESC & characters 'A' to 'B'", "A\033&\000AB"s + repeated("abcdefghijkl", 2) + "B", "AB"},
      {"ESC . plain raster", "A\033.\000\024\024\002\020\000abcdB"s, "AB"},
      {"ESC . run-length raster", "A\033.\001\024\024\002\030\000\002xyz\375wB"s, "AB"},
      {"one-byte parameters",
       "A\033x\001\033k\002\033p\000\033S\001\033U\001\033r\001\033w\000\033a\000\033q\000\033s\000\033i\000"
       "\033I\000\033m\000\033%\000\033/\000\033h\000\033\031\000\033t\001B"s,
       "AB"},
      {"two and three-byte parameters", "A\033c\001\000\033e\000\010\033f\000\003\033:\000\000\000\033X\000\000\000B"s,
       "AB"},
      {"no-parameter codes", "A\0336\0337\0338\0339\033<\033T\033OB"s, "AB"},
      {"unknown ESC codes", "A\033zB\033~C"s, "ABC"},
      {"control codes that print nothing", "A\000\007\021\023\177\001\037B"s, "AB"},
      {"CAN drops the line not yet printed", "AB\030CD"s, "CD"},
      {"CAN after CR drops nothing", "AB\r\030CD"s, "ABCD"},
      {"ESC = clears the eighth bit", "\033=\301\033#\301"s, "A┴"},
      {"ESC > sets it", "\033>A\033#A"s, "┴A"},
      {"blanks leave no glyph", "A B  C"s, "ABC"},
      {"underlined blanks do", "\033-\001A B\033-\000 C"s, "A BC"},
      {"job ending inside an image", "A\033*\000\011\000xy"s, "A"},
      {"job ending after ESC", "A\033"s, "A"},
      {"job ending inside ESC D", "A\033D\010"s, "A"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(text(c.bytes), c.printed) << c.name;
}

// x, baseline and width are in inches from the left and top edge of the page. The height is the
// line spacing in force, not the size of the letter, so it has the default of 1/6 and is named
// only in rows that change the spacing: ESC 3 with 54 gives 54/216 = 0.25.
struct Place {
  char32_t ch;
  double x;
  double baseline;
  double width;
  double height = 1 / 6.0;
};

struct PlaceCase {
  const char* name;
  std::string bytes;
  std::vector<Place> glyphs;
};

// The head starts 0.25 inch from the paper's edge and each character moves it on by its width. The
// rows set a code between characters and read its effect from where the next one lands, so a code
// that moves the head wrongly shows up in the x or baseline of the glyph behind it.
TEST(PrinterLanguage, GlyphsWhereTheHeadLeftThem) {
  const PlaceCase cases[] = {
      {"pica", "AB"s, {{'A', 0.25, B0, 0.1}, {'B', 0.35, B0, 0.1}}},
      {"SI and DC2", "\017A\022B"s, {{'A', 0.25, B0, Condensed}, {'B', 0.25 + Condensed, B0, 0.1}}},
      {"ESC SI", "\033\017AB"s, {{'A', 0.25, B0, Condensed}, {'B', 0.25 + Condensed, B0, Condensed}}},
      {"elite", "\033MAB"s, {{'A', 0.25, B0, 1 / 12.0}, {'B', 0.25 + 1 / 12.0, B0, 1 / 12.0}}},
      {"15 cpi", "\033gAB"s, {{'A', 0.25, B0, 1 / 15.0}, {'B', 0.25 + 1 / 15.0, B0, 1 / 15.0}}},
      {"elite condensed", "\033M\017AB"s, {{'A', 0.25, B0, 0.05}, {'B', 0.30, B0, 0.05}}},
      {"15 cpi not condensed further", "\033g\017A"s, {{'A', 0.25, B0, 1 / 15.0}}},
      {"ESC P back to pica", "\033M\033PA"s, {{'A', 0.25, B0, 0.1}}},
      {"left margin 10 at pica", "\033l\012A\r\nB"s, {{'A', 1.25, B0, 0.1}, {'B', 1.25, line(1), 0.1}}},
      {"left margin 10 condensed", "\017\033l\012A"s, {{'A', 0.25 + 10 * Condensed, B0, Condensed}}},
      {"margin kept when condensing",
       "\033l\012\017A\022B"s,
       {{'A', 1.25, B0, Condensed}, {'B', 1.25 + Condensed, B0, 0.1}}},
      {"margin back to 0", "\033l\012\033l\000A"s, {{'A', 0.25, B0, 0.1}}},
      {"ESC W", "\033W\001AB\033W\000C"s, {{'A', 0.25, B0, 0.2}, {'B', 0.45, B0, 0.2}, {'C', 0.65, B0, 0.1}}},
      {"ESC W '1' and '0'", "\033W1A\033W0B"s, {{'A', 0.25, B0, 0.2}, {'B', 0.45, B0, 0.1}}},
      {"SO for one line", "\016A\r\nB"s, {{'A', 0.25, B0, 0.2}, {'B', 0.25, line(1), 0.1}}},
      {"SO over CR", "\016A\rB"s, {{'A', 0.25, B0, 0.2}, {'B', 0.25, B0, 0.2}}},
      {"DC4 ends SO", "\016A\024B"s, {{'A', 0.25, B0, 0.2}, {'B', 0.45, B0, 0.1}}},
      {"double width condensed",
       "\017\033W\001AB"s,
       {{'A', 0.25, B0, 2 * Condensed}, {'B', 0.25 + 2 * Condensed, B0, 2 * Condensed}}},
      {"ESC ! elite", "\033!\001A"s, {{'A', 0.25, B0, 1 / 12.0}}},
      {"ESC ! condensed", "\033!\004A"s, {{'A', 0.25, B0, Condensed}}},
      {"ESC ! elite condensed", "\033!\005A"s, {{'A', 0.25, B0, 0.05}}},
      {"ESC ! double width", "\033!\040A"s, {{'A', 0.25, B0, 0.2}}},
      {"ESC ! 0 after ESC g", "\033g\033!\000A"s, {{'A', 0.25, B0, 0.1}}},
      {"HT", "A\tB"s, {{'A', 0.25, B0, 0.1}, {'B', 1.05, B0, 0.1}}},
      {"HT from the left margin", "\033l\002A\tB"s, {{'A', 0.45, B0, 0.1}, {'B', 1.25, B0, 0.1}}},
      {"HT condensed", "\017\tB"s, {{'B', 0.25 + 8 * Condensed, B0, Condensed}}},
      {"HT to an ESC D tab", "\033D\003\000A\tB"s, {{'A', 0.25, B0, 0.1}, {'B', 0.55, B0, 0.1}}},
      {"HT past the last tab", "\033D\003\000\t\tB"s, {{'B', 0.55, B0, 0.1}}},
      {"HT with the tabs cleared", "\033D\000A\tB"s, {{'A', 0.25, B0, 0.1}, {'B', 0.35, B0, 0.1}}},
      {"HT past the right margin", "\033Q\014\t\tB"s, {{'B', 1.05, B0, 0.1}}},
      {"ESC @ gives the default tabs back", "\033D\003\000\033@\tB"s, {{'B', 1.05, B0, 0.1}}},
      {"BS", "AB\b_"s, {{'A', 0.25, B0, 0.1}, {'B', 0.35, B0, 0.1}, {'_', 0.35, B0, 0.1}}},
      {"BS at the left margin", "\033l\001\bA"s, {{'A', 0.35, B0, 0.1}}},
      {"BS in double width", "\033W\001A\b_"s, {{'A', 0.25, B0, 0.2}, {'_', 0.25, B0, 0.2}}},
      {"ESC SP", "\033 \006AB\bC"s, {{'A', 0.25, B0, 0.1}, {'B', 0.40, B0, 0.1}, {'C', 0.40, B0, 0.1}}},
      {"ESC $", "A\033$\074\000B"s, {{'A', 0.25, B0, 0.1}, {'B', 1.25, B0, 0.1}}},
      {"ESC $ from the left margin", "\033l\012\033$\074\000B"s, {{'B', 2.25, B0, 0.1}}},
      {"ESC $ past the right margin", "A\033$\377\001B"s, {{'A', 0.25, B0, 0.1}, {'B', 0.35, B0, 0.1}}},
      {"ESC \\ back",
       "ABC\033\\\364\377D"s,
       {{'A', 0.25, B0, 0.1}, {'B', 0.35, B0, 0.1}, {'C', 0.45, B0, 0.1}, {'D', 0.45, B0, 0.1}}},
      {"ESC * moves the head",
       "A\033*\000\074\000"s + std::string(60, 'x') + "B",
       {{'A', 0.25, B0, 0.1}, {'B', 1.35, B0, 0.1}}},
      {"CAN back to where the line began", "A\033J\044BC\030D"s, {{'A', 0.25, B0, 0.1}, {'D', 0.35, line(1), 0.1}}},
      {"CR", "AB\rC"s, {{'A', 0.25, B0, 0.1}, {'B', 0.35, B0, 0.1}, {'C', 0.25, B0, 0.1}}},
      {"LF alone back to the margin",
       "\033l\012AB\nC"s,
       {{'A', 1.25, B0, 0.1}, {'B', 1.35, B0, 0.1}, {'C', 1.25, line(1), 0.1}}},
      {"ESC 0", "\0330A\r\nB"s, {{'A', 0.25, B0, 0.1, 0.125}, {'B', 0.25, 0.125 + B0, 0.1, 0.125}}},
      {"ESC 1", "\0331A\r\nB"s, {{'A', 0.25, B0, 0.1, 7 / 72.0}, {'B', 0.25, 7 / 72.0 + B0, 0.1, 7 / 72.0}}},
      {"ESC 2 after ESC 0", "\0330\0332\r\nB"s, {{'B', 0.25, line(1), 0.1}}},
      {"ESC 3 54", "\0333\066A\r\nB"s, {{'A', 0.25, B0, 0.1, 0.25}, {'B', 0.25, 0.25 + B0, 0.1, 0.25}}},
      {"ESC 3 0", "\0333\000A\r\nB"s, {{'A', 0.25, B0, 0.1, 0}, {'B', 0.25, B0, 0.1, 0}}},
      {"ESC A 12", "\033A\014\r\nB"s, {{'B', 0.25, line(1), 0.1}}},
      {"ESC + 90", "\033+\132\r\nB"s, {{'B', 0.25, 0.25 + B0, 0.1, 0.25}}},
      {"ESC J down without CR", "A\033J\154B"s, {{'A', 0.25, B0, 0.1}, {'B', 0.35, 0.5 + B0, 0.1}}},
      {"ESC j up", "\r\n\r\nA\033j\044B"s, {{'A', 0.25, line(2), 0.1}, {'B', 0.35, line(1), 0.1}}},
      {"ESC f 0 moves on by blanks", "A\033f\000\005B"s, {{'A', 0.25, B0, 0.1}, {'B', 0.85, B0, 0.1}}},
      {"ESC f 0 in double width", "\033W\001A\033f\000\002B"s, {{'A', 0.25, B0, 0.2}, {'B', 0.85, B0, 0.2}}},
      {"ESC f 0 past the right margin goes on on the next line",
       "\033Q\012"s + digits(8) + "\033f\000\005B"s,
       {{'0', 0.25, B0, 0.1},
        {'1', 0.35, B0, 0.1},
        {'2', 0.45, B0, 0.1},
        {'3', 0.55, B0, 0.1},
        {'4', 0.65, B0, 0.1},
        {'5', 0.75, B0, 0.1},
        {'6', 0.85, B0, 0.1},
        {'7', 0.95, B0, 0.1},
        {'B', 0.55, line(1), 0.1}}},
      {"ESC f 1 feeds lines to the margin",
       "\033l\012AB\033f\001\003C"s,
       {{'A', 1.25, B0, 0.1}, {'B', 1.35, B0, 0.1}, {'C', 1.25, line(3), 0.1}}},
      {"ESC f '1' at 1/8 inch",
       "\0330A\033f1\002B"s,
       {{'A', 0.25, B0, 0.1, 0.125}, {'B', 0.25, 0.25 + B0, 0.1, 0.125}}},
      {"ESC f 1 0 feeds nothing", "A\033f\001\000B"s, {{'A', 0.25, B0, 0.1}, {'B', 0.35, B0, 0.1}}},
      {"ESC f 2 does nothing", "A\033f\002\005B"s, {{'A', 0.25, B0, 0.1}, {'B', 0.35, B0, 0.1}}},
      {"double height prints condensed as pica",
       "\017\033w\001A\033w\000B"s,
       {{'A', 0.25, B0, 0.1}, {'B', 0.35, B0, Condensed}}},
      {"VT without tabs a line", "A\vB"s, {{'A', 0.25, B0, 0.1}, {'B', 0.25, line(1), 0.1}}},
      {"VT to ESC B line 10", "\033B\012\000A\vB"s, {{'A', 0.25, B0, 0.1}, {'B', 0.25, line(10), 0.1}}},
      {"VT with the tabs cleared only CR",
       "\033B\000AB\vC"s,
       {{'A', 0.25, B0, 0.1}, {'B', 0.35, B0, 0.1}, {'C', 0.25, B0, 0.1}}},
  };
  for (const PlaceCase& c : cases) {
    const PrintedDocument doc = interpret(c.bytes);
    ASSERT_EQ(doc.pages.size(), 1u) << c.name;
    const std::vector<PrintedGlyph>& glyphs = doc.pages[0].glyphs;
    // The number of glyphs has to agree before the loop, which uses one index for both lists.
    // ASSERT leaves the whole test here, so the rows after a wrong one are not run, while a failed
    // EXPECT goes on to the next.
    ASSERT_EQ(glyphs.size(), c.glyphs.size()) << c.name;
    for (size_t i = 0; i < glyphs.size(); ++i) {
      const Place& want = c.glyphs[i];
      EXPECT_EQ(glyphs[i].ch, want.ch) << c.name << " glyph " << i;
      EXPECT_NEAR(glyphs[i].x, want.x, Near) << c.name << " glyph " << i;
      EXPECT_NEAR(glyphs[i].baseline, want.baseline, Near) << c.name << " glyph " << i;
      EXPECT_NEAR(glyphs[i].width, want.width, Near) << c.name << " glyph " << i;
      EXPECT_NEAR(glyphs[i].height, want.height, Near) << c.name << " glyph " << i;
    }
  }
}

// One bold flag stands for two settings of the printer, emphasised and double strike. Tests on it
// can therefore tell the two apart only by switching one off while the other stays on.
struct Look {
  char32_t ch;
  bool bold;
  bool italic;
  bool underline;
};

struct LookCase {
  const char* name;
  std::string bytes;
  std::vector<Look> glyphs;
};

TEST(PrinterLanguage, Attributes) {
  // After ESC E and ESC G the text stays bold through ESC F and loses it only with ESC H, because
  // each code ends its own setting. ESC ! sets the whole style anew from its bits: octal 10 and 20
  // both give bold, 100 italic and 200 underline. That is why C, printed after the bold B, is
  // italic only.
  const LookCase cases[] = {
      {"plain", "A"s, {{'A', false, false, false}}},
      {"ESC E and F", "\033EA\033FB"s, {{'A', true, false, false}, {'B', false, false, false}}},
      {"ESC G and H", "\033GA\033HB"s, {{'A', true, false, false}, {'B', false, false, false}}},
      {"emphasised and double strike apart",
       "\033E\033GA\033FB\033HC"s,
       {{'A', true, false, false}, {'B', true, false, false}, {'C', false, false, false}}},
      {"ESC 4 and 5", "\0334A\0335B"s, {{'A', false, true, false}, {'B', false, false, false}}},
      {"ESC - 1 and 0", "\033-\001A\033-\000B"s, {{'A', false, false, true}, {'B', false, false, false}}},
      {"ESC - '1' and '0'", "\033-1A\033-0B"s, {{'A', false, false, true}, {'B', false, false, false}}},
      {"ESC - 2", "\033-\002A"s, {{'A', false, false, true}}},
      {"underlined blank",
       "\033-\001A B"s,
       {{'A', false, false, true}, {' ', false, false, true}, {'B', false, false, true}}},
      {"ESC ! bits",
       "\033!\010A\033!\020B\033!\100C\033!\200D\033!\000E"s,
       {{'A', true, false, false},
        {'B', true, false, false},
        {'C', false, true, false},
        {'D', false, false, true},
        {'E', false, false, false}}},
      {"ESC @ ends them all", "\033E\0334\033-\001A\033@B"s, {{'A', true, true, true}, {'B', false, false, false}}},
      {"ESC f 0 leaves underlined blanks",
       "\033-\001A\033f\000\002B"s,
       {{'A', false, false, true}, {' ', false, false, true}, {' ', false, false, true}, {'B', false, false, true}}},
  };
  for (const LookCase& c : cases) {
    const PrintedDocument doc = interpret(c.bytes);
    ASSERT_EQ(doc.pages.size(), 1u) << c.name;
    const std::vector<PrintedGlyph>& glyphs = doc.pages[0].glyphs;
    ASSERT_EQ(glyphs.size(), c.glyphs.size()) << c.name;
    for (size_t i = 0; i < glyphs.size(); ++i) {
      EXPECT_EQ(glyphs[i].ch, c.glyphs[i].ch) << c.name << " glyph " << i;
      EXPECT_EQ(glyphs[i].bold, c.glyphs[i].bold) << c.name << " glyph " << i;
      EXPECT_EQ(glyphs[i].italic, c.glyphs[i].italic) << c.name << " glyph " << i;
      EXPECT_EQ(glyphs[i].underline, c.glyphs[i].underline) << c.name << " glyph " << i;
    }
  }
}

// Super- and subscripts, and double height from the second line of a page
// on: there it would grow up over the paper's edge.
TEST(PrinterLanguage, CharacterSizes) {
  using Size = PrintedGlyph::Size;
  // Double height has no effect on a page's first line, but the setting stays on and shows from
  // the next line: B is double height after an A that is normal. It also hides a subscript without
  // ending it, so the subscript is back after ESC w 0. The first line is judged by where the paper
  // stands, so a spacing of 0 never leaves it.
  const struct {
    const char* name;
    std::string bytes;
    std::vector<Size> sizes;  // of the characters in the order printed
  } cases[] = {
      {"ESC S 0, ESC T", "A\033S\000B\033TC"s, {Size::normal, Size::superscript, Size::normal}},
      {"ESC S 1", "\033S\001A"s, {Size::subscript}},
      {"ESC S '0' and '1'", "\033S0A\033S1B"s, {Size::superscript, Size::subscript}},
      {"ESC S 2 changes nothing", "\033S\000\033S\002A"s, {Size::superscript}},
      {"ESC w 1 on the second line", "\r\n\033w\001A\033w\000B"s, {Size::doubleHeight, Size::normal}},
      {"ESC w '1' and '0'", "\r\n\033w1A\033w0B"s, {Size::doubleHeight, Size::normal}},
      {"ESC w on the first line leaves it", "\033w\001A\r\nB"s, {Size::normal, Size::doubleHeight}},
      {"the first line at 8 lines per inch", "\0330\033w\001A\r\nB"s, {Size::normal, Size::doubleHeight}},
      {"a line spacing of 0 stays on the first line", "\0333\000\033w\001A\r\nB"s, {Size::normal, Size::normal}},
      {"double height over a script, which stays",
       "\r\n\033S\001\033w\001A\033w\000B"s,
       {Size::doubleHeight, Size::subscript}},
      {"ESC @ ends both", "\r\n\033S\000A\033w\001\033@B"s, {Size::superscript, Size::normal}},
      {"on the next page's first line",
       "\r\n\033w\001A\fB\r\nC"s,
       {Size::doubleHeight, Size::normal, Size::doubleHeight}},
  };
  // The sizes of all pages go into one list, because the last row prints on two pages and checks
  // that the first line of the second is treated like that of the first.
  for (const auto& c : cases) {
    std::vector<Size> sizes;
    for (const PrintedPage& page : interpret(c.bytes).pages)
      for (const PrintedGlyph& g : page.glyphs) sizes.push_back(g.size);
    EXPECT_EQ(sizes, c.sizes) << c.name;
  }
}

// What is expected of one sheet: its length and its printed text. An empty text is a blank page
// that is still delivered, which differs from having no entry.
struct PageSeen {
  double heightInches;
  const char* printed;
};

struct PagesCase {
  const char* name;
  std::string bytes;
  double paperInches;
  std::vector<PageSeen> pages;
};

// Covers where one sheet ends and the next begins, by form feed, by lines fed, by a tab or by a
// changed paper length, and which blank sheets are delivered. A blank page counts when something
// is printed after it, while blank paper at the end of a job leaves no page.
TEST(PrinterLanguage, Pages) {
  // At 6 lines an inch, 72 line feeds move the paper 12 inches, exactly one default sheet. 71 of
  // them still leave the head on the last line of the same page.
  const std::string lines72 = repeated("\r\n", 72);
  // ESC C 66 means 66/6 = 11 inches, and 88 lines at 1/8 inch give the same. It changes the
  // current sheet as long as nothing is printed on it, and the next one otherwise. The longest
  // sheet is 22 inches: 30 from outside is cut to that, while ESC C 0 23 is ignored. With ESC N 6
  // the last inch is skipped, so 66 feeds reach the next page. Eleven times ESC J 255 are
  // 2805/216, about 12.99 inches, and so pass the end.
  const PagesCase cases[] = {
      {"empty job", ""s, 12, {}},
      {"print start only", PrintStart + "\r\n\r\n\r\n"s, 12, {}},
      {"FF", "A\fB"s, 12, {{12, "A"}, {12, "B"}}},
      {"final FF", "A\f"s, 12, {{12, "A"}}},
      {"two final FFs", "A\f\f"s, 12, {{12, "A"}}},
      {"blank first page", "\fA"s, 12, {{12, ""}, {12, "A"}}},
      {"blank page between", "A\f\fB"s, 12, {{12, "A"}, {12, ""}, {12, "B"}}},
      {"71 lines on one page", "A" + repeated("\r\n", 71) + "B", 12, {{12, "AB"}}},
      {"72 lines fill it", "A" + lines72 + "B", 12, {{12, "A"}, {12, "B"}}},
      {"a full sheet padded, as the lists do", "A" + lines72 + "B" + lines72, 12, {{12, "A"}, {12, "B"}}},
      {"66-line paper", "A" + repeated("\r\n", 66) + "B", 11, {{11, "A"}, {11, "B"}}},
      {"long paper cut to 22 inches", "A"s, 30, {{22, "A"}}},
      {"ESC C 66 before printing", "\033C\102A"s, 12, {{11, "A"}}},
      {"ESC C 66 after printing", "A\033C\102\fB\fC"s, 12, {{12, "A"}, {11, "B"}, {11, "C"}}},
      {"ESC C 66 after lines without print", "\r\n\r\n\033C\102A"s, 12, {{11, "A"}}},
      {"ESC C 0 11", "\033C\000\013A"s, 12, {{11, "A"}}},
      {"ESC C 88 at 1/8 inch", "\0330\033C\130A"s, 12, {{11, "A"}}},
      {"ESC C 0 0 ignored", "\033C\000\000A"s, 12, {{12, "A"}}},
      {"ESC C 0 23 ignored", "\033C\000\027A"s, 12, {{12, "A"}}},
      {"ESC @ gives the paper length back", "\033C\102A\f\033@B"s, 12, {{11, "A"}, {12, "B"}}},
      {"ESC N 6 skips the last inch", "\033N\006A" + repeated("\r\n", 66) + "B", 12, {{12, "A"}, {12, "B"}}},
      {"ESC O ends the skip", "\033N\006\033OA" + repeated("\r\n", 66) + "B", 12, {{12, "AB"}}},
      {"ESC C ends the skip", "\033N\006\033C\110A" + repeated("\r\n", 66) + "B", 12, {{12, "AB"}}},
      {"VT past the last tab", "\033B\012\000"s + repeated("\r\n", 11) + "A\vB", 12, {{12, "A"}, {12, "B"}}},
      {"ESC J past the end",
       "A\033J\377\033J\377\033J\377\033J\377\033J\377\033J\377\033J\377\033J\377\033J\377\033J\377\033J\377B"s,
       12,
       {{12, "A"}, {12, "B"}}},
  };
  for (const PagesCase& c : cases) {
    const PrintedDocument doc = interpret(c.bytes, c.paperInches);
    ASSERT_EQ(doc.pages.size(), c.pages.size()) << c.name;
    for (size_t i = 0; i < doc.pages.size(); ++i) {
      EXPECT_NEAR(doc.pages[i].heightInches, c.pages[i].heightInches, Near) << c.name << " page " << i;
      EXPECT_NEAR(doc.pages[i].widthInches, 8.5, Near) << c.name << " page " << i;
      EXPECT_EQ(text(doc.pages[i]), c.pages[i].printed) << c.name << " page " << i;
    }
  }
}

// The page is counted from 0 and has to be the last one of the job, since the test wants exactly
// page + 1 pages. x and baseline are those of the last glyph on it.
struct LastCase {
  const char* name;
  std::string bytes;
  size_t page;
  double x;
  double baseline;
};

// Where the last character of the job lands after the paper moved on.
TEST(PrinterLanguage, LastCharacterAfterFeeds) {
  const LastCase cases[] = {
      {"71 lines down", "A" + repeated("\r\n", 71) + "B", 0, 0.25, line(71)},
      {"72 lines: top of page 2", "A" + repeated("\r\n", 72) + "B", 1, 0.25, B0},
      {"LF alone past the end", "A" + repeated("\n", 73) + "B", 1, 0.25, line(1)},
      {"FF to the top", "A\r\n\r\n\fB", 1, 0.25, B0},
      {"FF to the left margin", "\033l\005ABC\fD", 1, 0.75, B0},
      {"continuous paper carries the rest", "\0333\310A" + repeated("\r\n", 13) + "B", 1, 0.25,
       13 * 200 / 216.0 - 12 + B0},
      {"bottom margin: next top", "\033N\006A" + repeated("\r\n", 66) + "B", 1, 0.25, B0},
      {"wrap past the page end", "A" + repeated("\r\n", 71) + digits(81), 1, 0.25, B0},
      {"ESC f 1 past the end", "A" + repeated("\r\n", 70) + "\033f\001\003B", 1, 0.25, line(1)},
  };
  for (const LastCase& c : cases) {
    const PrintedDocument doc = interpret(c.bytes);
    ASSERT_EQ(doc.pages.size(), c.page + 1) << c.name;
    ASSERT_FALSE(doc.pages[c.page].glyphs.empty()) << c.name;
    const PrintedGlyph& g = doc.pages[c.page].glyphs.back();
    EXPECT_NEAR(g.x, c.x, Near) << c.name;
    EXPECT_NEAR(g.baseline, c.baseline, Near) << c.name;
  }
}

struct Row {
  double x;  // of its first character
  double baseline;
  std::string printed;
};

// The page's glyphs as rows: a new row where the baseline changes.
std::vector<Row> rows(const PrintedPage& page) {
  std::vector<Row> out;
  for (const PrintedGlyph& g : page.glyphs) {
    // Only the row before is looked at, so this relies on the glyphs coming in the order printed:
    // going back up to an earlier baseline would begin a new row. The comparison allows for
    // rounding, and x is taken from the glyph that opens the row.
    if (out.empty() || std::abs(out.back().baseline - g.baseline) > Near) out.push_back({g.x, g.baseline, ""});
    appendUtf8(out.back().printed, g.ch);
  }
  return out;
}

struct RowsCase {
  const char* name;
  std::string bytes;
  std::vector<Row> rows;
};

TEST(PrinterLanguage, LinesWrapAtTheRightMargin) {
  // The digits run on over the breaks, so a character lost or printed twice at a wrap shifts the
  // rest of the row and is seen.
  const std::string d = digits(170);
  // Margins of 10 and 50 leave 40 columns, so 50 digits make rows of 40 and 10. Condensed, 137
  // characters fit and the one after them is digit number 138, a 7. With the left margin at 10
  // condensed columns 127 are left, so the rule of 124 fits. ESC Q 81 lies past the 80 columns of
  // the carriage and is ignored, which leaves the break after 80.
  const RowsCase cases[] = {
      {"80 columns fit", digits(80), {{0.25, B0, digits(80)}}},
      {"170 at 10 cpi",
       d,
       {{0.25, B0, d.substr(0, 80)}, {0.25, line(1), d.substr(80, 80)}, {0.25, line(2), d.substr(160)}}},
      {"137 condensed fit", "\017" + digits(137), {{0.25, B0, digits(137)}}},
      {"138 condensed", "\017" + digits(138), {{0.25, B0, digits(137)}, {0.25, line(1), "7"}}},
      {"margins 10 and 50",
       "\033l\012\033Q\062" + digits(50),
       {{1.25, B0, digits(40)}, {1.25, line(1), d.substr(40, 10)}}},
      {"ESC Q 0 ignored", "\033Q\000"s + digits(81), {{0.25, B0, digits(80)}, {0.25, line(1), "0"}}},
      {"ESC Q past the carriage ignored", "\033Q\121" + digits(81), {{0.25, B0, digits(80)}, {0.25, line(1), "0"}}},
      {"wrap ends SO", "\016" + digits(41), {{0.25, B0, digits(40)}, {0.25, line(1), "0"}}},
      {"the lists' rule line with the margin",
       PrintStart + "\033l\012" + std::string(124, '-') + "\r\n\263",
       {{0.25 + 10 * Condensed, B0, std::string(124, '-')}, {0.25 + 10 * Condensed, line(1), "│"}}},
      {"past the 137 columns with the margin",
       PrintStart + "\033l\012" + digits(128),
       {{0.25 + 10 * Condensed, B0, digits(127)}, {0.25 + 10 * Condensed, line(1), "7"}}},
  };
  // A wrapped line has to begin at the left margin in force, not at the paper's edge, so x is
  // checked for each row as well as its text.
  for (const RowsCase& c : cases) {
    const PrintedDocument doc = interpret(c.bytes);
    ASSERT_EQ(doc.pages.size(), 1u) << c.name;
    const std::vector<Row> got = rows(doc.pages[0]);
    ASSERT_EQ(got.size(), c.rows.size()) << c.name;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, c.rows[i].x, Near) << c.name << " row " << i;
      EXPECT_NEAR(got[i].baseline, c.rows[i].baseline, Near) << c.name << " row " << i;
      EXPECT_EQ(got[i].printed, c.rows[i].printed) << c.name << " row " << i;
    }
  }
  // The second line of double width goes on in single width.
  const PrintedDocument so = interpret("\016" + digits(41));
  EXPECT_NEAR(so.pages[0].glyphs.back().width, 0.1, Near);
}

TEST(PrinterLanguage, PaperOfTheSheetLength) {
  // The length is lines / 6 inches. Zero and negative counts fall back to 12 inches, and counts
  // above 132 stop at 22.
  const struct {
    int lines;
    double inches;
  } cases[] = {{72, 12}, {66, 11}, {12, 2}, {1, 1 / 6.0}, {0, 12}, {-3, 12}, {132, 22}, {200, 22}};
  for (const auto& c : cases) EXPECT_NEAR(paperOfSheetLength(c.lines).lengthInches, c.inches, Near) << c.lines;
  // These sizes go to the interpreter directly, past paperOfSheetLength, so it has to replace them
  // by 12 inches itself. NaN needs its own row because every ordered comparison with it is false,
  // and a plain test for less than or equal to zero would let it through.
  const PaperSize broken[] = {{0}, {-1}, {std::nan("")}};
  for (const PaperSize& p : broken) EXPECT_NEAR(interpretPrintJob("A", p).pages.at(0).heightInches, 12, Near);
}

// Parameters at their largest: no sum or product of them may leave the
// numbers the head is counted in (the sanitizer build checks that), and the
// head stays on the carriage. A move past the right margin is not made; an
// image wider than the carriage leaves the head at the margin, so the next
// character begins the next line. Each job ends with 'B', found where given.
struct ExtremeCase {
  const char* name;
  std::string bytes;
  size_t page;
  double x;
  double baseline;
};

TEST(PrinterLanguage, ExtremeParametersKeepTheHeadOnTheCarriage) {
  const std::string widest = "\377\377"s;  // 65535
  // The data has to be as long as the command claims, or B would be taken for image data. A raster
  // row of 65535 dots needs 8192 bytes, and 255 rows in runs of 128 equal bytes take 255 x 8192 /
  // 128 = 16320 pairs. Four lines of 255/72 inch move the paper 14.17 inches, which leaves B 2.17
  // inches down the second page. In double width ESC SP 255 makes each character 2 x (0.1 + 2.125)
  // = 4.45 inches wide, so two fill the line and B wraps.
  const ExtremeCase cases[] = {
      {"ESC . 65535 dots of 255/3600 inch", "A\033.\000\001\377\001"s + widest + std::string(8192, 'x') + "B", 0,
       0.25, line(1)},
      {"ESC . 255 rows of 65535 dots, run-length coded",
       "A\033.\001\377\377\377"s + widest + repeated("\201x", 255 * 8192 / 128) + "B", 0, 0.25, line(1)},
      {"ESC . dots of no width", "A\033.\000\001\000\001"s + widest + std::string(8192, 'x') + "B", 0, 0.35, B0},
      {"ESC K 65535 columns", "A\033K"s + widest + std::string(65535, 'x') + "B", 0, 0.25, line(1)},
      {"ESC * 72, 65535 columns of six bytes", "A\033*\110"s + widest + std::string(6 * 65535, 'x') + "B", 0, 0.25,
       line(1)},
      {"ESC * of an unknown mode 255", "A\033*\377"s + widest + std::string(6 * 65535, 'x') + "B", 0, 0.25, line(1)},
      {"ESC ? makes ESC Z mode 255", "A\033?Z\377\033Z"s + widest + std::string(6 * 65535, 'x') + "B", 0, 0.25,
       line(1)},
      {"ESC ^ 65535 columns", "A\033^\000"s + widest + std::string(2 * 65535, 'x') + "B", 0, 0.25, line(1)},
      {"ESC $ 65535", "A\033$"s + widest + "B", 0, 0.35, B0},
      {"ESC $ 65535 condensed double width", "\017\033W\001A\033$"s + widest + "B", 0, 0.25 + 2 * Condensed, B0},
      {"ESC \\ forward 32767", "A\033\\\377\177B"s, 0, 0.35, B0},
      {"ESC \\ back 32768", "A\033\\\000\200B"s, 0, 0.35, B0},
      {"ESC \\ back 1 at column 1", "\033\\\377\377B"s, 0, 0.25, B0},
      {"ESC l 255", "\033l\377B"s, 0, 0.25, B0},
      {"ESC l 255 double width", "\033W\001\033l\377B"s, 0, 0.25, B0},
      {"ESC Q 255", "\033Q\377"s + digits(80) + "B", 0, 0.25, line(1)},
      {"ESC l 79 and ESC Q 80 with double width", "\033l\117\033Q\120\033W\001AB"s, 0, 0.25 + 79 * 0.1, line(1)},
      {"ESC SP 255 in double width", "\033W\001\033 \377A\033W\000B"s, 0, 0.25 + 2 * (0.1 + 255 / 120.0), B0},
      {"ESC SP 255 wraps", "\033W\001\033 \377AAB"s, 0, 0.25, line(1)},
      {"ESC SP 255, BS", "\033 \377AAA\b\bB"s, 0, 0.25 + 0.1 + 255 / 120.0, B0},
      {"ESC D 255 past the margin", "\033D\377\000A\tB"s, 0, 0.35, B0},
      {"ESC D 255 condensed double width", "\017\033W\001\033D\200\377\000\t\tB"s, 0, 0.25 + 128 * Condensed,
       B0},
      {"ESC A 255, four lines", "\033A\377\n\n\n\nB"s, 1, 0.25, 4 * 255 / 72.0 - 12 + B0},
      {"ESC 3 255 and ESC J 255", "\0333\377\033J\377\nB"s, 0, 0.25, 2 * 255 / 216.0 + B0},
      {"ESC + 255 and ESC j 255", "\033+\377\n\033j\377\033j\377B"s, 0, 0.25, B0},
      {"ESC C 127 at 255/72 inch", "\033A\377\033C\177\n\n\n\nB"s, 1, 0.25, 4 * 255 / 72.0 - 12 + B0},
      {"ESC C 0 255 inches", "\033C\000\377\r\n"s + repeated("\r\n", 71) + "B", 1, 0.25, B0},
      {"ESC N 127 at 255/72 inch", "\033A\377\033N\177\n\n\n\nB"s, 1, 0.25, 4 * 255 / 72.0 - 12 + B0},
      {"ESC B 255 at 255/72 inch", "\033A\377\033B\377\000A\vB"s, 1, 0.25, B0},
      {"ESC ( of 65535 bytes", "\033(x"s + widest + std::string(65535, 'x') + "B", 0, 0.25, B0},
      {"ESC & 0 to 255", "\033&\000\000\377"s + std::string(256 * 12, 'x') + "B", 0, 0.25, B0},
  };
  for (const ExtremeCase& c : cases) {
    const PrintedDocument doc = interpret(c.bytes);
    ASSERT_EQ(doc.pages.size(), c.page + 1) << c.name;
    ASSERT_FALSE(doc.pages[c.page].glyphs.empty()) << c.name;
    const PrintedGlyph& b = doc.pages[c.page].glyphs.back();
    // Makes sure that the position checked next belongs to the B that ends the job and not to a
    // stray byte of the data printed in its place.
    EXPECT_EQ(b.ch, U'B') << c.name;
    EXPECT_NEAR(b.x, c.x, Near) << c.name;
    EXPECT_NEAR(b.baseline, c.baseline, Near) << c.name;
  }
}

// A hundred pages of the lists' layout: 70 lines of 130 condensed characters
// and two empty lines each, as the program pads them.
TEST(PrinterLanguage, HundredPageJob) {
  // 130 characters, two verticals around 128 horizontals, which stay within the 137 condensed
  // columns. A longer row would wrap, and the count of lines on each page would no longer come to
  // 72.
  const std::string row = "\263" + std::string(128, '\304') + "\263\r\n";
  std::string job = PrintStart;
  // 70 rows and 2 empty lines are the 72 lines of a sheet, so the pages break by line feeds alone,
  // without a form feed. An error in the line spacing would add up over the hundred pages.
  for (int page = 0; page < 100; ++page) job += repeated(row, 70) + "\r\n\r\n";
  const PrintedDocument doc = interpret(job);
  // The feeds after the last row reach the top of a 101st sheet, but nothing is printed on it and
  // it must not appear.
  ASSERT_EQ(doc.pages.size(), 100u);
  for (const PrintedPage& page : doc.pages) {
    ASSERT_EQ(page.glyphs.size(), 70u * 130u);
    EXPECT_NEAR(page.glyphs.back().baseline, line(69), Near);
    EXPECT_NEAR(page.glyphs.back().x, 0.25 + 129 * Condensed, Near);
  }
}

}  // namespace

namespace {

// The job handed over a byte at a time: every sequence and its parameters
// and data are cut at every place.
class ByteByByte : public JobBytes {
 public:
  // Only a view is kept, so the string has to outlive this object. The tests pass a named string
  // and not a temporary.
  explicit ByteByByte(std::string_view bytes) : bytes_(bytes) {}
  std::string_view next() override {
    // An empty piece tells the reader that the job is over. Each piece before that holds exactly
    // one byte, so the end cannot be reported too early.
    if (at_ >= bytes_.size()) return {};
    return bytes_.substr(at_++, 1);
  }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

class Kept : public PageSink {
 public:
  // Without an argument the sink takes pages without a practical limit. A smaller number lets a
  // test find out what happens when the sink says no.
  explicit Kept(size_t wanted = SIZE_MAX) : wanted_(wanted) {}
  bool page(const PrintedPage& page) override {
    // The refusal comes with the page after the last one wanted, and that page is not stored. With
    // 2 wanted, the third call returns false and two pages are kept.
    if (pages.size() == wanted_) return false;
    pages.push_back(page);
    return true;
  }
  std::vector<PrintedPage> pages;

 private:
  size_t wanted_;
};

// Compares with == and without a tolerance: both sides come from the same calculations on the same
// bytes, so even the last bit has to agree. A failed ASSERT leaves this function only, and the
// test that called it goes on.
void expectSamePages(const std::vector<PrintedPage>& got, const std::vector<PrintedPage>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t p = 0; p < got.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    EXPECT_EQ(got[p].heightInches, want[p].heightInches);
    // Checked before the glyphs are gone through, since the loop indexes both pages with the same
    // number. The same holds for the images below.
    ASSERT_EQ(got[p].glyphs.size(), want[p].glyphs.size());
    for (size_t n = 0; n < got[p].glyphs.size(); ++n) {
      const PrintedGlyph &a = got[p].glyphs[n], &b = want[p].glyphs[n];
      EXPECT_TRUE(a.ch == b.ch && a.x == b.x && a.baseline == b.baseline && a.width == b.width &&
                  a.height == b.height && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline)
          << "glyph " << n;
    }
    ASSERT_EQ(got[p].images.size(), want[p].images.size());
    for (size_t n = 0; n < got[p].images.size(); ++n) {
      const PrintedImage &a = got[p].images[n], &b = want[p].images[n];
      EXPECT_TRUE(a.x == b.x && a.top == b.top && a.columnWidth == b.columnWidth && a.needles == b.needles &&
                  a.columns == b.columns)
          << "image " << n;
    }
  }
}

}  // namespace

// A job read in pieces prints as the whole of it does, however its
// sequences are cut: each with its parameters, tab stops, image data and
// run-length codes.
TEST(PrinterLanguage, AJobInPiecesPrintsAsTheWholeJob) {
  // Puts one sequence of each awkward kind into a single job: stops ended by NUL, image data given
  // by a count, run-length data, and characters loaded by a range. Between them stand letters that
  // would move or vanish if a cut lost a byte. CAN takes back the word before J, and the paper
  // length set by ESC C comes into force during the job.
  const std::string job = PrintStart + "Kopf\r\n" +
                          "\033D\005\012\024\000"s + "\tA\tB\r\n" +          // tabs at 5, 10, 20
                          "\033B\003\006\000"s + "\013C\013D\r\n" +         // vertical stops
                          "\033*\001\004\000"s + "\377\000\377\000" + "E" +  // an image of four columns
                          "\033.\001\000\024\002\020\000"s + "\375\252\001\377\000" + "F\r\n" +  // run-length raster
                          "\033(U\001\000\012"s + "\033&\000AA"s + std::string(12, '\x55') + "G" +
                          "\033C\000\006"s + "\033E\0334\033-\001H I\033-\000\0335\033F\r\n"s + "weg\030J\r\n" +
                          "\033J\377\033J\377"s + "\014\014" + "\033\044\050\000K\033\\\370\377L\r\n"s + "\014Ende";
  Kept whole, pieces;
  WholeJob all(job);
  ByteByByte bytes(job);
  EXPECT_EQ(interpretPrintJob(all, PaperSize{12}, whole).reason, JobEnd::whole);
  EXPECT_EQ(interpretPrintJob(bytes, PaperSize{12}, pieces).reason, JobEnd::whole);
  // Guards the comparison itself: two empty results would also be equal. At least four pages mean
  // that the page breaks were reached, and the image on the first page that its columns were kept.
  ASSERT_GE(whole.pages.size(), 4u);
  ASSERT_EQ(whole.pages[0].images.size(), 1u);
  expectSamePages(pieces.pages, whole.pages);
  // The form that returns a whole document has to give the same pages as the one that hands them
  // to a sink.
  expectSamePages(whole.pages, interpret(job).pages);
}

// A sink that takes no more pages ends the job: nothing of it is read on.
TEST(PrinterLanguage, TheJobEndsWhereTheSinkTakesNoMorePages) {
  // Each form feed is three octal digits, so the digit behind it is printed. The pages would be 1,
  // a blank one, 2, 3 and 4.
  const std::string job = "1\014\0142\0143\0144";
  WholeJob all(job);
  Kept two(2);
  const JobEnd end = interpretPrintJob(all, PaperSize{12}, two);
  // The blank page counts as one of the two taken. The sink refuses the page with the 2, so it is
  // not in end.pages, which holds only pages taken.
  EXPECT_EQ(end.reason, JobEnd::refused);
  EXPECT_EQ(end.pages, 2u);
  ASSERT_EQ(two.pages.size(), 2u);
  EXPECT_EQ(text(two.pages[0]), "1");
  EXPECT_TRUE(two.pages[1].glyphs.empty());  // the blank page between
}
