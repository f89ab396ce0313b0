#include "app/identity.h"

#include <gtest/gtest.h>

#include "support/rig.h"

TEST(UserIdentity, NameFromTheFirstQuotedLineOfAnwenderDat) {
  Rig rig;
  rig.writeFile("anwender.dat", "\"Erika M\x81ller, Vertrieb\"\r\n\"zweite Zeile\"\r\n");
  UserIdentity id = obtainUserIdentity();
  EXPECT_EQ(id.label, "ZELVAN");
  EXPECT_EQ(id.identityLine, "Erika M\x81ller, Vertrieb" + std::string(40 - 22, ' '));
  EXPECT_EQ(id.identityLine.size(), 40u);
  EXPECT_EQ(id.spacedName.size(), 26u);
  EXPECT_EQ(id.versionDate.size(), 10u);
}

TEST(UserIdentity, WithoutTheFileTheAccountNameIsUsed) {
  Rig rig;
  UserIdentity id = obtainUserIdentity();
  EXPECT_EQ(id.identityLine.size(), 40u);
  EXPECT_NE(id.identityLine, std::string(40, ' '));
}
