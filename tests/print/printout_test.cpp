#include "print/printout.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include "app/settings.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/printer_device.h"
#include "support/pipe_printer.h"
#include "support/rig.h"
#include "support/stand_in_lp.h"
#include "util/cp437.h"

namespace fs = std::filesystem;

namespace {

const std::string Reset = "\x1b@\x1bR\x02";  // the default codes
const std::string Condensed = "\x1b\x0f";
const std::string Margin = "\x1bl\x0a";
constexpr int Colour = 0x1E;

PrintContext context(Rig& rig) { return {rig.app.ui, rig.app.printChannel, rig.app.printer, Colour}; }

// Runs the print start with the keys given; nullopt when the keys ran out.
std::optional<bool> start(Rig& rig, Printout& out, LeftMargin margin, std::initializer_list<Step> keys = {}) {
  bool ready = false;
  if (!rig.run([&](App&) { ready = out.start(margin); }, keys)) return std::nullopt;
  return ready;
}

void closePrintJobOf(App& app) { closePrintJob(app.printing()); }

int jobFiles(const Rig& rig) {
  if (!fs::is_directory(rig.dir() / "DRUCK")) return 0;
  return static_cast<int>(std::distance(fs::directory_iterator(rig.dir() / "DRUCK"), fs::directory_iterator()));
}

// Row 24 from column 2 to 79 with the text from the column given.
std::string row24(int col, const std::string& text) {
  const size_t before = static_cast<size_t>(col - 2);
  return std::string(before, ' ') + text + std::string(78 - before - cp437(text).size(), ' ');
}

// A note wrapped over rows 22 and 23, as one text.
std::string noteRows(const Rig& rig) {
  auto trimmed = [](std::string t) { return t.erase(t.find_last_not_of(' ') + 1); };
  return trimmed(trimmed(rig.text(22, 3, 76)) + " " + trimmed(rig.text(23, 3, 76)));
}

void blankCodes(PrinterSettings& p) {
  for (int n = 1; n <= 7; ++n) p[n] = "";
}

}  // namespace

TEST(PrintStart, SendsResetCondensedAndWithTheLeftMarginItsCodes) {
  const struct {
    const char* what;
    void (*settings)(PrinterSettings&);
    LeftMargin margin;
    std::string sent;
  } cases[] = {
      {"defaults, margin left alone", [](PrinterSettings&) {}, LeftMargin::off, Reset + Condensed},
      {"defaults, margin set", [](PrinterSettings&) {}, LeftMargin::on, Reset + Condensed + Margin},
      {"margin left alone: its codes are not sent, whatever they are",
       [](PrinterSettings& p) { p[12] = "5"; }, LeftMargin::off, Reset + Condensed},
      {"margin codes blank: the margin byte alone", [](PrinterSettings& p) { p[4] = ""; }, LeftMargin::on,
       Reset + Condensed + "\x0a"},
      {"only the margin set",
       [](PrinterSettings& p) {
         blankCodes(p);
         p[12] = "5";
       },
       LeftMargin::on, "\x05"},
      {"margin 0 is a NUL byte", [](PrinterSettings& p) { p[12] = "0"; }, LeftMargin::on, Reset + Condensed + "\x1bl" + '\0'},
      {"margin blank: its codes alone", [](PrinterSettings& p) { p[12] = ""; }, LeftMargin::on, Reset + Condensed + "\x1bl"},
      {"blank strings send nothing",
       [](PrinterSettings& p) {
         blankCodes(p);
         p[1] = "   ";
         p[12] = "";
       },
       LeftMargin::on, ""},
      {"the user's own codes, in their order",
       [](PrinterSettings& p) {
         p[1] = "27,,64";
         p[2] = "15";
         p[4] = "27,77";
         p[12] = "12";
       },
       LeftMargin::on, std::string("\x1b\0@", 3) + "\x0f" + "\x1bM\x0c"},
  };
  for (const auto& c : cases) {
    Rig rig;
    c.settings(rig.app.printer);
    Printout out(context(rig));
    EXPECT_EQ(start(rig, out, c.margin), true) << c.what;
    EXPECT_EQ(rig.machine.keysTaken, 0) << c.what;
    rig.app.printChannel.close();
    EXPECT_EQ(rig.machine.printed, c.sent) << c.what;
    EXPECT_EQ(jobFiles(rig), c.sent.empty() ? 0 : 1) << c.what;
  }
}

