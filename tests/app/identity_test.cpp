#include "app/identity.h"

#include <gtest/gtest.h>

#include "support/rig.h"
#include "util/cp437.h"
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

// The user writes ANWENDER.DAT with an editor, in UTF-8 nowadays or in code
// page 437 as older installations have it; both give the same texts.
TEST(UserIdentity, AnwenderDatInUtf8OrCodePage437ReadsTheSame) {
  const std::string cp437Name = "J\x81rgen Wei\xE1";
  const struct {
    const char* what;
    std::string file;
    std::string name;     // code page 437
    std::string variant;  // line 2, code page 437
  } cases[] = {
      {"UTF-8", "\"Jürgen Weiß\"\r\n\"Jürgen Weiß\"\r\n", cp437Name, cp437Name},
      {"code page 437", "\"J\x81rgen Wei\xE1\"\r\n\"J\x81rgen Wei\xE1\"\r\n", cp437Name, cp437Name},
      {"UTF-8 with byte order mark, LF only", "\xEF\xBB\xBF\"Jürgen Weiß\"\n\"Jürgen Weiß\"\n", cp437Name, cp437Name},
      {"UTF-8 only on line 2", "\"Karla Stein\"\r\n\" * Reisebüro\"\r\n", "Karla Stein", cp437(" * Reisebüro")},
      {"UTF-8 the code page lacks", "\"Łukasz € Weiß\"\r\n", cp437("?ukasz ? Weiß"), ""},
      // Code page 437 with a byte that cannot continue a UTF-8 sequence
      // after one that could begin it: "├" (C3) before "K".
      {"code page 437 that starts UTF-8", "\"\xC3K M\x81ller\"\r\n", "\xC3K M\x81ller", ""},
      {"UTF-8 cut short at the end", "\"Wei\xC3", "Wei\xC3", ""},
      {"UTF-8 overlong form", "\"\xC0\xA1x\"", "\xC0\xA1x", ""},
      {"UTF-8 surrogate", "\"\xED\xA0\x80x\"", "\xED\xA0\x80x", ""},
      {"beyond U+10FFFF", "\"\xF4\x90\x80\x80x\"", "\xF4\x90\x80\x80x", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    rig.writeFile("ANWENDER.DAT", c.file);
    UserIdentity id = obtainUserIdentity("Hans Muster");
    EXPECT_EQ(id.identityLine, padded(c.name));
    EXPECT_EQ(id.agencyVariantName, c.variant);
  }
}
