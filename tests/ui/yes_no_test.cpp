/*
 * Checks how a yes/no question reads its keys, when it sounds the tone and which cells it draws
 * on. The key and tone rules go through ask(), which gives every question a fresh Rig; the drawing
 * tests use their own Rig so that they can fill the screen first and look at it afterwards.
 */
#include "ui/yes_no.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/rig.h"

namespace {

struct Asked {
  bool returned = false;
  bool answer = false;
  long tunes = 0;
};

// Switches the tone on, asks the question with the given keys and reports the result. If the keys
// run out before an answer, run() returns false and returned shows it, so the false in answer is
// not mistaken for a no.
Asked ask(const YesNoQuestion& question, std::initializer_list<Step> keys) {
  Rig rig;
  rig.app.master[16] = "E";
  Asked a;
  a.returned = rig.run([&](App& app) { a.answer = AskYesNo(app.ui, question); }, keys);
  a.tunes = std::count_if(rig.machine.sounds.begin(), rig.machine.sounds.end(),
                          [](const std::string& s) { return s.starts_with("tune"); });
  return a;
}

// The tone rules differ in what they count. Before every key, "x", ESC, "n" gives 3 tones; once
// gives 1 however many keys follow; on a wrong key, "x", "y", "J" gives 2, because the answer
// itself stays silent. ESC is no answer, and ENTER is one only when the question allows it.
TEST(YesNoQuestion, AnswersAndTones) {
  struct Case {
    const char* what;
    ToneRule tone;
    bool enterMeansYes;
    std::initializer_list<Step> keys;
    bool answer;
    long tunes;
  };
  const Case cases[] = {
      {"J", ToneRule::beforeEveryKey, false, {"J"}, true, 1},
      {"j", ToneRule::beforeEveryKey, false, {"j"}, true, 1},
      {"N", ToneRule::beforeEveryKey, false, {"N"}, false, 1},
      {"n after other keys, a tone before each", ToneRule::beforeEveryKey, false, {"x", key::Esc, "n"}, false, 3},
      {"ENTER is no answer", ToneRule::beforeEveryKey, false, {key::Enter, "J"}, true, 2},
      {"ENTER as yes", ToneRule::beforeEveryKey, true, {key::Enter}, true, 1},
      {"one tone only", ToneRule::once, false, {"x", key::F1, "7", "N"}, false, 1},
      {"a tone after each key that is no answer", ToneRule::onWrongKey, false, {"x", "y", "J"}, true, 2},
      {"no tone for a straight answer", ToneRule::onWrongKey, false, {"n"}, false, 0},
  };
  for (const Case& c : cases) {
    YesNoQuestion q{23, 19, "Richtig (J/N) ?", 30, c.tone, c.enterMeansYes};
    const Asked a = ask(q, c.keys);
    EXPECT_TRUE(a.returned) << c.what;
    EXPECT_EQ(a.answer, c.answer) << c.what;
    EXPECT_EQ(a.tunes, c.tunes) << c.what;
  }
}

TEST(YesNoQuestion, StandsInTheClearedKeyHelpRows) {
  Rig rig;
  for (int row = 21; row <= 25; ++row) rig.app.screen.PrintAt(row, 1, std::string(80, 'x'), 7);
  // Without keys the question stays unanswered, so the rows are examined as they look during the
  // wait.
  rig.run([](App& app) { AskYesNo(app.ui, {23, 19, "Richtig (J/N) ?", 30}); });
  for (int row = 22; row <= 24; ++row) {
    EXPECT_EQ(rig.text(row, 1, 1), "x") << row;
    EXPECT_EQ(rig.text(row, 80, 1), "x") << row;
    EXPECT_TRUE(rig.spanHasAttr(row, 2, 78, 30)) << row;
  }
  // 1 + 17 characters put the question in column 19; with its 15 characters, 46 blanks and the
  // last x the row is 80 wide.
  EXPECT_EQ(rig.row(23), "x" + std::string(17, ' ') + "Richtig (J/N) ?" + std::string(46, ' ') + "x");
  EXPECT_EQ(rig.row(22), "x" + std::string(78, ' ') + "x");
  EXPECT_EQ(rig.row(21), std::string(80, 'x'));
}

// A screen that drew its question itself has only the keys read.
TEST(YesNoQuestion, WithoutATextTheScreenStaysAsDrawn) {
  Rig rig;
  for (int row = 21; row <= 25; ++row) rig.app.screen.PrintAt(row, 1, std::string(80, 'x'), 7);
  // Starts as true so that the false below can only come from the "n".
  bool answer = true;
  ASSERT_TRUE(rig.run([&](App& app) { answer = AskYesNo(app.ui, {23, 19, "", 30}); }, {"a", "n"}));
  EXPECT_FALSE(answer);
  for (int row = 21; row <= 25; ++row) EXPECT_EQ(rig.row(row), std::string(80, 'x')) << row;
}

// The blinking form: the row is cleared and the question blinks until a key
// comes; a key that is no answer starts it over, with the tone.
TEST(YesNoQuestion, BlinkingOnItsOwnRow) {
  Rig rig;
  rig.app.master[16] = "E";
  rig.app.screen.PrintAt(23, 1, std::string(80, 'x'), 7);
  rig.app.screen.PrintAt(24, 1, std::string(80, 'x'), 7);
  std::vector<std::string> shown;
  rig.machine.onTick([&] { shown.push_back(rig.text(24, 14, 15)); });
  YesNoQuestion q{24, 14, "Richtig (J/N) ?", 30};
  // Selects the blinking form; the questions above leave this field alone and stand still.
  q.blinkWidth = 20;
  bool answer = false;
  // The six ticks before the first key let the callback record the row both with the question and
  // blank.
  ASSERT_TRUE(rig.run([&](App& app) { answer = AskYesNo(app.ui, q); }, {platform::Ticks{6}, "x", "j"}));
  EXPECT_TRUE(answer);
  EXPECT_EQ(rig.machine.sounds.size(), 2u);  // before the first key and again after "x"
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Richtig (J/N) ?"), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), std::string(15, ' ')), shown.end());
  EXPECT_EQ(rig.row(23), std::string(80, 'x'));  // only the question's row is touched
  EXPECT_EQ(rig.text(24, 1, 1), "x");
  EXPECT_EQ(rig.text(24, 80, 1), "x");
}

}  // namespace