TEST(PrintStart, ShowsThatThePrintoutIsRunning) {
  Rig rig;
  rig.app.master[16] = "E";
  rig.app.screen.PrintAt(24, 1, std::string(80, '#'), 7);
  Printout out(context(rig));
  EXPECT_EQ(start(rig, out, LeftMargin::on), true);
  EXPECT_EQ(rig.row(24), "#" + row24(33, "Ausdruck läuft !") + "#");
  EXPECT_TRUE(rig.spanHasAttr(24, 2, 78, Colour));
  EXPECT_TRUE(rig.machine.sounds.empty());
}

TEST(PrintStart, APrinterNotReadyIsWaitedForUntilEscAndNothingIsSent) {
  const struct {
    const char* what;
    void (*make)(Rig&);
  } cases[] = {
      {"the port is not ready", [](Rig& r) { r.machine.printerStatusByte = 0x10; }},
      {"LPT1 cannot be opened",
       [](Rig& r) {
         r.machine.lpt1Entry = true;
         fs::create_directory(r.dir() / "LPT1");
       }},
  };
  for (const auto& c : cases) {
    Rig rig;
    c.make(rig);
    rig.app.master[16] = "E";
    Printout out(context(rig));
    // Every other key asks the printer again and waits again.
    EXPECT_EQ(start(rig, out, LeftMargin::on, {"x", key::Enter}), std::nullopt) << c.what;
    EXPECT_EQ(rig.machine.sounds.size(), 3u) << c.what;
    EXPECT_EQ(rig.text(24, 2, 78), row24(10, "Drucker bitte startklar machen und dann eine Taste drücken !")) << c.what;
    EXPECT_TRUE(rig.spanHasAttr(24, 2, 78, Colour)) << c.what;
    EXPECT_EQ(start(rig, out, LeftMargin::on, {key::Esc}), false) << c.what;
    EXPECT_TRUE(rig.app.printChannel.bytes().empty()) << c.what;
    rig.app.printChannel.close();
    EXPECT_TRUE(rig.machine.printed.empty()) << c.what;
    EXPECT_EQ(jobFiles(rig), 0) << c.what;
  }
}

TEST(NewSheet, AsksForASheetThenSendsResetAndCondensedButNeverTheMargin) {
  Rig rig;
  rig.app.master[16] = "E";
  Printout out(context(rig));
  ASSERT_EQ(start(rig, out, LeftMargin::on), true);
  out.line("Blatt 1");
  bool more = false;
  EXPECT_FALSE(rig.run([&](App&) { more = out.newSheet(); }));
  EXPECT_EQ(rig.text(24, 2, 78), row24(5, "Bitte neues Blatt in Drucker einlegen! Taste drücken ... (ESC=Abbruch)"));
  EXPECT_EQ(rig.machine.sounds.size(), 1u);
  // The sheet is out of the printer before a new one is asked for.
  EXPECT_EQ(rig.machine.printed, Reset + Condensed + Margin + "Blatt 1\r\n");

  EXPECT_TRUE(rig.run([&](App&) { more = out.newSheet(); }, {" "}));
  EXPECT_TRUE(more);
  EXPECT_EQ(rig.text(24, 33, 16), "Ausdruck läuft !");
  out.line("Blatt 2");
  rig.app.printChannel.close();
  EXPECT_EQ(rig.machine.printed, Reset + Condensed + Margin + "Blatt 1\r\n" + Reset + Condensed + "Blatt 2\r\n");
}

TEST(NewSheet, EscAbandonsTheListAndWhatWasPrintedStaysPrinted) {
  for (std::initializer_list<Step> keys : {std::initializer_list<Step>{key::Esc}, {"x", key::Esc}}) {
    Rig rig;
    Printout out(context(rig));
    ASSERT_EQ(start(rig, out, LeftMargin::off), true);
    out.line("Blatt 1");
    // The second time the printer is gone when the new sheet is in.
    bool more = true;
    rig.machine.printerStatusByte = 0x10;
    EXPECT_TRUE(rig.run([&](App&) { more = out.newSheet(); }, keys));
    EXPECT_FALSE(more);
    EXPECT_EQ(rig.app.printChannel.close(), "DRUCK/1989-06-15_130509.PRN");
    EXPECT_EQ(rig.readFile("DRUCK/1989-06-15_130509.PRN"), Reset + Condensed + "Blatt 1\r\n");
  }
}

