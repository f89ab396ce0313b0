#include "ui/form.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "support/rig.h"
#include "util/cp437.h"

namespace {

constexpr FormField Fields[] = {
    {5, 10, 6, FieldType::text},
    {6, 10, 6, FieldType::text},
    {7, 10, 6, FieldType::digits, {FunctionKey::f1}},
};

// A form of three fields; the check records the fields in the order they were left.
struct FormRig {
  Rig rig;
  std::array<std::string, 3> values{"a", "b", "1"};
  std::vector<int> left;
  Form form;
  int current = 0;
  FormEnd end = FormEnd::abandoned;

  FormRig() {
    form.fields = Fields;
    form.value = [this](int i) -> std::string& { return values[static_cast<size_t>(i)]; };
    form.check = [this](int i, FieldExit) {
      left.push_back(i);
      return FieldVerdict::next();
    };
  }
  bool run(std::initializer_list<Step> keys) {
    return rig.run([this](App& app) { end = RunForm(app.ui, form, current); }, keys);
  }
};

TEST(Form, UpAndDownGoRoundEnterOnTheLastFieldEndsEscAbandons) {
  struct Case {
    const char* what;
    std::initializer_list<Step> keys;
    std::vector<int> left;
    FormEnd end;
    int current;
  };
  const Case cases[] = {
      {"ENTER through all", {key::Enter, key::Enter, key::Enter}, {0, 1, 2}, FormEnd::accepted, 2},
      {"down goes round, ENTER on the last ends",
       {key::Down, key::Down, key::Down, key::Up, key::Enter},
       {0, 1, 2, 0, 2},
       FormEnd::accepted,
       2},
      {"up from the first is the last", {key::Up, key::Enter}, {0, 2}, FormEnd::accepted, 2},
      {"down on the last does not end", {key::Up, key::Down, key::Esc}, {0, 2}, FormEnd::abandoned, 0},
      {"ESC abandons at once", {key::Enter, key::Esc}, {0}, FormEnd::abandoned, 1},
  };
  for (const Case& c : cases) {
    FormRig f;
    EXPECT_TRUE(f.run(c.keys)) << c.what;
    EXPECT_EQ(f.left, c.left) << c.what;
    EXPECT_EQ(f.end, c.end) << c.what;
    EXPECT_EQ(f.current, c.current) << c.what;
  }
}

TEST(Form, ValuesGoToTheWorkingCopyInTheFieldsPlaces) {
  FormRig f;
  f.rig.app.colours = {1, 2, 3, 4, 5, 6};
  f.form.editColour = 4;
  f.form.restColour = 2;
  ASSERT_TRUE(f.run({"x", key::Enter, key::Del, "Köln", key::Enter, "2x3", key::Enter}));
  EXPECT_EQ(f.values, (std::array<std::string, 3>{"ax", cp437("Köln"), "123"}));
  EXPECT_EQ(f.rig.text(6, 10, 6), "Köln  ");
  EXPECT_TRUE(f.rig.spanHasAttr(7, 10, 6, 2));
  // ESC hands nothing back: the field keeps what it held before.
  FormRig esc;
  ASSERT_TRUE(esc.run({"zz", key::Esc}));
  EXPECT_EQ(esc.values[0], "a");
}

TEST(Form, ChecksSendEditingAgainOrElsewhere) {
  FormRig f;
  int rejections = 0;
  f.form.check = [&](int i, FieldExit exit) {
    f.left.push_back(i);
    if (i == 1 && f.values[1] == "b" && rejections++ == 0) return FieldVerdict::again();
    if (i == 2 && exit == FieldExit::up) return FieldVerdict::at(0);
    return FieldVerdict::next();
  };
  int finalChecks = 0;
  f.form.finalCheck = [&]() -> std::optional<int> {
    if (finalChecks++ == 0) return 1;
    return std::nullopt;
  };
  // Field 1 is refused once; up on field 2 goes to field 0; the first final
  // check sends editing to field 1, the second passes.
  ASSERT_TRUE(
      f.run({key::Enter, key::Enter, key::Enter, key::Up, key::Enter, key::Enter, key::Enter, key::Enter, key::Enter}));
  EXPECT_EQ(f.left, (std::vector<int>{0, 1, 1, 2, 0, 1, 2, 1, 2}));
  EXPECT_EQ(f.end, FormEnd::accepted);
  EXPECT_EQ(finalChecks, 2);
}

TEST(Form, FunctionKeysComeFromTheFormForTheFieldThatTakesThem) {
  FormRig f;
  std::vector<int> askedFor;
  f.form.functionKeys = [&](int i) -> FunctionKeyAction {
    askedFor.push_back(i);
    return [](EditingField& e, FunctionKey) { e.field.value = "7     "; };
  };
  ASSERT_TRUE(f.run({key::F1, key::Enter, key::F1, key::Enter, key::F1, key::Enter}));
  EXPECT_EQ(askedFor, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(f.values, (std::array<std::string, 3>{"a", "b", "7"}));  // only field 2 lists F1

  // The form may decide at run time which keys a field takes.
  FormRig now;
  now.form.functionKeys = f.form.functionKeys;
  now.form.functionKeySet = [](int i) { return i == 0 ? FunctionKeySet{FunctionKey::f1} : FunctionKeySet{}; };
  ASSERT_TRUE(now.run({key::F1, key::Enter, key::F1, key::Enter, key::F1, key::Enter}));
  EXPECT_EQ(now.values, (std::array<std::string, 3>{"7", "b", "1"}));
}

// A stored value longer than its field survives a pass through it, until a
// key changes what the field shows.
TEST(Form, ALongerStoredValueSurvivesUntilChanged) {
  struct Case {
    std::initializer_list<Step> keys;
    const char* value;
  };
  const Case cases[] = {
      {{key::Enter}, "1000000"},
      {{key::Up, key::Down, key::Enter}, "1000000"},
      {{key::Home, key::Right, key::End, key::Ins, key::Ins, key::Enter}, "1000000"},  // moving changes nothing
      {{key::Backspace, "0", key::Enter}, "100000"},  // typed again: what shows is what the user wants
      {{key::Backspace, "1", key::Enter}, "100001"},
      {{key::Del, key::Enter}, ""},
  };
  for (const Case& c : cases) {
    FormRig f;
    f.values[2] = "1000000";
    f.current = 2;
    ASSERT_TRUE(f.run(c.keys));
    EXPECT_EQ(f.values[2], c.value);
    if (c.value == std::string("1000000")) {
      EXPECT_EQ(f.rig.text(7, 10, 7), "100000 ");
    }
  }
}

}  // namespace

namespace {

TEST(Form, ArrivingAtAFieldRunsItsPresetButEditingAgainDoesNot) {
  FormRig f;
  std::vector<int> arrived;
  f.form.arrive = [&](int i) { arrived.push_back(i); };
  int tries = 0;
  f.form.check = [&](int i, FieldExit) {
    if (i == 1 && tries++ == 0) return FieldVerdict::again();
    if (i == 2) return FieldVerdict::at(0);
    return FieldVerdict::next();
  };
  EXPECT_FALSE(f.run({key::Enter, key::Enter, key::Enter, key::Enter}));
  EXPECT_EQ(arrived, (std::vector<int>{0, 1, 2, 0}));  // field 1 was edited twice, arrived at once
}

TEST(Form, ADoneVerdictEndsTheFormThroughTheFinalCheckFromAnyField) {
  FormRig f;
  int finalChecks = 0;
  f.form.check = [](int i, FieldExit) { return i == 0 ? FieldVerdict::done() : FieldVerdict::next(); };
  f.form.finalCheck = [&]() -> std::optional<int> {
    if (finalChecks++ == 0) return 1;  // the first time a field fails
    return std::nullopt;
  };
  // Down on field 0 goes to the final check, which sends editing to field 1;
  // ENTER there and ENTER on the last field reach it again, and it accepts.
  ASSERT_TRUE(f.run({key::Down, key::Enter, key::Enter}));
  EXPECT_EQ(f.end, FormEnd::accepted);
  EXPECT_EQ(finalChecks, 2);
}

}  // namespace
