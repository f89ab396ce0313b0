// The real program's command line, run in a pipe with no terminal anywhere:
// help, version and the PDF of a job file must answer there, anything else
// is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/pdf_tools.h"
#include "support/python_csv.h"
#include "support/shell.h"
#include "support/temp_folder.h"
#include "zelvan_version.h"

namespace {

namespace fs = std::filesystem;

// Starts the built binary through a shell, catches its exit status, standard output and standard
// error, and compares them with the expected texts. run() builds the command line and returns an
// Outcome; the tests feed it from tables of cases. Tests that need files set up a fresh scratch
// folder first and make it the working directory, which is also the data folder the program reads
// its settings, printer and trip files from. Afterwards they look at the files left there, PDFs
// through pdf_tools and CSV files through a Python reader. Exit status 1 stands for a start or an
// export that failed, 2 for a refused command line or for help that could not be written.
struct Outcome {
  int status = -1;
  // out stays empty when run() sends standard output elsewhere, so such a test can judge by status
  // and err alone.
  std::string out, err;
};

// Runs the program with the given arguments, stdin from /dev/null, in the
// folder given or the tests' own, with the environment variables given
// ("NAME=value ...") besides the tests' own.
Outcome run(const std::string& arguments, const std::string& stdoutTo = "", const fs::path& folder = {},
            const std::string& environment = "") {
  // The process id keeps test processes running side by side apart. Calls within one process reuse
  // the name, so run() has to read and remove the file before it returns, and two threads could
  // not call it at once.
  const fs::path errFile = fs::temp_directory_path() / ("zelvan-cli-" + std::to_string(::getpid()) + ".err");
  // environment and arguments go in unquoted on purpose: the shell takes NAME=value as an
  // assignment, expands $PWD in it, splits the arguments at blanks and turns '' into one empty
  // argument. A case with special characters has to bring its own quotes.
  std::string command = environment + (environment.empty() ? "" : " ") + shellQuoted(ZELVAN_BINARY) + " " + arguments +
                        " </dev/null 2>" + shellQuoted(errFile.string());
  // The cd comes before the assignments, so $PWD in environment already means the given folder.
  // With && a failed cd ends the command instead of running the program in the wrong place.
  if (!folder.empty()) command = "cd " + shellQuoted(folder.string()) + " && " + command;
  // Appended last, so the redirection applies to the program and not to the cd before it.
  if (!stdoutTo.empty()) command += " >" + stdoutTo;
  const CommandRun ran = runCommand(command);
  // Read after the command has ended, when standard error is complete.
  Outcome o{ran.status, ran.out, fileBytes(errFile)};
  fs::remove(errFile);
  return o;
}

// An empty part counts as found, since find returns 0 for it; a check with an empty text would
// prove nothing.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(CommandLine, HelpNamesTheDataFolderAndTheOptions) {
  const Outcome o = run("--help");
  EXPECT_EQ(o.status, 0);
  // The usage lines are pinned to the letter, their alignment included. The rest of the help is
  // checked by fragments, so its wording can change around them.
  EXPECT_TRUE(
      o.out.starts_with("Aufruf: zelvan [--help | --version\n"
                        "               | --pdf [--papier=PAPIER] DRUCKDATEI [PDF-DATEI]\n"
                        "               | --csv JAHR [CSV-DATEI]]\n"))
      << o.out;
  EXPECT_TRUE(contains(o.out, "Reisekosten")) << o.out;
  EXPECT_TRUE(contains(o.out, "Datendateien im aktuellen Ordner")) << o.out;
  // The line break and two blanks in front pin the option to the start of its own help line; a
  // mention inside a sentence would not match.
  EXPECT_TRUE(contains(o.out, "\n  --help ")) << o.out;
  EXPECT_TRUE(contains(o.out, "\n  --version ")) << o.out;
  EXPECT_TRUE(contains(o.out, "\n  --pdf DRUCKDATEI [PDF-DATEI]\n")) << o.out;
  EXPECT_TRUE(contains(o.out, "72 Zeilen")) << o.out;
  EXPECT_TRUE(contains(o.out, "\n  --papier=A4, --papier=Endlos\n")) << o.out;
  EXPECT_TRUE(contains(o.out, "Einstellung Papier in ZELVAN.INI")) << o.out;
  EXPECT_TRUE(contains(o.out, "\n  --csv JAHR [CSV-DATEI]\n")) << o.out;
  EXPECT_FALSE(contains(o.out, "\x1b")) << "no terminal sequences";
  EXPECT_EQ(o.err, "");
}