// ---------------------------------------------------------------- closing the job

TEST(PrintJob, AJobThatCannotBeKeptIsToldAndCanBeTriedAgainOrGivenUp) {
  struct Case {
    std::string answer;  // none: the prompt is looked at
    bool kept;
  };
  for (const Case& c : {Case{"", false}, Case{key::Enter, true}, Case{key::Esc, false}}) {
    Rig rig;
    Printout out(context(rig));
    ASSERT_EQ(start(rig, out, LeftMargin::off), true);
    out.line("Liste");
    platform::failNextDiskStep(platform::DiskStep::write, std::errc::no_space_on_device);
    if (c.answer.empty()) {
      EXPECT_FALSE(rig.run(closePrintJobOf));
      EXPECT_NE(rig.row(22).find("Die Datei DRUCK/1989-06-15_130509.PRN konnte nicht gespeichert werden:"),
                std::string::npos)
          << rig.row(22);
      continue;
    }
    EXPECT_TRUE(rig.run(closePrintJobOf, {c.answer})) << c.answer;  // the program goes on either way
    EXPECT_EQ(rig.exists("DRUCK/1989-06-15_130509.PRN"), c.kept) << c.answer;
    EXPECT_EQ(rig.exists("DRUCK/1989-06-15_130509.pdf"), c.kept) << "the PDF goes with its job: " << c.answer;
    EXPECT_EQ(rig.machine.printed, Reset + Condensed + "Liste\r\n") << c.answer;
  }
}

TEST(PrintJob, AFailingPrinterIsToldAndTheProgramGoesOn) {
  Rig rig;
  rig.machine.lpt1Entry = true;
  fs::create_symlink("/dev/full", rig.dir() / "LPT1");
  Printout out(context(rig));
  ASSERT_EQ(start(rig, out, LeftMargin::off), true);
  out.line("Liste");
  // At the menu, whose frame covers rows 23-25 only: the note, too long for
  // one row, is wrapped inside a frame of its own and breaks no other.
  rig.app.screen.DrawBox(23, 1, 25, 80, 1, rig.app.colours.keyHelp);
  EXPECT_FALSE(rig.run(closePrintJobOf));
  EXPECT_EQ(rig.row(21), "┌" + std::string("──────────────────────────────────────────────────────────────────────────────") + "┐");
  EXPECT_EQ(rig.row(22), "│ " + std::string("Der Drucker LPT1 konnte nicht beschrieben werden: Kein Platz mehr auf dem") +
                             "    │");
  EXPECT_EQ(rig.row(23), "│ " + std::string("Datenträger. Der Ausdruck steht in DRUCK/1989-06-15_130509.PRN.") +
                             std::string(14, ' ') + "│");
  EXPECT_EQ(rig.readFile("DRUCK/1989-06-15_130509.PRN"), Reset + Condensed + "Liste\r\n");
}

TEST(PrintJob, ThePdfGoesBesideTheJobUnderItsName) {
  const struct {
    const char* earlier;  // a job file of the same second already there
    const char* stem;
  } cases[] = {{nullptr, "DRUCK/1989-06-15_130509"}, {"1989-06-15_130509.PRN", "DRUCK/1989-06-15_130509_2"}};
  for (const auto& c : cases) {
    Rig rig;
    if (c.earlier) {
      fs::create_directory(rig.dir() / "DRUCK");
      rig.writeFile(std::string("DRUCK/") + c.earlier, "frueher");
    }
    Printout out(context(rig));
    ASSERT_EQ(start(rig, out, LeftMargin::off), true);
    out.line("Liste");
    EXPECT_TRUE(rig.run(closePrintJobOf));
    const std::string stem = c.stem;
    EXPECT_EQ(rig.readFile(stem + ".PRN"), Reset + Condensed + "Liste\r\n") << stem;
    EXPECT_TRUE(rig.readFile(stem + ".pdf").starts_with("%PDF-")) << stem;
    EXPECT_EQ(jobFiles(rig), c.earlier ? 3 : 2) << "no other file";
  }
}

