/*
 * Tests the rig itself: an empty folder at the start, and the result of run without and with
 * enough keys.
 */
#include "support/rig.h"

#include <gtest/gtest.h>

TEST(Rig, RunsInAFreshFolderAndUnwindsWhenTheScriptEnds) {
  Rig rig;
  EXPECT_TRUE(rig.files().empty());
  bool returned = rig.run([](App& app) { app.machine.waitKey(); }, {});
  EXPECT_FALSE(returned);
  returned = rig.run([](App& app) { app.machine.waitKey(); }, {"a"});
  EXPECT_TRUE(returned);
}
