#include "ui/read_failure.h"

#include <gtest/gtest.h>

#include <string>
#include <system_error>

#include "support/rig.h"

namespace {

// A reason whose text is longer than a row: what a system outside the
// common error numbers may say.
class WordyCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "wordy"; }
  std::string message(int) const override { return std::string(90, 'r') + "ende"; }
};
const WordyCategory Wordy;

}  // namespace

// Over the menu, whose frame covers rows 23-25, the message gets a frame of
// its own over rows 21-25, and a text too long for a row ends at column 78,
// before the frame's right edge.
TEST(UnreadableFileMessage, LongTextsStayInsideTheFrame) {
  Rig rig;
  const int colour = rig.app.colours.keyHelp;
  rig.app.screen.DrawBox(23, 1, 25, 80, 1, colour);
  const std::string file = std::string(70, 'K') + ".DAT";
  EXPECT_TRUE(rig.run([&](App& a) { UnreadableFileMessage(a.ui, file, {1, Wordy}, colour); }, {"x"}));
  EXPECT_EQ(rig.text(22, 3, 76), ("Die Datei " + file).substr(0, 76));
  EXPECT_EQ(rig.text(23, 3, 76), std::string(76, 'r'));
  for (int row = 22; row <= 24; ++row) {
    EXPECT_EQ(rig.text(row, 79, 2), " │") << row;
    EXPECT_EQ(rig.text(row, 1, 2), "│ ") << row;
  }
  EXPECT_EQ(rig.text(21, 1, 2), "┌─");
  EXPECT_EQ(rig.text(25, 79, 2), "─┘");
  EXPECT_TRUE(rig.spanHasAttr(23, 2, 78, colour));
}

// The message stays until a key is pressed, any key, ESC as well.
TEST(UnreadableFileMessage, WaitsForOneKey) {
  for (const std::string& k : {std::string("x"), key::Esc, key::Enter}) {
    Rig rig;
    EXPECT_FALSE(rig.run([](App& a) { UnreadableFileMessage(a.ui, "REIS1991.DAT", {}, 7); }));
    EXPECT_TRUE(rig.run([](App& a) { UnreadableFileMessage(a.ui, "REIS1991.DAT", {}, 7); }, {k, "y"}));
    EXPECT_EQ(rig.machine.script.size(), 1u);
  }
}