TEST(PrintJob, APdfThatCannotBeWrittenIsToldAndTheJobStays) {
  Rig rig;
  // A folder in the PDF's place: nothing can be renamed over it.
  fs::create_directories(rig.dir() / "DRUCK" / "1989-06-15_130509.pdf");
  Printout out(context(rig));
  ASSERT_EQ(start(rig, out, LeftMargin::off), true);
  out.line("Liste");
  EXPECT_FALSE(rig.run(closePrintJobOf));
  EXPECT_EQ(rig.text(22, 3, 74), "Die PDF-Datei DRUCK/1989-06-15_130509.pdf konnte nicht geschrieben werden:");
  EXPECT_EQ(rig.text(23, 3, 57), "Ist ein Verzeichnis. Der Ausdruck selbst ist gespeichert.");
  EXPECT_EQ(rig.text(24, 3, 32), "Bitte drücken Sie eine Taste ...");
  EXPECT_EQ(rig.readFile("DRUCK/1989-06-15_130509.PRN"), Reset + Condensed + "Liste\r\n");

  Rig again;
  fs::create_directories(again.dir() / "DRUCK" / "1989-06-15_130509.pdf");
  Printout second(context(again));
  ASSERT_EQ(start(again, second, LeftMargin::off), true);
  second.line("Liste");
  EXPECT_TRUE(again.run(closePrintJobOf, {" "})) << "a key and the program goes on";
  EXPECT_EQ(again.text(22, 2, 78), " Ausdruck gespeichert: DRUCK/1989-06-15_130509.PRN (ohne PDF)" + std::string(17, ' '));
  EXPECT_EQ(again.text(23, 2, 78), std::string(78, ' '));
  EXPECT_TRUE(again.exists("DRUCK/1989-06-15_130509.PRN"));
}

// A folder of the print jobs that cannot be made or written is no printer's
// fault: it is told with the system's reason, ENTER tries again, ESC gives
// the printout up. A folder without the right to write it cannot be shown
// to root, who may write anyway.
TEST(PrintStart, AFolderForTheJobsThatCannotBeUsedIsToldAsWhatItIs) {
  const struct {
    const char* what;
    void (*make)(Rig&);
    const char* told;
    bool needsNonRoot;
  } cases[] = {
      {"a file in its place", [](Rig& r) { r.writeFile("DRUCK", "kein Ordner"); },
       "Der Ordner DRUCK kann nicht beschrieben werden: Kein Verzeichnis", false},
      {"a broken link in its place", [](Rig& r) { fs::create_symlink("/nonexistent/druck", r.dir() / "Druck"); },
       "Der Ordner Druck kann nicht angelegt werden: Eine Datei dieses Namens ist schon da", false},
      {"a data folder without the right to write",
       [](Rig& r) { fs::permissions(r.dir(), fs::perms::owner_read | fs::perms::owner_exec); },
       "Der Ordner DRUCK kann nicht angelegt werden: Keine Berechtigung", true},
  };
  for (const auto& c : cases) {
    if (c.needsNonRoot && ::geteuid() == 0) continue;
    Rig rig;
    c.make(rig);
    Printout out(context(rig));
    // Other keys are not an answer; ENTER asks the folder again.
    EXPECT_EQ(start(rig, out, LeftMargin::on, {"x", key::Enter}), std::nullopt) << c.what;
    EXPECT_EQ(noteRows(rig), c.told) << c.what;
    EXPECT_EQ(rig.text(24, 3, 51), "ENTER = nochmal versuchen   ESC = Ausdruck aufgeben") << c.what;
    EXPECT_EQ(rig.row(24).find("startklar"), std::string::npos) << c.what;
    EXPECT_EQ(rig.machine.keysTaken, 2) << c.what;
    EXPECT_EQ(start(rig, out, LeftMargin::on, {key::Esc}), false) << c.what;
    EXPECT_TRUE(rig.app.printChannel.bytes().empty()) << c.what;
    fs::permissions(rig.dir(), fs::perms::owner_all);
  }
  // Put right while the message waits, ENTER starts the printout.
  Rig rig;
  rig.writeFile("DRUCK", "kein Ordner");
  rig.machine.onTick([&] { fs::remove(rig.dir() / "DRUCK"); });
  Printout out(context(rig));
  EXPECT_EQ(start(rig, out, LeftMargin::off, {platform::Ticks{1}, key::Enter}), true);
  EXPECT_TRUE(fs::is_directory(rig.dir() / "DRUCK"));
  EXPECT_EQ(rig.text(24, 33, 16), "Ausdruck läuft !");
}