TEST(CommandLine, VersionIsTheBuildsVersion) {
  const Outcome o = run("--version");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, std::string("ZELVAN ") + ZELVAN_VERSION + "\n");
  // regex_match covers the whole output, so it has to be one line with at least two numeric parts:
  // 1.2 and 1.2.3 pass, 1 or 1.2-beta do not.
  EXPECT_TRUE(std::regex_match(o.out, std::regex("ZELVAN [0-9]+\\.[0-9]+(\\.[0-9]+)*\n"))) << o.out;
  EXPECT_EQ(o.err, "");
}

TEST(CommandLine, AnythingElseIsRefusedWithStatus2) {
  const struct {
    const char* arguments;
    // The argument the message must quote, which is the one that does not fit: for "--help
    // --farbe" that is --farbe, not --help. The last case passes one empty argument, which is
    // refused with status 2, while no argument at all starts the program itself.
    const char* named;
  } cases[] = {
      {"--bogus", "\"--bogus\""},
      {"STAMM4.DAT", "\"STAMM4.DAT\""},
      {"-h", "\"-h\""},
      {"--help --farbe", "\"--farbe\""},
      {"--papier=A4 --pdf A.PRN", "\"--papier=A4\""},  // an option of --pdf only
      {"''", "\"\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Outcome o = run(c.arguments);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "") << "neither help nor a screen";
    EXPECT_TRUE(contains(o.err, c.named)) << o.err;
    EXPECT_TRUE(contains(o.err, "zelvan --help")) << o.err;
  }
}

TEST(CommandLine, OutputThatCannotBeWrittenIsAFailure) {
  // /dev/full can be opened, but writes to it fail for lack of space. With buffered output the
  // failure may show no earlier than at the flush, so the program has to check its output before
  // it ends with status 0.
  const Outcome o = run("--help", "/dev/full");
  EXPECT_EQ(o.status, 2);
  EXPECT_TRUE(contains(o.err, "Kein Platz mehr")) << o.err;
}

TEST(CommandLine, WithoutATerminalTheProgramDoesNotStart) {
  // No argument means the normal start. Standard input is /dev/null and standard output a pipe, so
  // the terminal check fails, and it does so with status 1, as the command line itself is in
  // order.
  const Outcome o = run("");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "ZELVAN konnte nicht starten: Ein- und Ausgabe sind kein Terminal.\n");
}

// ------------------------------------------------------------------ --pdf

// A scratch folder for the job files, removed with it.
struct Folder : TempFolder {
  // The prefix tells these folders from those of other tests. Having a constructor of its own also
  // lets the tests declare a const Folder without an initializer.
  Folder() : TempFolder("zelvan-pdf-cli") {}
};

// Two pages of 72 lines: "Seite 1", a form feed, "Seite 2 für Sie".
const std::string TwoPageJob = "\x1b@\x1bR\x02Seite 1\r\n\x0cSeite 2 f\x81r Sie\r\n";

std::string drucker(const std::string& sheetLength) {
  std::string text;
  for (int n = 1; n <= 20; ++n) text += "\"" + std::string(n == 13 ? sheetLength : "") + "\"\r\n";
  return text;
}

TEST(CommandLine, PdfOfAJobFileBesideItOrUnderTheNameGiven) {
  NEED_PDF_TOOLS();
  const struct {
    const char* arguments;
    const char* written;
    std::string druckerDat;  // none when empty
    // A line is 12 points high, six to the inch: 72 lines make 864 points and 66 lines make 792.
    // The width stays at 612 points, 8.5 inches.
    double pageHeight;       // points
  } cases[] = {
      {"--pdf JOB.PRN", "JOB.pdf", "", 864},
      {"--pdf JOB.PRN ../aus.pdf", "../aus.pdf", "", 864},
      {"--pdf alt/1989-06-15_130509_2.PRN", "alt/1989-06-15_130509_2.pdf", "", 864},
      {"--pdf JOB.PRN", "JOB.pdf", drucker("66"), 792},  // the folder's sheet length
      {"--pdf JOB.PRN", "JOB.pdf", drucker(""), 864},    // none given: 72 lines
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Folder folder;
    // One level below the scratch folder, so that ../aus.pdf still lands inside it and is removed
    // with it.
    const fs::path here = folder.path() / "hier";
    fs::create_directories(here / "alt");
    // Both jobs are there in each case. The one in alt shows that the default PDF goes beside its
    // job rather than into the working directory, with just the extension replaced.
    for (const char* job : {"JOB.PRN", "alt/1989-06-15_130509_2.PRN"})
      std::ofstream(here / job, std::ios::binary) << TwoPageJob;
    if (!c.druckerDat.empty()) std::ofstream(here / "DRUCKER.DAT", std::ios::binary) << c.druckerDat;
    const Outcome o = run(c.arguments, "", here);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "");
    const std::string pdf = (here / c.written).string();
    // Two pages of the same size. The outer parentheses keep the macro from splitting its argument
    // at the commas inside the braces.
    EXPECT_EQ(pdf_tools::pageSizes(pdf), (std::vector<pdf_tools::PageSize>(2, {612, c.pageHeight})));
    // The form feed separates the pages without adding a line to either, and the job's byte 0x81
    // must come out as a UTF-8 ü.
    EXPECT_EQ(pdf_tools::pageLines(pdf), (std::vector<std::vector<std::string>>{{"Seite 1"}, {"Seite 2 für Sie"}}));
  }
}

