#pragma once
// The one J/N question that every confirmation asks: upper or lower case
// answers it, every other key is ignored.
#include <string_view>

#include "ui/console.h"

// When the warning tone sounds: before each key that is read, once before
// the first, or only after a key that does not answer.
enum class ToneRule { beforeEveryKey, once, onWrongKey };

// Asked at once: the text must live as long as the call.
struct YesNoQuestion {
  int row, col;
  std::string_view text;  // CP437; empty when the screen has drawn the question itself
  int colour;
  ToneRule tone = ToneRule::beforeEveryKey;
  bool enterMeansYes = false;
  // Above 0: the question blinks on its own row, over this width, instead of
  // standing in the cleared key-help rows 22-24.
  int blinkWidth = 0;
};

// True for J, false for N. A question with a text stands alone in the
// cleared key-help rows 22-24.
bool AskYesNo(Console& ui, const YesNoQuestion& question);