// A printer that stops taking bytes costs neither the program nor the
// printout: the job file and its PDF are there while the printer is waited
// for, row 24 says so, and ESC or 30 seconds without a byte end the wait
// with a note that says where the printout is.
TEST(PrintJob, APrinterThatStallsIsWaitedForWithTheJobKeptAndCanBeGivenUp) {
  const struct {
    const char* what;
    std::initializer_list<Step> keys;
    const char* told;
    long atMostMs;
  } cases[] = {
      {"ESC", {platform::Ticks{15}, key::Esc},
       "Der Drucker LPT1 wurde aufgegeben. Der Ausdruck ist in DRUCK/1989-06-15_130509.PRN gespeichert.", 1000},
      {"30 seconds without a byte", {platform::Ticks{560}},
       "Der Drucker LPT1 hat 30 Sekunden lang keine Daten angenommen. Der Ausdruck ist in "
       "DRUCK/1989-06-15_130509.PRN gespeichert.",
       30100},
  };
  for (const auto& c : cases) {
    Rig rig;
    rig.machine.lpt1Entry = true;
    PipePrinter printer(rig);
    Printout out(context(rig));
    ASSERT_EQ(start(rig, out, LeftMargin::off), true);
    const std::string line(150, 'x');
    while (rig.app.printChannel.bytes().size() < printer.room() * 2) out.line(line);
    const std::string job = rig.app.printChannel.bytes();
    bool keptWhileWaiting = false;
    std::string shownWhileWaiting;
    rig.machine.onTick([&] {
      if (rig.row(24).find("Drucker nimmt") == std::string::npos) return;
      keptWhileWaiting = rig.exists("DRUCK/1989-06-15_130509.PRN") && rig.exists("DRUCK/1989-06-15_130509.pdf");
      shownWhileWaiting = rig.text(24, 2, 78);
    });
    // The note waits for a key, the script's end.
    EXPECT_FALSE(rig.run(closePrintJobOf, c.keys)) << c.what;
    EXPECT_TRUE(keptWhileWaiting) << c.what;
    EXPECT_EQ(shownWhileWaiting, row24(10, "Drucker nimmt keine Daten an ...  ESC = Drucker aufgeben")) << c.what;
    EXPECT_LE(rig.machine.elapsedMs, c.atMostMs) << c.what;
    EXPECT_EQ(noteRows(rig), c.told) << c.what;
    EXPECT_EQ(rig.text(24, 3, 32), "Bitte drücken Sie eine Taste ...") << c.what;
    EXPECT_EQ(rig.readFile("DRUCK/1989-06-15_130509.PRN"), job) << c.what;
    EXPECT_EQ(printer.taken(), job.substr(0, printer.room())) << "what the pipe held, no more: " << c.what;
  }
}

// LPT1 that is a regular file (or a link to one) is no printer: its bytes
// stay as they were, and the printout, kept in DRUCK, says so once, also
// when a sheet went to the printer before the end.
TEST(PrintJob, AnLpt1ThatIsNoPrinterIsToldOnceAndNeverWritten) {
  for (const bool link : {false, true}) {
    Rig rig;
    rig.machine.lpt1Entry = true;
    rig.writeFile(link ? "bashrc" : "LPT1", "alias ll='ls -l'\n");
    if (link) fs::create_symlink("bashrc", rig.dir() / "LPT1");
    rig.app.printer[11] = "E";
    Printout out(context(rig));
    ASSERT_EQ(start(rig, out, LeftMargin::off), true);
    out.line("Blatt 1");
    bool more = false;
    EXPECT_TRUE(rig.run([&](App&) { more = out.newSheet(); }, {" "})) << link;
    out.line("Blatt 2");
    EXPECT_FALSE(rig.run(closePrintJobOf)) << "the note waits for a key: " << link;
    EXPECT_EQ(noteRows(rig),
              "LPT1 ist kein Drucker (eine gewöhnliche Datei) - der Ausdruck bleibt in DRUCK/1989-06-15_130509.PRN.")
        << link;
    EXPECT_TRUE(rig.run(closePrintJobOf, {" "})) << "told once, and the job is closed: " << link;
    EXPECT_EQ(rig.readFile(link ? "bashrc" : "LPT1"), "alias ll='ls -l'\n") << link;
    EXPECT_EQ(rig.readFile("DRUCK/1989-06-15_130509.PRN"), Reset + Condensed + "Blatt 1\r\n" + Reset + Condensed +
                                                                "Blatt 2\r\n")
        << link;
  }
}