TEST(CommandLine, APdfThatCannotBeMadeIsToldWithStatus1) {
  const struct {
    const char* arguments;
    // The whole of standard error, so a second message would fail the case too. In "./JOB.PRN" the
    // job is spelt differently, so comparing the two names as text would not find that they are
    // the same file.
    const char* told;
  } cases[] = {
      {"--pdf FEHLT.PRN",
       "zelvan: Die Druckdatei \"FEHLT.PRN\" kann nicht gelesen werden: Datei oder Verzeichnis "
       "nicht vorhanden\n"},
      {"--pdf ORDNER", "zelvan: Die Druckdatei \"ORDNER\" kann nicht gelesen werden: Ist ein Verzeichnis\n"},
      {"--pdf JOB.PRN FEHLT/JOB.pdf",
       "zelvan: Die PDF-Datei \"FEHLT/JOB.pdf\" kann nicht geschrieben werden: Datei oder Verzeichnis nicht "
       "vorhanden\n"},
      {"--pdf JOB.PRN ORDNER", "zelvan: Die PDF-Datei \"ORDNER\" kann nicht geschrieben werden: Ist ein Verzeichnis\n"},
      {"--pdf JOB.PRN ./JOB.PRN", "zelvan: Die PDF-Datei wäre die Druckdatei \"JOB.PRN\" selbst.\n"},
      {"--pdf JOB.pdf", "zelvan: Die PDF-Datei wäre die Druckdatei \"JOB.pdf\" selbst.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Folder folder;
    folder.write("JOB.PRN", TwoPageJob);
    // Holds the job's bytes and not a PDF: in the case "--pdf JOB.pdf" it is a readable job whose
    // default output name is the job itself.
    folder.write("JOB.pdf", TwoPageJob);
    // A directory serves as the unreadable job in one case and as the unwritable target in
    // another.
    fs::create_directory(folder.path() / "ORDNER");
    const Outcome o = run(c.arguments, "", folder.path());
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, c.told);
    EXPECT_EQ(folder.read("JOB.PRN"), TwoPageJob) << "the job file stays as it was";
    EXPECT_EQ(folder.read("JOB.pdf"), TwoPageJob);
  }
}

