#include "app/identity.h"

#include <gtest/gtest.h>

#include "support/rig.h"
#include "zelvan_version.h"

namespace {

std::string padded(std::string s) {
  s.resize(40, ' ');
  return s;
}

}  // namespace

TEST(UserIdentity, TheFirstQuotedLineOfAnwenderDatWinsOverTheAccount) {
  Rig rig;
  rig.writeFile("anwender.dat", "\"Erika M\x81ller, Vertrieb\"\r\n\"zweite Zeile\"\r\n");
  UserIdentity id = obtainUserIdentity("Hans Muster");
  EXPECT_EQ(id.identityLine, padded("Erika M\x81ller, Vertrieb"));
  EXPECT_EQ(id.label, "ZELVAN");
  EXPECT_EQ(id.spacedName, "Z    E    L    V    A    N");
  EXPECT_EQ(id.spacedName.size(), 26u);
  EXPECT_EQ(id.versionText, ZELVAN_VERSION);
  EXPECT_EQ(id.versionDate.size(), 10u);
}

// Lines 2 to 5 set the layout variants of the lists; lines the file lacks
// leave them off.
TEST(UserIdentity, TheFurtherLinesOfAnwenderDatSetTheListVariants) {
  Rig rig;
  rig.writeFile("ANWENDER.DAT",
                "\"Erika Meier\"\r\n\"Erika Meier\"\r\n\"\"\r\n\"Hans Muster\"\r\n\" * Agentur Meier\"\r\n");
  UserIdentity id = obtainUserIdentity("");
  EXPECT_EQ(id.agencyVariantName, "Erika Meier");
  EXPECT_EQ(id.costCentreVariantName, "");
  EXPECT_EQ(id.confirmationVariantName, "Hans Muster");
  EXPECT_EQ(id.agencyLine, " * Agentur Meier");

  rig.writeFile("ANWENDER.DAT", "\"Erika Meier\"\r\n\"Erika Meier\"\r\n");
  id = obtainUserIdentity("");
  EXPECT_EQ(id.agencyVariantName, "Erika Meier");
  EXPECT_EQ(id.costCentreVariantName + id.confirmationVariantName + id.agencyLine, "");
}

// Without a name in the data folder the account's name is used, in code
// page 437 and fitted to the 40 columns of the header.
TEST(UserIdentity, OtherwiseTheAccountNameFittedTo40Columns) {
  const struct {
    const char* anwender;  // content of ANWENDER.DAT; nullptr: no file
    std::string account;   // UTF-8
    std::string expected;  // code page 437
  } cases[] = {
      {nullptr, "Hans Muster", padded("Hans Muster")},
      {nullptr, "Jürgen Weiß", padded("J\x81rgen Wei\xE1")},
      {nullptr, "", std::string(40, ' ')},
      {nullptr, std::string(45, 'x'), std::string(40, 'x')},
      {nullptr, "Hans\x1b[2J\x07 Muster\x7f", padded("Hans [2J  Muster ")},  // no control byte reaches a printer
      {"\"\"\r\n", "Hans Muster", padded("Hans Muster")},
      {"", "Hans Muster", padded("Hans Muster")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.account);
    Rig rig;
    if (c.anwender) rig.writeFile("ANWENDER.DAT", c.anwender);
    EXPECT_EQ(obtainUserIdentity(c.account).identityLine, c.expected);
  }
}