// ---------------------------------------------------------------- where the printout goes

namespace {

PrintContext sendingTo(Rig& rig, PrintTargets targets, std::chrono::milliseconds lpLimit = platform::LpTimeLimit) {
  PrintContext c = context(rig);
  c.targets = std::move(targets);
  c.lpTimeLimit = lpLimit;
  return c;
}

// Prints one line and closes the job; false when the script ran out (a note
// waits for a key).
bool printLine(Rig& rig, const PrintContext& c, const std::string& text, std::initializer_list<Step> keys = {}) {
  Printout out(c);
  if (start(rig, out, LeftMargin::off) != true) return false;
  out.line(text);
  return rig.run([&](App&) { closePrintJob(c); }, keys);
}

const PrintTargets LptOnly{true, {}};
const PrintTargets QueueOnly{false, {"Buero"}};

}  // namespace

// After every printout the message rows say where it is and where it went.
// Only a CUPS queue's answer waits for a key; the line alone stays until the
// next screen draws over it, and row 24 keeps what the list said there.
TEST(PrintJob, ALineSaysWhereThePrintoutIsAndWhereItWent) {
  const struct {
    const char* what;
    PrintTargets targets;
    bool lpt1;  // an LPT1 entry in the folder
    const char* told;
    bool waits;
    bool printerFed;
  } cases[] = {
      {"no printer named", LptOnly, false, "Ausdruck gespeichert: DRUCK/1989-06-15_130509.PRN und .pdf", false, false},
      {"LPT1", LptOnly, true, "Ausdruck gespeichert: DRUCK/1989-06-15_130509.PRN und .pdf, an LPT1", false, true},
      {"a queue, LPT1 not named", QueueOnly, true,
       "Ausdruck gespeichert: DRUCK/1989-06-15_130509.PRN und .pdf, an lp:Buero (Auftrag Buero-42).", true, false},
      {"both and the default queue", {true, {"Buero", std::nullopt}}, true,
       "Ausdruck gespeichert: DRUCK/1989-06-15_130509.PRN und .pdf, an LPT1, an lp:Buero (Auftrag Buero-42), an lp "
       "(Auftrag Buero-42).",
       true, true},
  };
  for (const auto& c : cases) {
    Rig rig;
    StandInLp lp;
    std::optional<PipePrinter> printer;
    if (c.lpt1) {
      rig.machine.lpt1Entry = true;
      printer.emplace(rig);
    }
    EXPECT_EQ(printLine(rig, sendingTo(rig, c.targets), "Liste"), !c.waits) << c.what;
    EXPECT_EQ(noteRows(rig), c.told) << c.what;
    if (c.waits)
      EXPECT_EQ(rig.text(24, 3, 32), "Bitte drücken Sie eine Taste ...") << c.what;
    else
      EXPECT_EQ(rig.text(24, 2, 78), row24(33, "Ausdruck läuft !")) << c.what;
    EXPECT_EQ(lp.calls().size(), c.targets.cupsQueues.size()) << c.what;
    const std::string job = rig.readFile("DRUCK/1989-06-15_130509.PRN");
    EXPECT_EQ(job, Reset + Condensed + "Liste\r\n") << c.what;
    if (printer) {
      EXPECT_EQ(printer->taken(), c.printerFed ? job : "") << c.what;
    }
  }
}

// Each printout's PDF goes to each queue once, once it is written, the
// queue's name as one argument however a shell would read it.
TEST(PrintJob, EachPrintoutsPdfGoesToTheQueueOnce) {
  Rig rig;
  StandInLp lp;
  const SettingsRead read = settingsFromText("Drucker=lp:Buero;rm$(x)\r\n");
  ASSERT_FALSE(read.refused()) << read.refusal;
  const PrintContext c = sendingTo(rig, read.settings.printTo);
  EXPECT_TRUE(printLine(rig, c, "Erste", {" "}));
  EXPECT_TRUE(printLine(rig, c, "Zweite", {" "}));
  EXPECT_EQ(lp.calls(),
            (std::vector<std::string>{
                "[-d][Buero;rm$(x)][-t][ZELVAN DRUCK/1989-06-15_130509][--][DRUCK/1989-06-15_130509.pdf] %PDF-",
                "[-d][Buero;rm$(x)][-t][ZELVAN DRUCK/1989-06-15_130509_2][--][DRUCK/1989-06-15_130509_2.pdf] %PDF-"}));
  EXPECT_EQ(rig.readFile("DRUCK/1989-06-15_130509_2.PRN"), Reset + Condensed + "Zweite\r\n");
  EXPECT_EQ(rig.text(22, 2, 78), std::string(78, ' ')) << "a key, and the note is gone";
}