// A job past the page limit gets a whole PDF of its first 100,000 pages,
// and the status says it is not all of it.
TEST(CommandLine, APdfEndedAtALimitIsToldWithStatus1) {
  Folder folder;
  // The 100,000 form feeds end as many blank pages, and the x opens page 100,001, the first one
  // past the limit.
  folder.write("JOB.PRN", std::string(100'000, '\x0c') + "x");
  const Outcome o = run("--pdf JOB.PRN", "", folder.path());
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err,
            "zelvan: Die PDF-Datei \"JOB.pdf\" ist unvollständig: Der Ausdruck hat mehr als 100.000 Seiten; die "
            "PDF-Datei zeigt nur die ersten 100.000\n");
  // Looks for the page count in the raw bytes, so no PDF tools are needed. The blank after the
  // number keeps a longer count such as 1000001 from matching.
  EXPECT_TRUE(contains(folder.read("JOB.pdf"), "/Type /Pages /Count 100000 "));
}

// A job of graphics alone is drawn, no longer one blank sheet; graphics the
// PDF cannot show are told once on standard error, the first named, and
// the PDF is whole all the same: status 0.
TEST(CommandLine, GraphicsAreDrawnAndWhatCannotBeIsTold) {
  NEED_PDF_TOOLS();
  // After ESC L comes the column count, low byte first: 0x30 and 0x00 are 48 columns, and 48 bytes
  // follow. The explicit length of 4 is needed because the text holds a zero byte, at which a
  // plain C string would end.
  const std::string block =
      std::string("\x1bL\x30\x00", 4) + std::string(48, '\xff');  // 0.4 inch of 120 columns an inch
  const struct {
    const char* what;
    std::string job;
    const char* told;
    // One block is 48 / 120 = 0.4 inch, 28.8 pixels, so 29. Two blocks are 57.6, so 58. The job
    // with nothing but a cut-off image announces 100 columns (0x64), brings 2 and leaves no ink.
    int inkedWidth;  // pixels at 72 an inch, as near as one
  } cases[] = {
      {"graphics alone", block, "", 29},
      {"a density of 24 needles and a job cut off in its last image",
       block + std::string("\x1b*\x27\x01\x00", 5) + "abc" + block + std::string("\r\n\x1bK\x64\x00", 6) +
           std::string(30, '\x01'),
       "zelvan: Die Druckdatei \"JOB.PRN\" enthält Grafik, die nicht gezeichnet werden kann: ESC * mit Dichte 39 (und "
       "eine weitere)\n",
       58},
      {"a job cut off in its only image", std::string("\x1bK\x64\x00\x01\x02", 6),
       "zelvan: Die Druckdatei \"JOB.PRN\" enthält Grafik, die nicht gezeichnet werden kann: ESC K, von der "
       "Druckdatei nach 2 von 100 Spalten abgeschnitten\n",
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Folder folder;
    folder.write("JOB.PRN", c.job);
    const Outcome o = run("--pdf JOB.PRN", "", folder.path());
    EXPECT_EQ(o.status, 0);
    // The second job has two faults but gets one message: the ESC * image of density 39 (0x27) is
    // named, and the ESC K image cut off at the end is counted as the further one.
    EXPECT_EQ(o.err, c.told);
    const std::string pdf = (folder.path() / "JOB.pdf").string();
    EXPECT_EQ(pdf_tools::pageSizes(pdf).size(), 1u);
    // At 72 pixels an inch a pixel is one point. The tolerance of 1 takes up the rounding of 28.8
    // and 57.6.
    EXPECT_NEAR(pdf_tools::raster(pdf, 1, 72).inkedWidth(), c.inkedWidth, 1);
  }
}

TEST(CommandLine, AnUnreadablePrinterFileStopsThePdf) {
  Folder folder;
  folder.write("JOB.PRN", TwoPageJob);
  // A directory cannot be read as a file even by root, which permission bits would not ensure. The
  // name in small letters shows that the printer file is found in either case, while the message
  // uses capitals.
  fs::create_directory(folder.path() / "drucker.dat");
  const Outcome o = run("--pdf JOB.PRN", "", folder.path());
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "zelvan: DRUCKER.DAT kann nicht gelesen werden: Ist ein Verzeichnis\n");
  EXPECT_FALSE(fs::exists(folder.path() / "JOB.pdf"));
}

// A settings file with a fault stops every start on the data folder before
// a terminal is asked for: the message is the settings', not the missing
// terminal's, and nothing is written to the folder or to standard output.
TEST(CommandLine, ASettingsFileWithAFaultStopsTheStartBeforeTheTerminal) {
  const struct {
    // Names the case in a failure, since the arguments of the normal start are empty.
    const char* what;
    const char* arguments;
    const char* told;
  } cases[] = {
      {"program", "",
       "ZELVAN konnte nicht starten: ZELVAN.INI, Zeile 2: unbekannte Einstellung \"Farbe\" (bekannt sind: Drucker, "
       "Waehrung, Papier)\n"},
      {"--pdf", "--pdf JOB.PRN",
       "zelvan: ZELVAN.INI, Zeile 2: unbekannte Einstellung \"Farbe\" (bekannt sind: Drucker, Waehrung, "
       "Papier)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Folder folder;
    // A good job, so that the settings are the one thing that can stop --pdf.
    folder.write("JOB.PRN", TwoPageJob);
    folder.write("zelvan.ini", "# Einstellungen\r\nFarbe=blau\r\n");
    const Outcome o = run(c.arguments, "", folder.path());
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, c.told);
    EXPECT_FALSE(fs::exists(folder.path() / "JOB.pdf"));
    EXPECT_FALSE(fs::exists(folder.path() / "STAMM4.DAT"));
  }
  // A file that is there but cannot be read is refused the same way.
  const Folder folder;
  // Here the name is in capitals, and a directory again stands for a file that cannot be read.
  fs::create_directory(folder.path() / "ZELVAN.INI");
  const Outcome o = run("", "", folder.path());
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err,
            "ZELVAN konnte nicht starten: Die Datei ZELVAN.INI konnte nicht gelesen werden: Ist ein Verzeichnis\n");
}

