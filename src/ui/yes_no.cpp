/*
 * Repeats the wait until a key counts as yes or no. A positive blinkWidth selects the blinking
 * form, which sounds the tone before every round and does not look at the tone rule.
 */
#include "ui/yes_no.h"

#include <string>

#include "platform/keys.h"
#include "ui/prompts.h"

namespace {

enum class Answer { yes, no, none };

Answer answerOf(const std::string& k, bool enterMeansYes) {
  if (k == "j" || k == "J" || (enterMeansYes && k == key::Enter)) return Answer::yes;
  if (k == "n" || k == "N") return Answer::no;
  return Answer::none;
}

bool askBlinking(Console& ui, const YesNoQuestion& q) {
  for (;;) {
    // Clears the whole row inside the frame, since blinking only blanks blinkWidth characters.
    ui.screen.PrintAt(q.row, 2, std::string(78, ' '), q.colour);
    WarningTone(ui);
    const Answer a = answerOf(BlinkUntilKey(ui, q.row, q.col, q.text, q.blinkWidth, q.colour), q.enterMeansYes);
    if (a != Answer::none) return a == Answer::yes;
  }
}

}  // namespace

bool AskYesNo(Console& ui, const YesNoQuestion& q) {
  if (q.blinkWidth > 0) return askBlinking(ui, q);
  // An empty text leaves the rows untouched, so a question already on the screen stays visible.
  if (!q.text.empty()) {
    ClearKeyHelpRows(ui, q.colour);
    ui.screen.PrintAt(q.row, q.col, q.text, q.colour);
  }
  if (q.tone == ToneRule::once) WarningTone(ui);
  for (;;) {
    if (q.tone == ToneRule::beforeEveryKey) WarningTone(ui);
    const Answer a = answerOf(WaitKey(ui), q.enterMeansYes);
    if (a != Answer::none) return a == Answer::yes;
    if (q.tone == ToneRule::onWrongKey) WarningTone(ui);
  }
}