// A queue that does not take the printout is told with lp's reason; the job
// file and its PDF stay. Without a PDF there is nothing to hand over.
TEST(PrintJob, AQueueThatFailsIsToldWithItsReason) {
  const struct {
    const char* what;
    const char* then;
    bool pdfBlocked;
    const char* told;
    size_t calls;
  } cases[] = {
      {"lp refuses", "echo 'lp: Der Drucker oder die Klasse existiert nicht.' >&2; exit 1", false,
       "Ausdruck gespeichert: DRUCK/1989-06-15_130509.PRN und .pdf, lp:Buero: lp: Der Drucker oder die Klasse "
       "existiert nicht.",
       1},
      {"lp hangs", "sleep 20", false,
       "Ausdruck gespeichert: DRUCK/1989-06-15_130509.PRN und .pdf, lp:Buero: lp hat in 300 Millisekunden nicht "
       "geantwortet und wurde abgebrochen.",
       1},
      {"no PDF", "", true,
       "Ausdruck gespeichert: DRUCK/1989-06-15_130509.PRN (ohne PDF), lp:Buero: nicht übergeben, es gibt keine "
       "PDF-Datei.",
       0},
  };
  for (const auto& c : cases) {
    Rig rig;
    StandInLp lp(c.then);
    if (c.pdfBlocked) fs::create_directories(rig.dir() / "DRUCK" / "1989-06-15_130509.pdf");
    const auto began = std::chrono::steady_clock::now();
    // The PDF's own note first, when it cannot be written.
    std::initializer_list<Step> keys = {" "};
    EXPECT_FALSE(printLine(rig, sendingTo(rig, QueueOnly, std::chrono::milliseconds(300)), "Liste",
                           c.pdfBlocked ? keys : std::initializer_list<Step>{}))
        << c.what;
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(2)) << c.what;
    EXPECT_EQ(noteRows(rig), c.told) << c.what;
    EXPECT_EQ(rig.text(24, 3, 32), "Bitte drücken Sie eine Taste ...") << c.what;
    EXPECT_EQ(lp.calls().size(), c.calls) << c.what;
    EXPECT_EQ(rig.readFile("DRUCK/1989-06-15_130509.PRN"), Reset + Condensed + "Liste\r\n") << c.what;
  }
}

// With Drucker=lp the LPT1 entry is neither waited for nor written, also
// between the sheets; the job file and its PDF are kept all the same.
TEST(PrintJob, AQueueAloneLeavesTheLpt1EntryAlone) {
  Rig rig;
  StandInLp lp;
  rig.machine.lpt1Entry = true;
  rig.app.settings.printTo = {false, {std::nullopt}};
  rig.app.printer[11] = "E";
  {
    PipePrinter printer(rig);
    Printout out(rig.app.printing());
    ASSERT_EQ(start(rig, out, LeftMargin::off), true);
    out.line("Blatt 1");
    bool more = false;
    EXPECT_TRUE(rig.run([&](App&) { more = out.newSheet(); }, {" "}));
    EXPECT_TRUE(more);
    out.line("Blatt 2");
    EXPECT_TRUE(rig.run(closePrintJobOf, {" "}));
    EXPECT_EQ(printer.taken(), "");
  }
  // A printer that would not be ready is no reason to wait.
  fs::remove(rig.dir() / "LPT1");
  fs::create_symlink("/nonexistent/lp0", rig.dir() / "LPT1");
  Printout out(rig.app.printing());
  EXPECT_EQ(start(rig, out, LeftMargin::off), true);
  out.line("Noch eine");
  EXPECT_TRUE(rig.run(closePrintJobOf, {" "}));
  EXPECT_EQ(lp.calls().size(), 2u);
  EXPECT_TRUE(rig.readFile("DRUCK/1989-06-15_130509.pdf").starts_with("%PDF-"));
  EXPECT_EQ(rig.readFile("DRUCK/1989-06-15_130509.PRN"),
            Reset + Condensed + "Blatt 1\r\n" + Reset + Condensed + "Blatt 2\r\n");
}