// Settings that fit let the start go on, here as far as the terminal, and
// --pdf makes its PDF.
TEST(CommandLine, ASettingsFileThatFitsLetsTheStartGoOn) {
  const Folder folder;
  folder.write("JOB.PRN", TwoPageJob);
  // The currency's key is written with an ä in UTF-8, a second spelling besides Waehrung, and
  // Drucker takes a list separated by commas.
  folder.write("ZELVAN.INI", "Drucker=LPT1, lp:Buero\r\nW\xC3\xA4hrung=EUR\r\n");
  Outcome o = run("", "", folder.path());
  EXPECT_EQ(o.status, 1);
  // Getting as far as the terminal message proves that the settings were accepted, as a fault in
  // them would have been told first.
  EXPECT_EQ(o.err, "ZELVAN konnte nicht starten: Ein- und Ausgabe sind kein Terminal.\n");
  o = run("--pdf JOB.PRN", "", folder.path());
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  EXPECT_TRUE(fs::exists(folder.path() / "JOB.pdf"));
}

// The sheets are the continuous form unless ZELVAN.INI says A4, and
// --papier has the last word; the pages and their text stay the same.
TEST(CommandLine, PdfOnThePaperOfTheSettingOrOfTheOption) {
  NEED_PDF_TOOLS();
  const struct {
    const char* settings;  // ZELVAN.INI, none when empty
    const char* arguments;
    // Points. A4 is 210 x 297 mm, that is 595.28 x 841.89, so sizes are compared within 0.5. The
    // table also shows that the paper's name may be in small letters and that the option may stand
    // before, between or after the file names.
    double width, height;
  } cases[] = {
      {"", "--pdf JOB.PRN", 612, 864},
      {"Papier=A4\r\n", "--pdf JOB.PRN", 595, 842},
      {"Papier=Endlos\r\n", "--pdf JOB.PRN", 612, 864},
      {"", "--pdf --papier=A4 JOB.PRN", 595, 842},
      {"", "--pdf JOB.PRN --papier=a4", 595, 842},
      {"", "--pdf JOB.PRN aus.pdf --papier=A4", 595, 842},
      {"Papier=A4\r\n", "--pdf --papier=endlos JOB.PRN", 612, 864},
      {"Papier=Endlos\r\n", "--pdf --papier=A4 JOB.PRN", 595, 842},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.settings) + " " + c.arguments);
    const Folder folder;
    folder.write("JOB.PRN", TwoPageJob);
    // An empty text means no settings file at all, which is not the same as an empty file.
    if (*c.settings) folder.write("ZELVAN.INI", c.settings);
    const Outcome o = run(c.arguments, "", folder.path());
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    const fs::path pdf = folder.path() / (contains(c.arguments, "aus.pdf") ? "aus.pdf" : "JOB.pdf");
    const std::vector<pdf_tools::PageSize> sizes = pdf_tools::pageSizes(pdf.string());
    // Stops the case here if pages are missing; with an empty list the loop below would pass
    // without checking anything.
    ASSERT_EQ(sizes.size(), 2u);
    for (const pdf_tools::PageSize& size : sizes) {
      EXPECT_NEAR(size.width, c.width, 0.5);
      EXPECT_NEAR(size.height, c.height, 0.5);
    }
    EXPECT_EQ(pdf_tools::pageLines(pdf.string()),
              (std::vector<std::vector<std::string>>{{"Seite 1"}, {"Seite 2 für Sie"}}));
  }
}

// A font configuration of the system's fonts without some of them, for the
// program to find the faces missing.
std::string fontsWithout(const std::string& rejected) {
  // rejected is put in as XML and has to be glob or pattern elements. When it is empty the
  // system's configuration is not included either, which leaves a configuration that names no font
  // folder; otherwise the system's fonts are loaded and the matching ones taken out.
  return "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n" +
         std::string(rejected.empty() ? "" : "<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n") +
         (rejected.empty() ? "" : "<selectfont><rejectfont>" + rejected + "</rejectfont></selectfont>\n") +
         "</fontconfig>\n";
}

