#include "ui/field_editor.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/rig.h"
#include "ui/field_types.h"
#include "util/cp437.h"

namespace {

constexpr int Edit = 112, Rest = 10;

const std::string WithF1F3 = EditKeysBasic + EditKeysF1 + EditKeysF3;
const std::string AllKeys = EditKeysBasic + EditKeysF1 + EditKeysF3 + EditKeysF5 + EditKeysF7 + EditKeysF8;

std::string pad(std::string s, size_t length) {
  s.resize(length, ' ');
  return s;
}

// What the screen shows of a field of the length holding the UTF-8 value.
std::string shown(const std::string& value, int length) {
  std::string s = cp437(value);
  s.resize(static_cast<size_t>(length), ' ');
  return utf8FromCp437(s);
}

// "beep" for the bell, "tune" for the warning tone.
std::string soundsOf(const Rig& rig) {
  std::string out;
  for (const auto& s : rig.machine.sounds) out += (out.empty() ? "" : ",") + s.substr(0, 4);
  return out;
}

class FieldEditorTest : public testing::Test {
 protected:
  FieldEditorTest() {
    rig.app.master[16] = "E";  // warning tone on, so rejected dates are heard
    lookups.vatRateFull = "14";
    lookups.vatRateHalf = "7";
    lookups.workingYear = "1989";
    lookups.departureDate = "15.06.89";
    lookups.texts = &texts;
  }

  static FieldEdit field(int type, int length, std::string value, int row = 12, int col = 10,
                         std::string keys = EditKeysBasic) {
    FieldEdit f;
    f.row = row;
    f.col = col;
    f.length = length;
    f.type = type;
    f.editColour = Edit;
    f.restColour = Rest;
    f.editKeys = std::move(keys);
    f.value = cp437(value);
    return f;
  }

  // True when the editor returned by itself, false when the keys ran out.
  bool edit(FieldEdit& f, const std::vector<std::string>& keys) { return edit(f, keys, rig); }
  bool edit(FieldEdit& f, const std::vector<std::string>& keys, Rig& on) {
    for (const auto& k : keys) on.script({k});
    return on.run([&](App& app) { FieldEditor(app.ui, f, lookups); });
  }

