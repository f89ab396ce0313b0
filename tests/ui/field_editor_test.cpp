#include "ui/field_editor.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/field_view.h"
#include "support/rig.h"
#include "ui/field_types.h"
#include "util/cp437.h"

namespace {

constexpr int Edit = 112, Rest = 10;

const std::string AllKeys = EditKeysBasic + EditKeysF1 + EditKeysF3 + EditKeysF5 + EditKeysF7 + EditKeysF8;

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
  }

  static FieldEdit field(int type, int length, std::string value, int row = 12, int col = 10,
                         std::string keys = EditKeysBasic) {
    FieldEdit f;
    f.row = row;
    f.col = col;
    f.length = length;
    f.type = static_cast<FieldType>(type);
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
    return on.run([&](App& app) { FieldEditor(app.ui, f); });
  }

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

  // Types the keys into a fresh field at (12, 10), ends it with ENTER and
  // checks what it returns, shows and sounds.
  void expectTyping(const TypingCase& c) {
    rig.machine.sounds.clear();
    FieldEdit f = field(c.type, c.length, c.initial);
    std::vector<std::string> keys = c.keys;
    keys.push_back(key::Enter);
    ASSERT_TRUE(edit(f, keys)) << c.what;
    EXPECT_EQ(f.value, cp437(c.value)) << c.what;
    EXPECT_EQ(f.cursor, c.cursor) << c.what;
    EXPECT_EQ(f.contentLength, c.contentLength) << c.what;
    EXPECT_EQ(soundsOf(rig), c.sounds) << c.what;
    EXPECT_EQ(f.exitKey, FieldExit::enter) << c.what;
    EXPECT_EQ(rig.text(12, 10, c.length), shown(c.value, c.length)) << c.what;
    EXPECT_TRUE(rig.spanHasAttr(12, 10, c.length, Rest)) << c.what;
  }

  Rig rig;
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
  for (const TypingCase& c : cases) expectTyping(c);
}

// A number takes a typed comma as its decimal point and holds one point at
// most; the other fields that take a comma keep it.
TEST_F(FieldEditorTest, ACommaIsTheDecimalPointOfANumber) {
  const TypingCase cases[] = {
      {"comma as the point", 1, 8, "", {"12,50"}, "12.50", 6, 5, ""},
      {"negative with a comma", 1, 8, "", {"-0,5"}, "-0.5", 5, 4, ""},
      {"second point refused", 1, 8, "", {"12.5,0"}, "12.50", 6, 5, "beep"},
      {"second comma refused", 1, 8, "", {"1,2,"}, "1.2", 4, 3, "beep"},
      {"comma over the point itself", 1, 8, "1.5", {key::Home, key::Right, ","}, "1.5", 3, 3, ""},
      {"point moved: typed over, then typed anew",
       1,
       8,
       "12.50",
       {key::Home, key::Right, key::Right, "5", ","},
       "125.0",
       5,
       5,
       ""},
      {"comma over a digit beside the point", 1, 8, "1.5", {key::Home, ","}, "1.5", 1, 3, "beep"},
      {"insert mode: comma inserted as the point",
       1,
       8,
       "1250",
       {key::Home, key::Right, key::Right, key::Ins, ","},
       "12.50",
       4,
       5,
       ""},
      // Inserting overwrites nothing, not even the point the cursor stands on.
      {"insert mode: second point refused", 1, 8, "1.25", {key::Home, key::Right, key::Ins, ","}, "1.25", 2, 4, "beep"},
      {"insert mode: full field", 1, 4, "1234", {key::Home, key::Ins, ","}, "1234", 1, 4, "beep"},
      {"full field", 1, 3, "125", {","}, "125", 4, 3, "beep"},
      {"printer codes keep their commas", 5, 20, "", {"27,64,1.5"}, "27,64,1.5", 10, 9, ""},
      {"free text keeps its comma and points", 2, 20, "", {"Ulm, Bern z.B. 3.5"}, "Ulm, Bern z.B. 3.5", 19, 18, ""},
  };
  for (const TypingCase& c : cases) expectTyping(c);
}