// Without DejaVu Sans Mono no PDF is drawn in other letters: --pdf says which
// face is missing and ends with status 1 before it reads the job, writing
// nothing.
TEST(CommandLine, PdfWithoutTheFacesIsToldWithStatus1) {
  // The bold faces by their files' names (DejaVuSansMono-Bold.ttf and
  // -BoldOblique.ttf), as the DejaVu fonts are named everywhere.
  const std::string monoBold = "<glob>*/DejaVuSansMono-Bold*</glob>";
  const struct {
    const char* what;
    std::string config;
    // The first face found missing, as the message must name it. In the last case the regular face
    // is there, so the message has to name the bold one.
    const char* face;
  } cases[] = {
      {"no fonts at all", fontsWithout(""), "DejaVu Sans Mono"},
      {"every other font, but not this one",
       fontsWithout("<pattern><patelt name=\"family\"><string>DejaVu Sans Mono</string></patelt></pattern>"),
       "DejaVu Sans Mono"},
      {"the regular face without the bold one", fontsWithout(monoBold), "DejaVu Sans Mono Bold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Folder folder;
    folder.write("JOB.PRN", TwoPageJob);
    folder.write("fonts.conf", c.config);
    // The shell expands $PWD after the cd, which gives fontconfig an absolute path into the
    // scratch folder; the double quotes keep a path with blanks in one piece.
    const Outcome o = run("--pdf JOB.PRN", "", folder.path(), "FONTCONFIG_FILE=\"$PWD/fonts.conf\"");
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, std::string("zelvan: Die Schrift ") + c.face +
                         " ist nicht zu finden (Paket fonts-dejavu-core); ohne sie kann keine PDF-Datei geschrieben "
                         "werden.\n");
    EXPECT_FALSE(fs::exists(folder.path() / "JOB.pdf"));
  }
  // The same configuration with the faces lets it go on.
  const Folder folder;
  folder.write("JOB.PRN", TwoPageJob);
  // A pattern that matches no font, since an empty text would drop the system's fonts as well.
  // This run shows that the failures above come from the missing faces and not from the replaced
  // configuration as such.
  folder.write("fonts.conf", fontsWithout("<glob>/nowhere/*</glob>"));
  const Outcome o = run("--pdf JOB.PRN", "", folder.path(), "FONTCONFIG_FILE=\"$PWD/fonts.conf\"");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(fs::exists(folder.path() / "JOB.pdf"));
}

