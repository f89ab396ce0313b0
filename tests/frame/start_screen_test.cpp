/*
 * Runs the start screen once with a scripted tick and a key, then reads the finished screen back
 * by row and column. What is set before the run counts too, as the screen must change part of it.
 */
#include "frame/start_screen.h"

#include <gtest/gtest.h>

#include "support/rig.h"

TEST(StartScreen, FrameLettersIdentityAndColours) {
  Rig rig;
  rig.app.colours.middleField = 0;  // black on black is turned into 10
  rig.app.identity.versionText = "1.0";
  rig.app.identity.furtherText1 = "Erster Text";
  rig.app.identity.furtherText2 = " und zweiter";
  // Started here so that the check after the run shows that the screen itself stops the clock.
  rig.app.screen.Clock(1, 70, 10, 1);
  bool returned = rig.run([](App& a) { StartScreen(a); }, {platform::Ticks{40}, "x"});
  EXPECT_TRUE(returned);
  EXPECT_FALSE(rig.app.screen.clockRunning());
  EXPECT_EQ(rig.app.colours.middleField, 10);
  EXPECT_EQ(rig.text(13, 2, 1), "╔");
  EXPECT_EQ(rig.text(13, 79, 1), "╗");
  EXPECT_EQ(rig.text(23, 2, 1), "╚");
  EXPECT_EQ(rig.text(23, 79, 1), "╝");
  EXPECT_EQ(rig.text(18, 2, 1), "║");
  EXPECT_NE(rig.text(19, 5, 69).find("Version"), std::string::npos);
  EXPECT_NE(rig.text(20, 5, 69).find("1.0"), std::string::npos);
  // 11 and 12 characters make 23: the two texts are joined directly, and the blank between them
  // belongs to the second.
  EXPECT_EQ(rig.text(22, 4, 23), "Erster Text und zweiter");
  EXPECT_EQ(rig.text(14, 5, 8), "████████");  // the Z
  for (auto [r, c] : {std::pair{1, 1}, {25, 80}, {24, 24}, {15, 40}, {2, 3}}) EXPECT_EQ(rig.attr(r, c), 10);
  // Banner rows are drawn only with block characters.
  for (int r = 2; r <= 11; ++r)
    for (int c = 1; c <= 80; ++c) {
      std::string cell = rig.text(r, c, 1);
      EXPECT_TRUE(cell == " " || cell == "▀" || cell == "▄" || cell == "█") << r << "," << c << ": " << cell;
    }
  EXPECT_EQ(rig.row(24), std::string(80, ' '));  // the prompt left its row blank
}