  Rig rig;
  std::array<std::string, 43> texts{};
  FieldLookups lookups;
};

struct TypingCase {
  const char* what;
  int type, length;
  const char* initial;
  std::vector<std::string> keys;  // ENTER is pressed after them
  const char* value;              // returned, without trailing blanks
  int cursor;
  int contentLength;
  const char* sounds;
};

TEST_F(FieldEditorTest, TypingAndEditingKeys) {
  const TypingCase cases[] = {
      {"date with automatic points", 3, 8, "", {"311289"}, "31.12.89", 9, 8, ""},
      {"date: first digit above 3", 3, 8, "", {"4"}, "", 1, 0, "tune"},
      {"date: day 32", 3, 8, "", {"32"}, "3", 2, 1, "tune"},
      {"date: day 00", 3, 8, "", {"00"}, "0", 2, 1, "tune"},
      {"date: month digits", 3, 8, "", {"01200"}, "01.0", 5, 4, "tune,tune"},
      {"date: month 13", 3, 8, "", {"0113"}, "01.1", 5, 4, "tune"},
      {"date: letters ignored", 3, 8, "", {"1a.5"}, "15.", 4, 3, ""},
      {"time 24 accepted", 4, 5, "", {"24"}, "24.", 4, 3, ""},
      {"time 25 rejected", 4, 5, "", {"25"}, "2", 2, 1, "beep"},
      {"time 12.6 impossible", 4, 5, "", {"126"}, "12.", 4, 3, "beep"},
      {"time 24.01 rejected", 4, 5, "", {"2401"}, "24.0", 5, 4, "beep"},
      {"time 24.00 latest", 4, 5, "", {"2400"}, "24.00", 6, 5, ""},
      {"time first digit above 2", 4, 5, "", {"3"}, "", 1, 0, "beep"},
      // The second hour digit is judged with the minutes behind it: hh.mm must not pass 24.
      {"time: 2 over 14.30, then 24.30 is too late", 4, 5, "14.30", {key::Home, "24"}, "24.30", 2, 5, "beep"},
      {"time: 24 over 10.30 is too late", 4, 5, "10.30", {key::Home, "24"}, "20.30", 2, 5, "beep"},
      {"time: 24 over 10.00 is the latest", 4, 5, "10.00", {key::Home, "24"}, "24.00", 4, 5, ""},
      {"time: second hour digit in 10.00", 4, 5, "10.00", {key::Home, key::Right, "4"}, "14.00", 4, 5, ""},
      {"HOME, overwrite, END", 2, 10, "ABC", {key::Home, "X", key::End}, "XBC", 4, 3, ""},
      {"full field beeps", 2, 3, "", {"ABCD"}, "ABC", 4, 3, "beep"},
      {"free text keeps umlauts, drops quotes", 2, 20, "", {"a\"b@ßÄöü~"}, "abßÄöü", 7, 6, ""},
      {"yes/no set", 6, 3, "", {"jxN"}, "jN", 3, 2, ""},
      {"number set", 1, 8, "", {"-1a2.5"}, "-12.5", 6, 5, ""},
      {"left from 1 wraps to the last position", 2, 10, "ABC", {key::Home, key::Left, "Z"}, "ABC      Z", 11, 10, ""},
      {"right from the last position wraps to 1", 2, 3, "AB", {key::Right, "X"}, "XB", 2, 2, ""},
      {"right from behind the field wraps to 1", 2, 3, "ABC", {key::Right, "X"}, "XBC", 2, 3, ""},
      {"BACKSPACE takes the date point and its digit",
       3,
       8,
       "12.05.89",
       {key::Home, key::Right, key::Right, key::Right, key::Backspace},
       "105.89",
       2,
       6,
       ""},
      {"BACKSPACE at the second date point",
       3,
       8,
       "12.05.89",
       {key::Left, key::Left, key::Backspace},
       "12.089",
       5,
       6,
       ""},
      {"BACKSPACE takes the time point and its digit",
       4,
       5,
       "12.30",
       {key::Left, key::Left, key::Backspace},
       "130",
       2,
       3,
       ""},
      {"BACKSPACE at the end", 2, 5, "ABC", {key::Backspace}, "AB", 3, 2, ""},
      {"BACKSPACE at 1 does nothing", 2, 5, "ABC", {key::Home, key::Backspace}, "ABC", 1, 3, ""},
      {"DEL alone", 2, 5, "ABC", {key::Del}, "", 1, 0, ""},
      {"DEL clears the field", 2, 5, "ABC", {key::Del, "Q"}, "Q", 2, 1, ""},
      {"DEL ends insert mode", 2, 5, "ABC", {key::Ins, key::Del, "QR", key::Home, "S"}, "SR", 2, 2, ""},
      {"insert mode pushes to the right", 2, 5, "ABC", {key::Home, key::Ins, "XY"}, "XYABC", 3, 5, ""},
      {"insert mode: a full field beeps", 2, 5, "ABC", {key::Home, key::Ins, "XYZ"}, "XYABC", 3, 5, "beep"},
      {"insert mode at the last position", 2, 3, "AB", {key::Ins, "CD"}, "ABC", 3, 2, "beep"},
      {"INS again: overwrite", 2, 5, "ABC", {key::Home, key::Ins, key::Ins, "X"}, "XBC", 2, 3, ""},
      {"INS ignored in a date", 3, 8, "12.05.89", {key::Home, key::Ins, "2"}, "22.05.89", 2, 8, ""},
      {"time insert: digit and point together", 4, 5, "1", {key::Ins, "2"}, "12.", 4, 3, ""},
      {"time insert: the rest moves behind the point",
       4,
       5,
       "13",
       {key::Home, key::Right, key::Ins, "0"},
       "10.3",
       4,
       4,
       ""},
      {"time insert: no room for digit and point",
       4,
       5,
       "0 .5",
       {key::Home, key::Right, key::Ins, "1"},
       "0 .5",
       2,
       4,
       "beep"},
      {"unlisted control keys do nothing", 2, 5, "AB", {"\t", key::F1, key::F7, key::special(60)}, "AB", 3, 2, ""},
  };
  for (const TypingCase& c : cases) {
    rig.machine.sounds.clear();
    FieldEdit f = field(c.type, c.length, c.initial);
    std::vector<std::string> keys = c.keys;
    keys.push_back(key::Enter);
    ASSERT_TRUE(edit(f, keys)) << c.what;
    EXPECT_EQ(f.value, cp437(c.value)) << c.what;
    EXPECT_EQ(f.cursor, c.cursor) << c.what;
    EXPECT_EQ(f.contentLength, c.contentLength) << c.what;
    EXPECT_EQ(soundsOf(rig), c.sounds) << c.what;
    EXPECT_EQ(f.exitKey, 13) << c.what;
    EXPECT_EQ(rig.text(12, 10, c.length), shown(c.value, c.length)) << c.what;
    EXPECT_TRUE(rig.spanHasAttr(12, 10, c.length, Rest)) << c.what;
  }
}

TEST_F(FieldEditorTest, ExitKeys) {
  struct Case {
    std::string key;
    int exitKey;
    std::string value;
    int colour;  // of the field afterwards
  };
  // ESC leaves the field as it is on screen; the others trim and redraw it.
  const Case cases[] = {
      {key::Esc, 27, "AB   ", Edit},
      {key::Enter, 13, "AB", Rest},
      {key::Up, 72, "AB", Rest},
      {key::Down, 80, "AB", Rest},
  };
  for (const Case& c : cases) {
    FieldEdit f = field(2, 5, "A");
    ASSERT_TRUE(edit(f, {key::Ins, "B", c.key}));
    EXPECT_EQ(f.exitKey, c.exitKey);
    EXPECT_EQ(f.value, c.value);
    EXPECT_EQ(f.contentLength, 2);
    EXPECT_EQ(rig.text(12, 10, 5), "AB   ");
    EXPECT_TRUE(rig.spanHasAttr(12, 10, 5, c.colour)) << c.exitKey;
  }
}

TEST_F(FieldEditorTest, CursorShowsPositionAndMode) {
  struct Case {
    std::vector<std::string> keys;  // the editor then waits for the next key
    int col, firstLine;
  };
  const Case cases[] = {
      {{}, 13, 7},
      {{key::Ins}, 13, 4},
      {{key::Ins, key::Ins}, 13, 7},
      {{key::Ins, key::Del}, 10, 4},  // DEL ends insert mode but keeps the shape
      {{key::Home, key::Right}, 11, 7},
  };
  for (const Case& c : cases) {
    FieldEdit f = field(2, 6, "ABC");
    ASSERT_FALSE(edit(f, c.keys));
    const auto& cursor = rig.machine.video.cursor;
    EXPECT_TRUE(cursor.visible);
    EXPECT_EQ(cursor.row, 12);
    EXPECT_EQ(cursor.col, c.col);
    EXPECT_EQ(cursor.firstLine, c.firstLine);
    EXPECT_EQ(cursor.lastLine, 7);
  }
  // Ending a field brings back the underline at its first character.
  FieldEdit f = field(2, 6, "ABC");
  ASSERT_TRUE(edit(f, {key::Ins, key::Enter}));
  EXPECT_EQ(rig.machine.video.cursor.col, 10);
  EXPECT_EQ(rig.machine.video.cursor.firstLine, 7);
}

TEST_F(FieldEditorTest, NothingCarriesOverToTheNextCall) {
  texts[1] = "Kunde A";
  texts[2] = "Messe";
  FieldEdit first = field(2, 60, "", 9, 18, AllKeys);
  FieldEdit second = first;
  ASSERT_TRUE(edit(first, {key::Ins, key::F1, key::F1, key::F5, key::Enter}));
  ASSERT_TRUE(edit(second, {"Besuch", key::Home, "b", key::F1, key::Enter}));
  // Overwrite mode, no append position, browsing from the first text again.
  EXPECT_EQ(second.value, "Kunde A");
  EXPECT_EQ(rig.machine.video.cursor.firstLine, 7);
}

struct DateKeyCase {
  int row;
  const char* value;
  std::string key;
  const char* expected;  // the field afterwards
  const char* weekday;   // at column 23, blank when none is shown
};

TEST_F(FieldEditorTest, DateStepping) {
  const DateKeyCase cases[] = {
      {6, "", key::F1, "16.06.89", "Freitag   "},  // from the departure date 15.06.89
      {6, "0", key::F1, "16.06.89", "Freitag   "},
      {6, "20.06.89", key::F1, "21.06.89", "Mittwoch  "},
      {5, "", key::F1, "", ""},  // only the return date starts from the departure
      {6, "", key::F3, "", ""},
      {5, "31.12.89", key::F1, "31.12.89", ""},  // would leave the working year
      {5, "01.01.89", key::F3, "01.01.89", ""},
      {5, "02.01.89", key::F3, "01.01.89", "Sonntag   "},
      {5, "28.02.88", key::F1, "28.02.88", ""},  // another year
      {5, "30.12.89", key::F1, "31.12.89", "Sonntag   "},
      {5, "28.02.89", key::F1, "01.03.89", "Mittwoch  "},
      {7, "20.06.89", key::F1, "20.06.89", ""},  // no date row of the trip form
  };
  for (const DateKeyCase& c : cases) {
    Rig fresh;  // nothing shown at column 23 yet
    FieldEdit f = field(3, 8, c.value, c.row, 14, WithF1F3);
    ASSERT_FALSE(edit(f, {c.key}, fresh));
    const bool changed = std::string(c.value) != c.expected;
    EXPECT_EQ(f.value, pad(c.expected, 8)) << c.row << " " << c.value;
    EXPECT_EQ(f.cursor, static_cast<int>(std::string(c.value).size()) + 1) << c.value;
    EXPECT_EQ(fresh.text(c.row, 14, 8), pad(c.expected, 8)) << c.value;
    EXPECT_TRUE(fresh.spanHasAttr(c.row, 14, 8, changed ? Rest : Edit)) << c.value;
    EXPECT_EQ(fresh.text(c.row, 23, 10), pad(c.weekday, 10)) << c.value;
    if (changed) {
      EXPECT_TRUE(fresh.spanHasAttr(c.row, 23, 10, Rest)) << c.value;
    }
  }
}

struct TextKeyCase {
  const char* what;
  int row;
  const char* initial;
  std::vector<std::string> keys;  // the editor then waits for the next key
  const char* screen;             // the field on screen, at column 18
  const char* value;              // the value it holds, without trailing blanks
  int cursor;
  int contentLength;
};

void fillTexts(std::array<std::string, 43>& texts) {
  texts[1] = "Kunde A";
  texts[3] = "Messe";
  texts[14] = "Schulung";
  texts[15] = "Hamburg - Kiel";
  texts[28] = "Bremen";
  texts[29] = "Parkhaus";
  texts[31] = "Taxi";
}

TEST_F(FieldEditorTest, TextKeysOfTheTripForm) {
  fillTexts(texts);
  // A full field: typed up to the end behind the first appended text.
  const std::string filler(53, 'x');
  const std::string full = "Kunde A" + filler;
  const TextKeyCase cases[] = {
      {"purpose F1", 9, "abc", {key::F1}, "Kunde A", "Kunde A", 8, 7},
      {"empty texts are skipped", 9, "", {key::F1, key::F1}, "Messe", "Messe", 6, 5},
      {"after 14 comes 1", 9, "", {key::F1, key::F1, key::F1, key::F1}, "Kunde A", "Kunde A", 8, 7},
      {"a first F3 gives text 1", 9, "", {key::F3}, "Kunde A", "Kunde A", 8, 7},
      {"before 1 comes 14", 9, "", {key::F3, key::F3}, "Schulung", "Schulung", 9, 8},
      {"route texts 15-28", 8, "", {key::F1}, "Hamburg - Kiel", "Hamburg - Kiel", 15, 14},
      {"route texts backwards", 8, "", {key::F3, key::F3}, "Bremen", "Bremen", 7, 6},
      {"cost texts 29-42", 13, "", {key::F1, key::F1}, "Taxi", "Taxi", 5, 4},
      {"cost texts backwards", 11, "", {key::F3, key::F3}, "Taxi", "Taxi", 5, 4},
      {"F5 appends, shown only later", 9, "", {key::F1, key::F5}, "Kunde A", "Kunde AKunde A", 8, 7},
      {"F1 after F5 changes the appended part",
       9,
       "",
       {key::F1, key::F5, key::F1},
       "Kunde AMesse",
       "Kunde AMesse",
       13,
       12},
      {"F5 behind typed text", 9, "", {key::F1, key::Del, "Termin", key::F5}, "Termin", "TerminKunde A", 7, 6},
      {"F1 after typed text and F5",
       9,
       "",
       {key::F1, key::Del, "Termin", key::F5, key::F1},
       "TerminMesse",
       "TerminMesse",
       12,
       11},
      {"F5 on a full field keeps the append position",
       9,
       "",
       {key::F1, key::F5, filler, key::F5},
       full.c_str(),
       "Kunde AKunde A",
       8,
       7},
      {"F1 after F5 on a full field changes the part behind it",
       9,
       "",
       {key::F1, key::F5, filler, key::F5, key::F1},
       "Kunde AMesse",
       "Kunde AMesse",
       13,
       12},
      {"DEL forgets the append position", 9, "", {key::F1, key::F5, key::Del, key::F1}, "Messe", "Messe", 6, 5},
      {"F5 before any text appends nothing", 9, "Besuch", {key::F5}, "Besuch", "Besuch", 7, 6},
      {"purpose F7",
       9,
       "abc",
       {key::F7},
       "Fahrt zwischen Wohnung und Arbeit",
       "Fahrt zwischen Wohnung und Arbeit",
       34,
       33},
      {"purpose F8", 9, "abc", {key::F8, "!"}, "Büro-Tätigkeit!", "Büro-Tätigkeit!", 16, 15},
      {"F8 on the route does nothing", 8, "abc", {key::F8}, "abc", "abc", 4, 3},
      {"overnight F3", 10, "abc", {key::F3}, "Übernachtungs-Pauschale", "Übernachtungs-Pauschale", 24, 23},
      {"F7 on a cost line does nothing", 12, "abc", {key::F7, key::F5}, "abc", "abc", 4, 3},
  };
  for (const TextKeyCase& c : cases) {
    FieldEdit f = field(2, 60, c.initial, c.row, 18, AllKeys);
    ASSERT_FALSE(edit(f, c.keys)) << c.what;
    EXPECT_EQ(rig.text(c.row, 18, 60), shown(c.screen, 60)) << c.what;
    EXPECT_TRUE(rig.spanHasAttr(c.row, 18, 60, Edit)) << c.what;
    EXPECT_EQ(f.value, cp437(shown(c.value, 60))) << c.what;
    EXPECT_EQ(f.cursor, c.cursor) << c.what;
    EXPECT_EQ(f.contentLength, c.contentLength) << c.what;
    EXPECT_EQ(rig.machine.video.cursor.col, 18 + c.cursor - 1) << c.what;
  }
}

TEST_F(FieldEditorTest, RouteF7MarksTheOfficialErrand) {
  FieldEdit f = field(2, 60, "Hamburg", 8, 18, AllKeys);
  ASSERT_TRUE(edit(f, {key::F7, key::Enter}));
  const std::string expected = pad("Hamburg", 50) + "DIENSTGANG";
  EXPECT_EQ(f.value, expected);
  EXPECT_EQ(rig.text(8, 18, 60), expected);
}

TEST_F(FieldEditorTest, AppendedTextShowsWhenEditingEnds) {
  fillTexts(texts);
  FieldEdit f = field(2, 60, "", 9, 18, AllKeys);
  ASSERT_TRUE(edit(f, {key::F1, key::F5, key::Enter}));
  EXPECT_EQ(f.value, "Kunde AKunde A");
  EXPECT_EQ(rig.text(9, 18, 14), "Kunde AKunde A");
  EXPECT_TRUE(rig.spanHasAttr(9, 18, 60, Rest));
}

// With nothing to browse the key must not hang and changes nothing.
TEST_F(FieldEditorTest, BrowsingEmptyTablesChangesNothing) {
  const std::array<std::string, 43> blanks = [] {
    std::array<std::string, 43> t{};
    for (auto& s : t) s = "   ";
    return t;
  }();
  const std::array<std::string, 43>* none = nullptr;
  for (const auto* table : {static_cast<const std::array<std::string, 43>*>(&texts), &blanks, none}) {
    lookups.texts = table;
    for (int row : {8, 9, 12})
      for (const std::string& k : {key::F1, key::F3}) {
        FieldEdit f = field(2, 60, "abc", row, 18, AllKeys);
        ASSERT_TRUE(edit(f, {key::Home, k, "X", key::Enter})) << row;
        EXPECT_EQ(f.value, "Xbc") << row;
        EXPECT_EQ(rig.text(row, 18, 4), "Xbc ") << row;
      }
  }
}

TEST_F(FieldEditorTest, FunctionKeysActOnlyOnTheTripFormsFields) {
  // The text tables edit their texts at column 17 on rows 6-19.
  texts[1] = "Kundenbesuch";
  texts[15] = "Köln - Bonn";
  for (int row = 6; row <= 15; ++row)
    for (const std::string& k : {key::F1, key::F3, key::F5, key::F7, key::F8}) {
      FieldEdit f = field(2, 60, "Messe", row, 17, AllKeys);
      rig.app.screen.PrintAt(row, 78, "\xB0", Rest);
      ASSERT_TRUE(edit(f, {k, key::Enter})) << row;
      EXPECT_EQ(f.value, "Messe") << row;
      EXPECT_EQ(rig.text(row, 17, 61), shown("Messe", 61)) << row;
      EXPECT_EQ(rig.text(row, 78, 1), "░") << row;
    }
}

struct CodeCase {
  int row;
  std::vector<std::string> keys;
  const char* code;
  const char* rate;  // at column 73
};

TEST_F(FieldEditorTest, InputTaxCodes) {
  const CodeCase cases[] = {
      {10, {key::F1}, "1", "14.00 %"},
      {10, {key::F1, key::F1}, "2", " 7.00 %"},
      {10, {key::F1, key::F1, key::F1}, "0", " ohne  "},
      {10, {key::F1, key::F1, key::F1, key::F1}, "1", "14.00 %"},
      {11, {key::F1}, "1", "14.00 %"},
      {15, {key::F3}, "2", " 7.00 %"},
      {12, {key::F3, key::F3}, "1", "14.00 %"},
      {13, {key::F3, key::F3, key::F3}, "0", " ohne  "},
      {14, {key::F1, key::F1, key::F3}, "1", "14.00 %"},
  };
  for (const CodeCase& c : cases) {
    FieldEdit f = field(10, 1, "", c.row, 71, AllKeys);
    ASSERT_FALSE(edit(f, c.keys)) << c.row;
    // While editing, the code field is blank and the rate shows beside it.
    EXPECT_EQ(rig.text(c.row, 71, 1), " ") << c.row;
    EXPECT_EQ(rig.attr(c.row, 71), Edit) << c.row;
    EXPECT_EQ(rig.text(c.row, 73, 7), c.rate) << c.row;
    EXPECT_TRUE(rig.spanHasAttr(c.row, 73, 7, Rest)) << c.row;
    EXPECT_EQ(f.value, c.code) << c.row;
  }
  FieldEdit f = field(10, 1, "", 10, 71, AllKeys);
  ASSERT_TRUE(edit(f, {key::F1, key::F1, key::Enter}));
  EXPECT_EQ(f.value, "2");
  EXPECT_EQ(rig.text(10, 71, 1), "2");
  EXPECT_EQ(rig.attr(10, 71), Rest);
}

// Every type lets through exactly the characters of its set, for all 256 bytes.
TEST(FieldEditorCharacterSets, EachTypeAcceptsExactlyItsSet) {
  const std::string numbers = "01234567890.-", digits = "0123456789";
  const std::string graveAccent(1, static_cast<char>(96));
  const std::array<std::string, 14> sets = {
      "",
      numbers,
      " -.!$%&/()=?" + graveAccent + "ß'+*#'_:,;qwertzuiopüasdfghjklöäyxcvbnm<QWERTZUIOPÜASDFGHJKLÖÄ>YXCVBNM" + numbers,
      digits,
      digits,
      "1234567890,.",
      "jJnN",
      "123",
      digits,
      "abcdefghABCDEFGH",
      "012",
      "eEvV",
      "mMdD",
      "EeAa",
  };
  for (int type = 1; type <= 13; ++type) {
    const std::string set = cp437(sets[static_cast<size_t>(type)]);
    for (int byte = 0; byte < 256; ++byte) {
      const char c = static_cast<char>(byte);
      EXPECT_EQ(field::typeAccepts(type, c), set.find(c) != std::string::npos) << "type " << type << ", byte " << byte;
    }
  }
}

// The field shows each change at once, in the editing colour, and nothing
// beside it is touched.
TEST_F(FieldEditorTest, ChangesShowWhileEditing) {
  struct Case {
    const char* what;
    int type, length;
    const char* initial;
    std::vector<std::string> keys;  // the editor then waits for the next key
    const char* screen;
  };
  const Case cases[] = {
      {"BACKSPACE at the end", 2, 5, "ABC", {key::Backspace}, "AB   "},
      {"BACKSPACE in the middle", 2, 5, "ABCDE", {key::Home, key::Right, key::Right, key::Backspace}, "ACDE "},
      {"BACKSPACE takes the date point",
       3,
       8,
       "12.05.89",
       {key::Home, key::Right, key::Right, key::Right, key::Backspace},
       "105.89  "},
      {"insert mode", 2, 5, "ABC", {key::Home, key::Ins, "X"}, "XABC "},
      {"insert mode in a time", 4, 5, "13", {key::Home, key::Right, key::Ins, "0"}, "10.3 "},
      {"DEL blanks the field", 2, 5, "ABC", {key::Del}, "     "},
      {"overwrite", 2, 5, "ABC", {key::Home, "X"}, "XBC  "},
      {"date digit with its point", 3, 8, "", {"31"}, "31.     "},
  };
  for (const Case& c : cases) {
    Rig fresh;
    fresh.app.screen.PrintAt(12, 9, "<", Rest);
    fresh.app.screen.PrintAt(12, 10 + c.length, ">", Rest);
    FieldEdit f = field(c.type, c.length, c.initial);
    ASSERT_FALSE(edit(f, c.keys, fresh)) << c.what;
    EXPECT_EQ(fresh.text(12, 9, c.length + 2), "<" + std::string(c.screen) + ">") << c.what;
    EXPECT_TRUE(fresh.spanHasAttr(12, 10, c.length, Edit)) << c.what;
  }
}

// On a cost line F1/F3 step the input-tax code once column + cursor is above
// 65, and browse the cost texts up to there.
TEST_F(FieldEditorTest, CostLineKeysSplitBetweenTextAndCode) {
  fillTexts(texts);
  struct Case {
    int cursor;  // 18 + cursor: 66 is the code, 65 still the text
    std::string key;
    const char* value;  // without trailing blanks
    int cursorAfter;
    const char* rate;  // at column 73, none for a text
  };
  const Case cases[] = {
      {48, key::F1, "1", 48, "14.00 %"},
      {48, key::F3, "2", 48, " 7.00 %"},
      {47, key::F1, "Parkhaus", 9, nullptr},
      {47, key::F3, "Parkhaus", 9, nullptr},
  };
  for (const Case& c : cases) {
    Rig fresh;
    FieldEdit f = field(2, 60, std::string(static_cast<size_t>(c.cursor - 1), 'x'), 12, 18, AllKeys);
    ASSERT_FALSE(edit(f, {c.key}, fresh)) << c.cursor;
    EXPECT_EQ(f.value, pad(c.value, 60)) << c.cursor;
    EXPECT_EQ(f.cursor, c.cursorAfter) << c.cursor;
    if (c.rate) {
      EXPECT_EQ(fresh.text(12, 71, 1), " ") << c.cursor;
      EXPECT_EQ(fresh.attr(12, 71), Edit) << c.cursor;
      EXPECT_EQ(fresh.text(12, 73, 7), c.rate) << c.cursor;
      EXPECT_TRUE(fresh.spanHasAttr(12, 73, 7, Rest)) << c.cursor;
    } else {
      EXPECT_EQ(fresh.text(12, 18, 60), pad(c.value, 60)) << c.cursor;
      EXPECT_TRUE(fresh.spanHasAttr(12, 18, 60, Edit)) << c.cursor;
    }
  }
}

// The bell of a full field or a wrong time digit is not the warning tone:
// it sounds with the tone switched off, while a wrong date digit is silent.
TEST_F(FieldEditorTest, PlainBellSoundsWithTheWarningToneOff) {
  rig.app.master[16] = "A";
  struct Case {
    const char* what;
    int type, length;
    const char* initial;
    std::vector<std::string> keys;
    const char* sounds;
  };
  const Case cases[] = {
      {"full field", 2, 3, "ABC", {"D"}, "beep"},
      {"insert into a full field", 2, 3, "ABC", {key::Home, key::Ins, "D"}, "beep"},
      {"wrong time digit", 4, 5, "", {"3"}, "beep"},
      {"wrong date digit", 3, 8, "", {"4"}, ""},
  };
  for (const Case& c : cases) {
    rig.machine.sounds.clear();
    FieldEdit f = field(c.type, c.length, c.initial);
    ASSERT_FALSE(edit(f, c.keys)) << c.what;
    EXPECT_EQ(soundsOf(rig), c.sounds) << c.what;
  }
}

}  // namespace
