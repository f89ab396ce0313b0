/*
 * Runs single trip fields through the real field editor with scripted keys and checks the value,
 * cursor, text and colours that result. The fixture's field() binds the function keys of a role to
 * the lookups as they stand, so a test sets up texts and lookups first, then builds the field,
 * then calls edit(). A script without Enter runs dry and leaves the field as it looks in the
 * middle of editing; one ending in Enter shows what remains once the editor has returned.
 */
#include "trips/trip_field_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/field_view.h"
#include "support/rig.h"
#include "util/cp437.h"

namespace {

// Two different attributes, so a colour check can tell a field still being edited from one drawn
// at rest.
constexpr int Edit = 112, Rest = 10;
constexpr TripField Departure = TripField::departureDate, Return = TripField::returnDate, Route = TripField::route,
                    Purpose = TripField::purpose, OvernightText = TripField::overnightText,
                    CostText = TripField::costText;

const std::string WithF1F3 = EditKeysBasic + EditKeysF1 + EditKeysF3;
// The text and code tests use this full set even where a role has no use for a key, so that a key
// without effect is down to the role and not to the editor's key list.
const std::string AllKeys = EditKeysBasic + EditKeysF1 + EditKeysF3 + EditKeysF5 + EditKeysF7 + EditKeysF8;

// The trip form's fields run through the field editor with the keys of their role.
class TripFieldKeysTest : public testing::Test {
 protected:
  TripFieldKeysTest() {
    rig.app.master[16] = "E";
    // Code 1 shows this rate as "14.00 %" and code 2 the half rate as " 7.00 %".
    lookups.rates.full = "14";
    lookups.rates.half = "7";
    // Bounds the date stepping: F1 on 31.12.89 and F3 on 01.01.89 leave the date alone, and so
    // does F1 on a date in 1988.
    lookups.workingYear = "1989";
    lookups.departureDate = "15.06.89";
    // A pointer, so texts a test fills in later are seen without setting the lookups again.
    lookups.texts = &texts;
  }

  // role: what the function keys do, with the lookups as they are now; none
  // for a field of another form.
  FieldEdit field(std::optional<TripField> role, int type, int length, std::string value, int row, int col,
                  std::string keys) {
    FieldEdit f;
    f.row = row;
    f.col = col;
    f.length = length;
    f.type = static_cast<FieldType>(type);
    f.editColour = Edit;
    f.restColour = Rest;
    f.editKeys = std::move(keys);
    // The field holds code page 437, one byte a character, while the literals here may be longer:
    // "Büro-Tätigkeit!" must count as 15 characters for the cursor to end at 16.
    f.value = cp437(value);
    if (role) f.functionKeys = tripFieldKeys(*role, lookups);
    return f;
  }

  // True when the editor returned by itself, false when the keys ran out.
  bool edit(FieldEdit& f, const std::vector<std::string>& keys) { return edit(f, keys, rig); }
  // The script is queued in full before the run starts. Constructing the FieldEditor is the whole
  // edit, so the temporary needs no further call, and f holds the outcome afterwards.
  bool edit(FieldEdit& f, const std::vector<std::string>& keys, Rig& on) {
    for (const auto& k : keys) on.script({k});
    return on.run([&](App& app) { FieldEditor(app.ui, f); });
  }

