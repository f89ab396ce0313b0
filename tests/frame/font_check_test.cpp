// Without the faces of the PDF pages the program says so once, as it
// starts, and goes on: every printout is kept as its job file, without a
// PDF and without telling the same again.
#include "frame/font_check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "frame/program.h"
#include "print/pdf_render.h"
#include "print/printout.h"
#include "support/rig.h"

namespace {

// fontconfig told to know no fonts at all, for the length of a test; the
// faces looked up before it are forgotten, and looked up again after it.
class NoFonts {
 public:
  explicit NoFonts(const Rig& rig) {
    if (const char* was = std::getenv("FONTCONFIG_FILE")) previous_ = was;
    rig.writeFile("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    ::setenv("FONTCONFIG_FILE", (rig.dir() / "fonts.conf").c_str(), 1);
    releasePdfFonts();
  }
  ~NoFonts() {
    if (previous_)
      ::setenv("FONTCONFIG_FILE", previous_->c_str(), 1);
    else
      ::unsetenv("FONTCONFIG_FILE");
    releasePdfFonts();
  }
  NoFonts(const NoFonts&) = delete;
  NoFonts& operator=(const NoFonts&) = delete;

 private:
  std::optional<std::string> previous_;
};

const std::string Note =
    "Die Schrift DejaVu Sans Mono ist nicht zu finden (Paket fonts-dejavu-core): die Ausdrucke kommen ohne PDF-Datei "
    "in den Ordner DRUCK.";

std::string trimmed(std::string t) { return t.erase(t.find_last_not_of(' ') + 1); }

}  // namespace

TEST(FontCheck, WithoutTheFacesTheProgramSaysSoOnceAndGoesOn) {
  Rig rig;
  const NoFonts none(rig);
  EXPECT_EQ(missingPdfFaces(), "Die Schrift DejaVu Sans Mono ist nicht zu finden (Paket fonts-dejavu-core)");
  // Before the start screen, on the blank screen, waiting for a key.
  EXPECT_FALSE(rig.run([](App& a) { runProgram(a); }));
  EXPECT_EQ(trimmed(rig.text(22, 3, 76)) + " " + trimmed(rig.text(23, 3, 76)), Note);
  EXPECT_EQ(trimmed(rig.text(24, 3, 76)), "Bitte drücken Sie eine Taste ...");
  EXPECT_EQ(rig.row(19).find("Version"), std::string::npos) << "the start screen comes after it";

  // A key, the start screen, the menu, ESC back to the start screen: its
  // next key goes to the menu, no second note taking it.
  Rig again;
  const NoFonts stillNone(again);
  EXPECT_FALSE(again.run([](App& a) { runProgram(a); }, {"x", "y", key::Esc, "z"}));
  EXPECT_EQ(again.row(2).substr(0, 10), " Eingeben ");

  // A printout is kept as its job file and goes on at once: no PDF, and no
  // note waiting for a key.
  Printout out(again.app.printing());
  ASSERT_TRUE(again.run([&](App&) { ASSERT_TRUE(out.start(LeftMargin::off)); }));
  out.line("Liste");
  EXPECT_TRUE(again.run([&](App&) { out.end(); })) << "nothing waits";
  EXPECT_EQ(again.readFile("DRUCK/1989-06-15_130509.PRN"), "\x1b@\x1bR\x02\x1b\x0fListe\r\n");
  EXPECT_FALSE(again.exists("DRUCK/1989-06-15_130509.pdf"));
}

// With the faces there, nothing is told: the start screen comes first.
TEST(FontCheck, WithTheFacesNothingIsTold) {
  releasePdfFonts();
  ASSERT_EQ(missingPdfFaces(), "") << "the tests need DejaVu Sans Mono (make test installs it)";
  Rig rig;
  EXPECT_FALSE(rig.run([](App& a) { runProgram(a); }));
  EXPECT_NE(rig.row(19).find("Version"), std::string::npos);
}
