/*
 * Checks how the text of ZELVAN.INI turns into Settings or into a refusal. The tests of its
 * content hand a text straight to settingsFromText; those of an absent, unreadable or differently
 * spelled file go through loadSettings with a Rig set up first. Refusals are compared in full, so
 * a change of wording in the program must be made here as well. The with helpers build the
 * expected value and leave whatever a row does not name at its default.
 */
#include "app/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/files.h"
#include "support/rig.h"

namespace {

// The target written as lp without a queue name; PrintTargets holds it as an empty optional among
// the named queues.
const std::optional<std::string> DefaultQueue = std::nullopt;

// The bool in PrintTargets stands for LPT1, the list for the CUPS queues in the order written. The
// overloads are told apart by the type of the first argument, so a row can name just one setting.
Settings with(PrintTargets printTo, Currency currency = Currency::DM) { return {std::move(printTo), currency}; }
Settings with(Currency currency) { return {PrintTargets{}, currency}; }
Settings with(PdfPaper paper) {
  Settings s;
  s.paper = paper;
  return s;
}

}  // namespace

TEST(Settings, WithoutTheFileEverySettingHasItsDefault) {
  Rig rig;
  const SettingsRead read = loadSettings();
  EXPECT_FALSE(read.refused()) << read.refusal;
  // Compared twice: against Settings{} and, below, against values spelled out, so that a changed
  // default in Settings itself is noticed too.
  EXPECT_EQ(read.settings, Settings{});
  // What the program did before it had settings: LPT1 as far as the folder
  // has one, no CUPS queue, amounts in DM.
  EXPECT_EQ(read.settings, with(PrintTargets{true, {}}, Currency::DM));
  EXPECT_EQ(read.settings.paper, PdfPaper::continuous) << "the PDF on the printer's own paper";
  // A loadSettings that wrote a file with the defaults would show up in this list.
  EXPECT_TRUE(rig.files().empty()) << "reading writes nothing";
}