  // Shared by the edits of one test: what one case draws is still on the screen for the next.
  // Cases that expect blank columns bring a Rig of their own.
  Rig rig;
  TextTables texts;
  TripKeyLookups lookups;
};

TEST_F(TripFieldKeysTest, NothingCarriesOverToTheNextCall) {
  texts[1] = "Kunde A";
  texts[2] = "Messe";
  FieldEdit first = field(TripField::purpose, 2, 60, "", 9, 18, AllKeys);
  // Copied before the first edit, so both fields start with equal keys. An append position left
  // behind by F5 in the first would make F1 in the second keep part of "besuch" instead of
  // replacing it.
  FieldEdit second = first;
  ASSERT_TRUE(edit(first, {key::Ins, key::F1, key::F1, key::F5, key::Enter}));
  ASSERT_TRUE(edit(second, {"Besuch", key::Home, "b", key::F1, key::Enter}));
  // Overwrite mode, no append position, browsing from the first text again.
  EXPECT_EQ(second.value, "Kunde A");
  // The cursor shape shows the mode, so the Ins of the first edit must not leave its shape behind.
  EXPECT_EQ(rig.machine.video.cursor.firstLine, 7);
}

struct DateKeyCase {
  std::optional<TripField> role;
  int row;
  const char* value;
  std::string key;
  const char* expected;  // the field afterwards
  const char* weekday;   // at column 23, blank when none is shown
};

TEST_F(TripFieldKeysTest, DateStepping) {
  const DateKeyCase cases[] = {
      {Return, 6, "", key::F1, "16.06.89", "Freitag   "},  // from the departure date 15.06.89
      {Return, 6, "0", key::F1, "16.06.89", "Freitag   "},
      {Return, 6, "20.06.89", key::F1, "21.06.89", "Mittwoch  "},
      {Departure, 5, "", key::F1, "", ""},  // only the return date starts from the departure
      {Return, 6, "", key::F3, "", ""},
      {Departure, 5, "31.12.89", key::F1, "31.12.89", ""},  // would leave the working year
      {Departure, 5, "01.01.89", key::F3, "01.01.89", ""},
      {Departure, 5, "02.01.89", key::F3, "01.01.89", "Sonntag   "},
      {Departure, 5, "28.02.88", key::F1, "28.02.88", ""},  // another year
      {Departure, 5, "30.12.89", key::F1, "31.12.89", "Sonntag   "},
      {Departure, 5, "28.02.89", key::F1, "01.03.89", "Mittwoch  "},
      {std::nullopt, 7, "20.06.89", key::F1, "20.06.89", ""},  // a date field of another form
  };
  for (const DateKeyCase& c : cases) {
    Rig fresh;  // nothing shown at column 23 yet
    FieldEdit f = field(c.role, 3, 8, c.value, c.row, 14, WithF1F3);
    // One key and no Enter: the checks below see the field while it is still being edited.
    ASSERT_FALSE(edit(f, {c.key}, fresh));
    const bool changed = std::string(c.value) != c.expected;
    EXPECT_EQ(f.value, pad(c.expected, 8)) << c.row << " " << c.value;
    // Stepping does not move the cursor. It stays behind the initial value: at 9 for "20.06.89",
    // and at 1 for an empty return date even though eight characters now stand there.
    EXPECT_EQ(f.cursor, static_cast<int>(std::string(c.value).size()) + 1) << c.value;
    EXPECT_EQ(fresh.text(c.row, 14, 8), pad(c.expected, 8)) << c.value;
    // A successful step redraws the date in the rest colour although editing goes on; a refused
    // one leaves the editing colour untouched.
    EXPECT_TRUE(fresh.spanHasAttr(c.row, 14, 8, changed ? Rest : Edit)) << c.value;
    EXPECT_EQ(fresh.text(c.row, 23, 10), pad(c.weekday, 10)) << c.value;
    if (changed) {
      EXPECT_TRUE(fresh.spanHasAttr(c.row, 23, 10, Rest)) << c.value;
    }
  }
}

// Screen and value are listed apart because F5 changes the value without redrawing it; the two
// agree again after the next F1 or at the end of editing.
struct TextKeyCase {
  const char* what;
  TripField role;
  int row;
  const char* initial;
  std::vector<std::string> keys;  // the editor then waits for the next key
  const char* screen;             // the field on screen, at column 18
  const char* value;              // the value it holds, without trailing blanks
  int cursor;
  // Not the length of the value: after F1 and F5 it is still 7, while the value already has the 14
  // characters of "Kunde AKunde A".
  int contentLength;
};

// Fills both ends of the purpose texts 1-14 and the route texts 15-28, so a range one too wide
// would bring up a neighbour's text. The gaps test the skipping: on a cost line the first F3 gives
// text 29, the second wraps to 42 and runs down over empty entries to 31, "Taxi".
void fillTexts(TextTables& texts) {
  texts[1] = "Kunde A";
  texts[3] = "Messe";
  texts[14] = "Schulung";
  texts[15] = "Hamburg - Kiel";
  texts[28] = "Bremen";
  texts[29] = "Parkhaus";
  texts[31] = "Taxi";
}

TEST_F(TripFieldKeysTest, TextKeysOfTheTripForm) {
  fillTexts(texts);
  // A full field: typed up to the end behind the first appended text.
  const std::string filler(53, 'x');
  // 7 + 53 characters fill the 60 columns, leaving F5 no room behind them; it goes back to
  // position 8 and replaces the filler. The table keeps a pointer into this string, so it must
  // outlive the cases unchanged.
  const std::string full = "Kunde A" + filler;
  const TextKeyCase cases[] = {
      {"purpose F1", Purpose, 9, "abc", {key::F1}, "Kunde A", "Kunde A", 8, 7},
      {"empty texts are skipped", Purpose, 9, "", {key::F1, key::F1}, "Messe", "Messe", 6, 5},
      {"after 14 comes 1", Purpose, 9, "", {key::F1, key::F1, key::F1, key::F1}, "Kunde A", "Kunde A", 8, 7},
      {"a first F3 gives text 1", Purpose, 9, "", {key::F3}, "Kunde A", "Kunde A", 8, 7},
      {"before 1 comes 14", Purpose, 9, "", {key::F3, key::F3}, "Schulung", "Schulung", 9, 8},
      {"route texts 15-28", Route, 8, "", {key::F1}, "Hamburg - Kiel", "Hamburg - Kiel", 15, 14},
      {"route texts backwards", Route, 8, "", {key::F3, key::F3}, "Bremen", "Bremen", 7, 6},
      {"cost texts 29-42", CostText, 13, "", {key::F1, key::F1}, "Taxi", "Taxi", 5, 4},
      {"cost texts backwards", CostText, 11, "", {key::F3, key::F3}, "Taxi", "Taxi", 5, 4},
      {"F5 appends, shown only later", Purpose, 9, "", {key::F1, key::F5}, "Kunde A", "Kunde AKunde A", 8, 7},
      {"F1 after F5 changes the appended part",
       Purpose,
       9,
       "",
       {key::F1, key::F5, key::F1},
       "Kunde AMesse",
       "Kunde AMesse",
       13,
       12},
      {"F5 behind typed text", Purpose, 9, "", {key::F1, key::Del, "Termin", key::F5}, "Termin", "TerminKunde A", 7, 6},
      {"F1 after typed text and F5",
       Purpose,
       9,
       "",
       {key::F1, key::Del, "Termin", key::F5, key::F1},
       "TerminMesse",
       "TerminMesse",
       12,
       11},
      {"F5 on a full field keeps the append position",
       Purpose,
       9,
       "",
       {key::F1, key::F5, filler, key::F5},
       full.c_str(),
       "Kunde AKunde A",
       8,
       7},
      {"F1 after F5 on a full field changes the part behind it",
       Purpose,
       9,
       "",
       {key::F1, key::F5, filler, key::F5, key::F1},
       "Kunde AMesse",
       "Kunde AMesse",
       13,
       12},
      {"DEL forgets the append position",
       Purpose,
       9,
       "",
       {key::F1, key::F5, key::Del, key::F1},
       "Messe",
       "Messe",
       6,
       5},
      {"F5 before any text appends nothing", Purpose, 9, "Besuch", {key::F5}, "Besuch", "Besuch", 7, 6},
      {"purpose F7",
       Purpose,
       9,
       "abc",
       {key::F7},
       "Fahrt zwischen Wohnung und Arbeit",
       "Fahrt zwischen Wohnung und Arbeit",
       34,
       33},
      {"purpose F8", Purpose, 9, "abc", {key::F8, "!"}, "Büro-Tätigkeit!", "Büro-Tätigkeit!", 16, 15},
      {"F8 on the route does nothing", Route, 8, "abc", {key::F8}, "abc", "abc", 4, 3},
      {"overnight F3",
       OvernightText,
       10,
       "abc",
       {key::F3},
       "Übernachtungs-Pauschale",
       "Übernachtungs-Pauschale",
       24,
       23},
      {"F7 on a cost line does nothing", CostText, 12, "abc", {key::F7, key::F5}, "abc", "abc", 4, 3},
  };
  for (const TextKeyCase& c : cases) {
    FieldEdit f = field(c.role, 2, 60, c.initial, c.row, 18, AllKeys);
    ASSERT_FALSE(edit(f, c.keys)) << c.what;
    EXPECT_EQ(rig.text(c.row, 18, 60), shown(c.screen, 60)) << c.what;
    EXPECT_TRUE(rig.spanHasAttr(c.row, 18, 60, Edit)) << c.what;
    // The value is compared in code page 437 and padded to the field's 60 columns, since trailing
    // blanks are still there during editing.
    EXPECT_EQ(f.value, cp437(shown(c.value, 60))) << c.what;
    EXPECT_EQ(f.cursor, c.cursor) << c.what;
    EXPECT_EQ(f.contentLength, c.contentLength) << c.what;
    // The cursor counts from 1 within the field, so cursor 8 in a field at column 18 is screen
    // column 25.
    EXPECT_EQ(rig.machine.video.cursor.col, 18 + c.cursor - 1) << c.what;
  }
}

TEST_F(TripFieldKeysTest, RouteF7MarksTheOfficialErrand) {
  FieldEdit f = field(TripField::route, 2, 60, "Hamburg", 8, 18, AllKeys);
  ASSERT_TRUE(edit(f, {key::F7, key::Enter}));
  // F7 keeps the route and writes its ten letters into the last ten of the 60 columns, hence the
  // padding to 50.
  const std::string expected = pad("Hamburg", 50) + "DIENSTGANG";
  EXPECT_EQ(f.value, expected);
  EXPECT_EQ(rig.text(8, 18, 60), expected);
}

TEST_F(TripFieldKeysTest, AppendedTextShowsWhenEditingEnds) {
  fillTexts(texts);
  FieldEdit f = field(TripField::purpose, 2, 60, "", 9, 18, AllKeys);
  ASSERT_TRUE(edit(f, {key::F1, key::F5, key::Enter}));
  // Enter has dropped the trailing blanks that the value carries while it is being edited.
  EXPECT_EQ(f.value, "Kunde AKunde A");
  EXPECT_EQ(rig.text(9, 18, 14), "Kunde AKunde A");
  EXPECT_TRUE(rig.spanHasAttr(9, 18, 60, Rest));
}

// With nothing to browse the key must not hang and changes nothing.
TEST_F(TripFieldKeysTest, BrowsingEmptyTablesChangesNothing) {
  // Entries of nothing but blanks have to count as empty, or browsing would stop on them and wipe
  // the field.
  const TextTables blanks = [] {
    TextTables t;
    for (auto& s : t.text) s = "   ";
    return t;
  }();
  const TextTables* none = nullptr;
  // The cast gives the three list elements one type, which the braced list needs: &texts alone
  // would be a pointer to non-const.
  for (const TextTables* table : {static_cast<const TextTables*>(&texts), &blanks, none}) {
    lookups.texts = table;
    for (auto [role, row] : {std::pair{Route, 8}, std::pair{Purpose, 9}, std::pair{CostText, 12}})
      for (const std::string& k : {key::F1, key::F3}) {
        FieldEdit f = field(role, 2, 60, "abc", row, 18, AllKeys);
        // Home puts the cursor on the first character, so "Xbc" proves that the browsing key moved
        // neither text nor cursor. On the cost line it also keeps the cursor well below the code
        // columns.
        ASSERT_TRUE(edit(f, {key::Home, k, "X", key::Enter})) << row;
        EXPECT_EQ(f.value, "Xbc") << row;
        EXPECT_EQ(rig.text(row, 18, 4), "Xbc ") << row;
      }
  }
}

struct CodeCase {
  int row;
  std::vector<std::string> keys;
  const char* code;
  const char* rate;  // at column 73
};

// F1 steps from an empty field through 1, 2, 0 and back to 1; F3 goes the other way, starting at
// 2. Code 0 shows " ohne  " in place of a percentage.
TEST_F(TripFieldKeysTest, InputTaxCodes) {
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
    FieldEdit f = field(TripField::inputTaxCode, 10, 1, "", c.row, 71, AllKeys);
    ASSERT_FALSE(edit(f, c.keys)) << c.row;
    // While editing, the code field is blank and the rate shows beside it.
    EXPECT_EQ(rig.text(c.row, 71, 1), " ") << c.row;
    EXPECT_EQ(rig.attr(c.row, 71), Edit) << c.row;
    EXPECT_EQ(rig.text(c.row, 73, 7), c.rate) << c.row;
    EXPECT_TRUE(rig.spanHasAttr(c.row, 73, 7, Rest)) << c.row;
    EXPECT_EQ(f.value, c.code) << c.row;
  }
  FieldEdit f = field(TripField::inputTaxCode, 10, 1, "", 10, 71, AllKeys);
  // Leaving the field brings the code itself back into its column, in the rest colour.
  ASSERT_TRUE(edit(f, {key::F1, key::F1, key::Enter}));
  EXPECT_EQ(f.value, "2");
  EXPECT_EQ(rig.text(10, 71, 1), "2");
  EXPECT_EQ(rig.attr(10, 71), Rest);