TEST_F(FieldEditorTest, ExitKeys) {
  struct Case {
    std::string key;
    FieldExit exitKey;
    std::string value;
    int colour;  // of the field afterwards
  };
  // ESC leaves the field as it is on screen; the others trim and redraw it.
  const Case cases[] = {
      {key::Esc, FieldExit::esc, "AB   ", Edit},
      {key::Enter, FieldExit::enter, "AB", Rest},
      {key::Up, FieldExit::up, "AB", Rest},
      {key::Down, FieldExit::down, "AB", Rest},
  };
  for (const Case& c : cases) {
    FieldEdit f = field(2, 5, "A");
    ASSERT_TRUE(edit(f, {key::Ins, "B", c.key}));
    EXPECT_EQ(f.exitKey, c.exitKey);
    EXPECT_EQ(f.value, c.value);
    EXPECT_EQ(f.contentLength, 2);
    EXPECT_EQ(rig.text(12, 10, 5), "AB   ");
    EXPECT_TRUE(rig.spanHasAttr(12, 10, 5, c.colour)) << static_cast<int>(c.exitKey);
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

// A function key does only what the field's owner hands in, and only when
// the field lists it: the text tables edit their texts at column 17 on rows
// 6-19, where the trip form's keys would turn a text into a date or a tax code.
TEST_F(FieldEditorTest, FunctionKeysDoOnlyWhatTheFieldsOwnerHandsIn) {
  for (int row = 6; row <= 15; ++row)
    for (const std::string& k : {key::F1, key::F3, key::F5, key::F7, key::F8}) {
      FieldEdit f = field(2, 60, "Messe", row, 17, AllKeys);
      rig.app.screen.PrintAt(row, 78, "\xB0", Rest);
      ASSERT_TRUE(edit(f, {k, key::Enter})) << row;
      EXPECT_EQ(f.value, "Messe") << row;
      EXPECT_EQ(rig.text(row, 17, 61), shown("Messe", 61)) << row;
      EXPECT_EQ(rig.text(row, 78, 1), "░") << row;
    }

  // An action receives the listed keys with the field as it stands, and what
  // it changes is what the editor goes on with.
  std::vector<FunctionKey> received;
  FieldEdit f = field(2, 10, "abc", 12, 10, EditKeysBasic + EditKeysF3 + EditKeysF8);
  f.functionKeys = [&](EditingField& e, FunctionKey k) {
    received.push_back(k);
    EXPECT_EQ(e.field.value, k == FunctionKey::f3 ? "abc       " : "xyz       ");
    EXPECT_EQ(e.field.cursor, 4);
    e.field.value = "xyz       ";
    e.show(e.field.col, e.field.value, Edit);
  };
  ASSERT_TRUE(edit(f, {key::F1, key::F3, key::F5, key::F7, key::F8, "!", key::Enter}));
  EXPECT_EQ(received, (std::vector<FunctionKey>{FunctionKey::f3, FunctionKey::f8}));
  EXPECT_EQ(f.value, "xyz!");
  EXPECT_EQ(rig.text(12, 10, 10), "xyz!      ");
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
      EXPECT_EQ(field::typeAccepts(static_cast<FieldType>(type), c), set.find(c) != std::string::npos)
          << "type " << type << ", byte " << byte;
    }
  }
}

// What a field could hold: the test for values read from a file.
TEST(FieldEditorCharacterSets, AValueTheEditorCouldNotHaveLeftIsTold) {
  struct Case {
    FieldType type;
    const char* value;
    bool held;
  };
  const Case cases[] = {
      {FieldType::date, "28.06.91", true},   {FieldType::date, "        ", true},
      {FieldType::date, "3x.06.91", false},  {FieldType::date, "32.06.91", false},
      {FieldType::date, "12.13.91", false},  {FieldType::date, "12-06-91", false},
      {FieldType::date, "00.06.91", false},  {FieldType::time, "07.15", true},
      {FieldType::time, " 9.30", true},      {FieldType::time, "25.00", false},
      {FieldType::time, "12.60", false},     {FieldType::time, "12:00", false},
      {FieldType::number, "49262 ", true},   {FieldType::number, "-12.5", true},
      {FieldType::number, "4x262 ", false},  {FieldType::number, "1,5", false},
      {FieldType::inputTaxCode, "2", true},  {FieldType::inputTaxCode, "3", false},
      {FieldType::text, "Ulm - Bern", true}, {FieldType::text, "Ulm \"Mitte\"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(field::couldHold(c.type, c.value), c.held) << c.value;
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