// The file as the user writes it, with any editor: each setting and each of
// its values, blanks, comments, the case of names, UTF-8 and code page 437.
TEST(Settings, WhatTheFileSays) {
  // 127 characters is the longest name accepted; the refusal table below has the 128 that is one
  // too many.
  const std::string longQueue(127, 'q');
  // LPT1 sits in its own flag, so its place among the targets is not kept: "lp:Buero, LPT1"
  // expects true and one queue, just as if LPT1 stood first. Queue names are expected in UTF-8
  // whichever encoding the file has: "B\x81ro" becomes "Büro".
  const struct {
    const char* what;
    std::string file;
    Settings expected;
  } cases[] = {
      {"empty", "", Settings{}},
      {"only comments and blank lines", "# ZELVAN\r\n\r\n   \r\n\t\r\n  # eingerückt\r\n", Settings{}},
      {"Drucker LPT1", "Drucker=LPT1\r\n", with(PrintTargets{true, {}})},
      {"Drucker lp", "Drucker=lp\r\n", with(PrintTargets{false, {DefaultQueue}})},
      {"Drucker a named queue", "Drucker=lp:Buero\r\n", with(PrintTargets{false, {"Buero"}})},
      {"Drucker several, in their order", "Drucker = LPT1 , lp:Buero ,lp,lp:HP_LaserJet-4.2\r\n",
       with(PrintTargets{true, {"Buero", DefaultQueue, "HP_LaserJet-4.2"}})},
      {"Drucker keywords in any case, the queue as written", "DRUCKER=lpt1, LP, Lp:Kopierer\r\n",
       with(PrintTargets{true, {DefaultQueue, "Kopierer"}})},
      {"Drucker a queue of 127 characters", "Drucker=lp:" + longQueue, with(PrintTargets{false, {longQueue}})},
      {"Drucker a queue with an umlaut, UTF-8", "Drucker=lp:Büro\n", with(PrintTargets{false, {"Büro"}})},
      {"Drucker a queue with an umlaut, code page 437", "Drucker=lp:B\x81ro\n", with(PrintTargets{false, {"Büro"}})},
      {"Waehrung EUR", "Waehrung=EUR\r\n", with(Currency::EUR)},
      {"Waehrung DM", "Waehrung=DM\r\n", with(Currency::DM)},
      {"Waehrung value in any case", "Waehrung=eur\r\n", with(Currency::EUR)},
      {"name in small letters", "waehrung=Eur", with(Currency::EUR)},
      {"name in capitals", "WAEHRUNG=EUR", with(Currency::EUR)},
      {"Währung in UTF-8", "Währung=EUR\r\n", with(Currency::EUR)},
      {"WÄHRUNG in UTF-8", "WÄHRUNG=EUR\r\n", with(Currency::EUR)},
      {"Währung in code page 437", "W\x84hrung=EUR\r\n", with(Currency::EUR)},
      {"UTF-8 with byte order mark", "\xEF\xBB\xBFWährung=EUR\r\n", with(Currency::EUR)},
      {"blanks and tabs around name and value", "  \tWaehrung \t=\t EUR  \r\n", with(Currency::EUR)},
      {"Papier A4", "Papier=A4\r\n", with(PdfPaper::a4)},
      {"Papier a4 in small letters", "papier = a4\r\n", with(PdfPaper::a4)},
      {"Papier Endlos", "PAPIER=Endlos\r\n", with(PdfPaper::continuous)},
      {"Papier endlos in any case", "Papier=\tENDLOS \r\n", with(PdfPaper::continuous)},
      {"both, LF line ends, no end on the last", "# Büro\nWaehrung=EUR\n\nDrucker=lp:Buero, LPT1",
       with(PrintTargets{true, {"Buero"}}, Currency::EUR)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SettingsRead read = settingsFromText(c.file);
    // Checked first, with the message shown: a refused text would otherwise only appear as unequal
    // settings.
    EXPECT_FALSE(read.refused()) << read.refusal;
    EXPECT_EQ(read.settings, c.expected);
  }
}

// Whatever does not fit stops the start, naming the file, the line and what
// is wrong: a setting the program silently passed over would print on the
// wrong printer or in the wrong currency.
TEST(Settings, AFaultIsRefusedWithFileLineAndWhatIsWrong) {
  // The Zeile in a message counts comments and blank lines: Farbe in the first row stands behind
  // one of each and is reported in Zeile 3. A # behind a value opens no comment, so "EUR # ab
  // 2002" is one value and refused. Names and targets compare without regard to case, which makes
  // "LP:BUERO" a repeat of "lp:Buero".
  const struct {
    const char* what;
    // A literal is split after an escape such as \xE1 when a hex digit follows; in one piece the e
    // would become part of the escape.
    std::string file;
    std::string refusal;
  } cases[] = {
      {"unknown name", "# Farben\r\n\r\nFarbe=blau\r\n",
       "ZELVAN.INI, Zeile 3: unbekannte Einstellung \"Farbe\" (bekannt sind: Drucker, Waehrung, Papier)"},
      {"unknown name in code page 437",
       "Gr\x94\xE1"
       "e=4\r\n",
       "ZELVAN.INI, Zeile 1: unbekannte Einstellung \"Größe\" (bekannt sind: Drucker, Waehrung, Papier)"},
      {"a line without =", "Waehrung=DM\r\nDrucker LPT1\r\n",
       "ZELVAN.INI, Zeile 2: kein \"=\" in \"Drucker LPT1\" (eine Einstellung ist eine Zeile Name=Wert)"},
      {"a section heading", "[Allgemein]\nWaehrung=DM\n",
       "ZELVAN.INI, Zeile 1: kein \"=\" in \"[Allgemein]\" (eine Einstellung ist eine Zeile Name=Wert)"},
      {"no name", "  = DM\r\n", "ZELVAN.INI, Zeile 1: vor dem \"=\" fehlt der Name der Einstellung"},
      {"given twice", "Waehrung=DM\r\nDrucker=lp\r\n# zweimal\r\nWAEHRUNG=DM\r\n",
       "ZELVAN.INI, Zeile 4: die Einstellung \"WAEHRUNG\" steht schon in Zeile 1"},
      {"given twice, once with the umlaut", "Währung=EUR\r\nWaehrung=EUR\r\n",
       "ZELVAN.INI, Zeile 2: die Einstellung \"Waehrung\" steht schon in Zeile 1"},
      {"Waehrung unknown", "Waehrung=USD\r\n",
       "ZELVAN.INI, Zeile 1: unbekannte Währung \"USD\" (möglich sind DM, EUR)"},
      {"Waehrung with a comment behind", "Waehrung=EUR # ab 2002\r\n",
       "ZELVAN.INI, Zeile 1: unbekannte Währung \"EUR # ab 2002\" (möglich sind DM, EUR)"},
      {"Papier unknown", "Waehrung=EUR\r\nPapier=Letter\r\n",
       "ZELVAN.INI, Zeile 2: unbekanntes Papier \"Letter\" (möglich sind Endlos, A4)"},
      {"Papier A4 with a comment behind", "Papier=A4 # Büro\r\n",
       "ZELVAN.INI, Zeile 1: unbekanntes Papier \"A4 # Büro\" (möglich sind Endlos, A4)"},
      {"Papier a size in millimetres", "Papier=210x297\r\n",
       "ZELVAN.INI, Zeile 1: unbekanntes Papier \"210x297\" (möglich sind Endlos, A4)"},
      {"Papier empty", "Papier=\r\n", "ZELVAN.INI, Zeile 1: für Papier fehlt der Wert (möglich sind Endlos, A4)"},
      {"Papier given twice", "Papier=A4\r\npapier=Endlos\r\n",
       "ZELVAN.INI, Zeile 2: die Einstellung \"papier\" steht schon in Zeile 1"},
      {"Waehrung empty", "Waehrung=\r\n", "ZELVAN.INI, Zeile 1: für Waehrung fehlt der Wert (möglich sind DM, EUR)"},
      {"Drucker empty", "Drucker =  \r\n",
       "ZELVAN.INI, Zeile 1: für Drucker fehlt der Wert (möglich sind LPT1, lp und lp:WARTESCHLANGE, durch Kommas "
       "getrennt)"},
      {"Drucker unknown target", "Drucker=LPT1, LPT2\r\n",
       "ZELVAN.INI, Zeile 1: Drucker: unbekanntes Ziel \"LPT2\" (möglich sind LPT1, lp und lp:WARTESCHLANGE, durch "
       "Kommas getrennt)"},
      {"Drucker a device path", "Drucker=/dev/usb/lp0\r\n",
       "ZELVAN.INI, Zeile 1: Drucker: unbekanntes Ziel \"/dev/usb/lp0\" (möglich sind LPT1, lp und "
       "lp:WARTESCHLANGE, durch Kommas getrennt)"},
      {"Drucker an empty target", "Drucker=LPT1,,lp\r\n",
       "ZELVAN.INI, Zeile 1: Drucker: ein Ziel zwischen den Kommas fehlt in \"LPT1,,lp\""},
      {"Drucker a comma at the end", "Drucker=LPT1,\r\n",
       "ZELVAN.INI, Zeile 1: Drucker: ein Ziel zwischen den Kommas fehlt in \"LPT1,\""},
      {"Drucker a target twice", "Drucker=LPT1, lp, lpt1\r\n",
       "ZELVAN.INI, Zeile 1: Drucker: das Ziel \"lpt1\" steht zweimal da"},
      {"Drucker a queue twice", "Drucker=lp:Buero, LP:BUERO\r\n",
       "ZELVAN.INI, Zeile 1: Drucker: das Ziel \"LP:BUERO\" steht zweimal da"},
      {"Drucker no queue name", "Drucker=lp:\r\n",
       "ZELVAN.INI, Zeile 1: Drucker: nach \"lp:\" fehlt der Name der Warteschlange"},
      {"Drucker a queue name of 128 characters", "Drucker=lp:" + std::string(128, 'q'),
       "ZELVAN.INI, Zeile 1: Drucker: der Name der Warteschlange ist länger als 127 Zeichen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SettingsRead read = settingsFromText(c.file);
    EXPECT_EQ(read.refusal, c.refusal);
  }
}

// A queue name goes to `lp -d` as one argument: what CUPS would not take as
// the name of a queue (and what would select an instance, start a comment or
// smuggle a control code to a terminal) is refused.
TEST(Settings, AQueueNameIsCheckedAsCupsChecksIt) {
  const struct {
    std::string queue;
    // Control bytes are shown as the glyphs of code page 437, 1B as ← and 7F as ⌂, so the message
    // itself carries no control code. Byte FF is that page's no-break space and is refused like a
    // blank.
    std::string shown;  // the name as the message quotes it
  } refused[] = {
      {"Buero Nord", "Buero Nord"},
      {"Buero\tNord", "Buero○Nord"},
      {"Buero/kopie", "Buero/kopie"},
      {"Buero\\2", "Buero\\2"},
      {"Wer?", "Wer?"},
      {"O'Brien", "O'Brien"},
      {"a\"b", "a\"b"},
      {"Nr#2", "Nr#2"},
      {"a\x7F"
       "b",
       "a⌂b"},
      {"a\x1B[2Jb", "a←[2Jb"},
      {"a\xFF"
       "b",
       "a\u00A0b"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.queue);
    // The valid target LPT1 in front shows that one faulty target refuses the entire setting.
    const SettingsRead read = settingsFromText("Drucker=LPT1, lp:" + r.queue + "\r\n");
    EXPECT_EQ(read.refusal, "ZELVAN.INI, Zeile 1: Drucker: der Name der Warteschlange \"" + r.shown +
                                "\" darf kein Leerzeichen, kein Steuerzeichen und keins von / \\ ? ' \" # enthalten");
  }
  // What CUPS takes may look odd, but is a name all the same.
  for (const std::string queue : {"-d", "a@b", "x=y", "lp:z", "a,b"}) {
    SCOPED_TRACE(queue);
    // Only the first = and the first lp: divide the text: "Drucker=lp:lp:z" gives the queue lp:z,
    // and x=y stays whole.
    const SettingsRead read = settingsFromText("Drucker=lp:" + queue);
    if (queue == "a,b") {  // the comma parts targets, so "b" is one of its own
      // a is a queue, but b without lp: before it is neither LPT1 nor lp.
      EXPECT_EQ(read.refusal,
                "ZELVAN.INI, Zeile 1: Drucker: unbekanntes Ziel \"b\" (möglich sind LPT1, lp und lp:WARTESCHLANGE, "
                "durch Kommas getrennt)");
      continue;
    }
    EXPECT_FALSE(read.refused()) << read.refusal;
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(read.settings.printTo, (PrintTargets{false, {queue}}));
  }
}

// A settings file that is there but cannot be read is not taken for none:
// the user meant something by it.
TEST(Settings, AFileThatCannotBeReadIsRefusedWithTheReason) {
  {
    Rig rig;
    // A folder under the file's name is found but cannot be read as a file; the small letters show
    // that the search ignores case here too.
    std::filesystem::create_directory(rig.dir() / "zelvan.ini");
    EXPECT_EQ(loadSettings().refusal, "Die Datei ZELVAN.INI konnte nicht gelesen werden: Ist ein Verzeichnis");
  }
  // Opening and reading can fail separately, and both must end in a refusal rather than in the
  // defaults.
  const struct {
    platform::DiskStep step;
    std::errc error;
    const char* reason;
  } faults[] = {
      {platform::DiskStep::open, std::errc::permission_denied, "Keine Berechtigung"},
      {platform::DiskStep::read, std::errc::io_error, "Ein-/Ausgabefehler"},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.reason);
    Rig rig;
    rig.writeFile("ZELVAN.INI", "Waehrung=EUR\r\n");
    // Armed after writeFile and right before loadSettings, so that the failure hits the reading
    // and not the preparation.
    platform::failNextDiskStep(f.step, f.error);
    EXPECT_EQ(loadSettings().refusal, std::string("Die Datei ZELVAN.INI konnte nicht gelesen werden: ") + f.reason);
    // A refused start leaves the user's file as it was.
    EXPECT_EQ(rig.readFile("ZELVAN.INI"), "Waehrung=EUR\r\n");
  }
}

TEST(Settings, TheFileIsFoundWithoutRegardToCase) {
  Rig rig;
  // The order of the settings is free as well: here the currency stands before the printer.
  rig.writeFile("Zelvan.ini", "Waehrung=EUR\r\nDrucker=lp\r\n");
  const SettingsRead read = loadSettings();
  EXPECT_FALSE(read.refused()) << read.refusal;
  EXPECT_EQ(read.settings, with(PrintTargets{false, {DefaultQueue}}, Currency::EUR));
}