TEST(CommandLine, PdfWantsOneJobFileAndAtMostOneName) {
  // An option is not counted as a name: "A.PRN B.pdf --papier=a4 C.pdf" has three names and is
  // refused for that. The paper has to follow an equals sign, so "--papier A4" is told apart from
  // an unknown paper.
  const struct {
    const char* arguments;
    const char* told;
  } cases[] = {
      {"--pdf", "zelvan: --pdf braucht eine Druckdatei und höchstens den Namen der PDF-Datei\n"},
      {"--pdf A.PRN B.pdf C.pdf", "zelvan: --pdf braucht eine Druckdatei und höchstens den Namen der PDF-Datei\n"},
      {"--help --pdf A.PRN", "zelvan: --pdf steht als erste Angabe\n"},
      {"--pdf --papier=A4", "zelvan: --pdf braucht eine Druckdatei und höchstens den Namen der PDF-Datei\n"},
      {"--pdf A.PRN B.pdf --papier=a4 C.pdf",
       "zelvan: --pdf braucht eine Druckdatei und höchstens den Namen der PDF-Datei\n"},
      {"--pdf --papier=Letter A.PRN", "zelvan: unbekanntes Papier \"Letter\" (möglich sind Endlos, A4)\n"},
      {"--pdf A.PRN --papier=", "zelvan: unbekanntes Papier \"\" (möglich sind Endlos, A4)\n"},
      {"--pdf --papier A4 A.PRN", "zelvan: --papier braucht ein Papier, etwa --papier=A4 (möglich sind Endlos, A4)\n"},
      {"--pdf --papier=A4 A.PRN --papier=Endlos", "zelvan: --papier steht zweimal da\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    // No folder and no A.PRN are set up: these faults must be found before a file is opened, or
    // the status would be 1 for an unreadable job.
    const Outcome o = run(c.arguments);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    // The message is followed by the usage of --pdf alone, not by the whole help.
    EXPECT_EQ(o.err, std::string(c.told) + "Aufruf: zelvan --pdf [--papier=PAPIER] DRUCKDATEI [PDF-DATEI]\n");
  }
}

// ------------------------------------------------------------------ --csv

TEST(CommandLine, CsvOfTheJuneTripsBesideTheTripFileOrUnderTheNameGiven) {
  // A gap of blanks after the trips, as a record written past the end leaves it, is no trip.
  const std::string trips = tripFixture("REIS1991.DAT") + std::string(570, ' ');
  const struct {
    const char* arguments;
    const char* tripFile;
    // The default name comes from the year and not from the trip file's spelling, so reis1991.dat
    // also gives REIS1991.csv.
    const char* written;
  } cases[] = {
      {"--csv 1991", "REIS1991.DAT", "REIS1991.csv"},
      {"--csv 1991", "reis1991.dat", "REIS1991.csv"},  // copied from a diskette
      {"--csv 1991 juni/reisen.csv", "REIS1991.DAT", "juni/reisen.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Folder folder;
    folder.write(c.tripFile, trips);
    fs::create_directory(folder.path() / "juni");
    // If the old file were overwritten in place without being cut to length, its remaining x's
    // would follow the new rows and spoil what Python reads.
    folder.write(c.written, std::string(100000, 'x'));  // an older export, longer than the new one
    const Outcome o = run(c.arguments, "", folder.path());
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, std::string("10 Reisen in \"") + c.written + "\" geschrieben.\n");
    EXPECT_EQ(o.err, "");
    const std::optional<CsvRows> rows = pythonCsvRows(folder.path() / c.written);
    ASSERT_TRUE(rows) << "python3 refused the file";
    // The header and ten trips; the 570 blanks added to the trip file must not become a row.
    ASSERT_EQ(rows->size(), 11u);
    EXPECT_EQ((*rows)[1][0], "03.06.1991");
    // The last trip's 37th column. The comma in the amount must not split it into two cells.
    EXPECT_EQ((*rows)[10][36], "9,08");
    EXPECT_EQ(folder.read(c.tripFile), trips) << "the trip file stays as it was";
    // No temporary file, with a name ending in ~, may stay beside the export. This matters for the
    // case that writes into juni; in the others the folder is empty.
    for (const auto& entry : fs::directory_iterator(folder.path() / "juni"))
      EXPECT_FALSE(entry.path().string().ends_with("~")) << entry.path();
  }
}

TEST(CommandLine, ACsvThatCannotBeMadeIsToldWithStatus1) {
  const std::string Old = "alt\r\n";
  const struct {
    const char* arguments;
    // A year that is not four digits gets status 1, unlike a wrong number of arguments, and is
    // refused before it becomes part of a file name. In the last case reis1991.dat counts as the
    // trip file itself although its letters differ in case.
    const char* told;
  } cases[] = {
      {"--csv 1992",
       "zelvan: Die Reisedatei \"REIS1992.DAT\" kann nicht gelesen werden: Datei oder Verzeichnis "
       "nicht vorhanden\n"},
      {"--csv 1990", "zelvan: Die Reisedatei \"REIS1990.DAT\" kann nicht gelesen werden: Ist ein Verzeichnis\n"},
      {"--csv 91", "zelvan: \"91\" ist kein Jahr mit vier Ziffern (etwa 1991).\n"},
      {"--csv ../../x", "zelvan: \"../../x\" ist kein Jahr mit vier Ziffern (etwa 1991).\n"},
      {"--csv 1991 FEHLT/REIS1991.csv",
       "zelvan: Die CSV-Datei \"FEHLT/REIS1991.csv\" kann nicht geschrieben werden: Datei oder Verzeichnis nicht "
       "vorhanden\n"},
      {"--csv 1991 ORDNER", "zelvan: Die CSV-Datei \"ORDNER\" kann nicht geschrieben werden: Ist ein Verzeichnis\n"},
      {"--csv 1991 GESPERRT/REIS1991.csv",
       "zelvan: Die CSV-Datei \"GESPERRT/REIS1991.csv\" kann nicht geschrieben werden: Keine Berechtigung\n"},
      {"--csv 1991 reis1991.dat", "zelvan: Die CSV-Datei wäre die Reisedatei \"REIS1991.DAT\" selbst.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Folder folder;
    folder.write("REIS1991.DAT", tripFixture("REIS1991.DAT"));
    fs::create_directory(folder.path() / "REIS1990.DAT");
    fs::create_directory(folder.path() / "ORDNER");
    fs::create_directory(folder.path() / "GESPERRT");
    folder.write("GESPERRT/REIS1991.csv", Old);
    // Without the write permission no new file can be created in the folder, though the old CSV in
    // it could still be overwritten. The refusal expected here means the export needs to write the
    // folder itself and leaves the old file whole.
    fs::permissions(folder.path() / "GESPERRT", fs::perms::owner_read | fs::perms::owner_exec);
    const Outcome o = run(c.arguments, "", folder.path());
    // Given back straight after the run, before the checks and the continue below, because the
    // scratch folder cannot be emptied without it.
    fs::permissions(folder.path() / "GESPERRT", fs::perms::owner_all);
    if (::geteuid() == 0 && contains(c.arguments, "GESPERRT")) continue;  // root writes any folder
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, c.told);
    EXPECT_EQ(folder.read("REIS1991.DAT"), tripFixture("REIS1991.DAT")) << "the trip file stays as it was";
    // The earlier export has to survive in each case, above all in the one that was meant to
    // replace it.
    EXPECT_EQ(folder.read("GESPERRT/REIS1991.csv"), Old);
    EXPECT_FALSE(fs::exists(folder.path() / "REIS1991.csv"));
  }
}

TEST(CommandLine, CsvWantsOneYearAndAtMostOneName) {
  // As with --pdf, a wrong number of arguments or a wrong place on the command line is status 2
  // with the usage line of this option alone.
  const struct {
    const char* arguments;
    const char* told;
  } cases[] = {
      {"--csv", "zelvan: --csv braucht ein Jahr und höchstens den Namen der CSV-Datei\n"},
      {"--csv 1991 a.csv b.csv", "zelvan: --csv braucht ein Jahr und höchstens den Namen der CSV-Datei\n"},
      {"--version --csv 1991", "zelvan: --csv steht als erste Angabe\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Outcome o = run(c.arguments);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, std::string(c.told) + "Aufruf: zelvan --csv JAHR [CSV-DATEI]\n");
  }
}

}  // namespace

// With Waehrung=EUR the amounts' column names end in EUR; a settings file
// with a fault stops --csv as it stops the program, and writes nothing.
TEST(CommandLine, CsvTakesTheCurrencyOfTheSettings) {
  const struct {
    const char* settings;
    const char* spesen;  // column 12
    const char* cost5;   // column 30
  } cases[] = {{"", "Spesen DM", "Sonst. Kosten 5 DM"}, {"Waehrung=EUR\r\n", "Spesen EUR", "Sonst. Kosten 5 EUR"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    const Folder folder;
    folder.write("REIS1991.DAT", tripFixture("REIS1991.DAT"));
    if (*c.settings) folder.write("ZELVAN.INI", c.settings);
    const Outcome o = run("--csv 1991", "", folder.path());
    ASSERT_EQ(o.status, 0) << o.err;
    const std::optional<CsvRows> rows = pythonCsvRows(folder.path() / "REIS1991.csv");
    ASSERT_TRUE(rows) << "python3 refused the file";
    EXPECT_EQ((*rows)[0][11], c.spesen);
    // Adding 7 skips "Spesen " and leaves the currency, so the expected name is "Übernachtung DM"
    // or "Übernachtung EUR".
    EXPECT_EQ((*rows)[0][14], std::string("Übernachtung ") + (c.spesen + 7));
    EXPECT_EQ((*rows)[0][29], c.cost5);
    // The same amount under both settings: the currency changes the column names and converts
    // nothing.
    EXPECT_EQ((*rows)[10][36], "9,08") << "the amounts as they are";
  }
  const Folder folder;
  folder.write("REIS1991.DAT", tripFixture("REIS1991.DAT"));
  // The key is known but its value is not: the currency has to be written DM or EUR.
  folder.write("ZELVAN.INI", "Waehrung=Euro\r\n");
  const Outcome o = run("--csv 1991", "", folder.path());
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "zelvan: ZELVAN.INI, Zeile 1: unbekannte Währung \"Euro\" (möglich sind DM, EUR)\n");
  EXPECT_FALSE(fs::exists(folder.path() / "REIS1991.csv"));
}