  // The wider overnight code field of trip change, at the rate's own column:
  // the keys still write at columns 71 and 73, so nothing runs past the row.
  Rig change;
  FieldEdit wide = field(TripField::inputTaxCode, 13, 5, "14", 10, 73, AllKeys);
  ASSERT_FALSE(edit(wide, {key::F1}, change));
  EXPECT_EQ(change.text(10, 71, 1), " ");
  EXPECT_EQ(change.text(10, 73, 7), "14.00 %");
  // F1 gives code 1 although the field held the rate 14, and the value is padded to the field's
  // five columns.
  EXPECT_EQ(wide.value, "1    ");
}

// On a cost line F1/F3 step the input-tax code once column + cursor is above
// 65, and browse the cost texts up to there.
TEST_F(TripFieldKeysTest, CostLineKeysSplitBetweenTextAndCode) {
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
    // Editing starts behind the content, so cursor - 1 characters put the cursor where the case
    // wants it: 47 of them give 48, and 18 + 48 = 66 is just above the limit.
    FieldEdit f = field(CostText, 2, 60, std::string(static_cast<size_t>(c.cursor - 1), 'x'), 12, 18, AllKeys);
    ASSERT_FALSE(edit(f, {c.key}, fresh)) << c.cursor;
    // The code replaces the whole filler, not just the character at the cursor, which stays at 48.
    // A text moves the cursor behind its own end, to 9 for "Parkhaus".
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

}  // namespace
