// The real program's command line, run in a pipe with no terminal anywhere:
// help, version and the PDF of a job file must answer there, anything else
// is refused.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/pdf_tools.h"
#include "zelvan_version.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out, err;
};

// Runs the program with the given arguments, stdin from /dev/null, in the
// folder given or the tests' own.
Outcome run(const std::string& arguments, const std::string& stdoutTo = "", const fs::path& folder = {}) {
  const fs::path errFile = fs::temp_directory_path() / ("zelvan-cli-" + std::to_string(::getpid()) + ".err");
  std::string command =
      std::string("'") + ZELVAN_BINARY + "' " + arguments + " </dev/null 2>'" + errFile.string() + "'";
  if (!folder.empty()) command = "cd '" + folder.string() + "' && " + command;
  if (!stdoutTo.empty()) command += " >" + stdoutTo;
  Outcome o;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) o.out.append(buf.data(), n);
    const int wait = ::pclose(p);
    o.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
  }
  std::ostringstream err;
  err << std::ifstream(errFile).rdbuf();
  o.err = err.str();
  fs::remove(errFile);
  return o;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(CommandLine, HelpNamesTheDataFolderAndTheOptions) {
  const Outcome o = run("--help");
  EXPECT_EQ(o.status, 0);
  EXPECT_TRUE(o.out.starts_with("Aufruf: zelvan [--help | --version | --pdf DRUCKDATEI [PDF-DATEI]]\n")) << o.out;
  EXPECT_TRUE(contains(o.out, "Reisekosten")) << o.out;
  EXPECT_TRUE(contains(o.out, "Datendateien im aktuellen Ordner")) << o.out;
  EXPECT_TRUE(contains(o.out, "\n  --help ")) << o.out;
  EXPECT_TRUE(contains(o.out, "\n  --version ")) << o.out;
  EXPECT_TRUE(contains(o.out, "\n  --pdf DRUCKDATEI [PDF-DATEI]\n")) << o.out;
  EXPECT_TRUE(contains(o.out, "72 Zeilen")) << o.out;
  EXPECT_FALSE(contains(o.out, "\x1b")) << "no terminal sequences";
  EXPECT_EQ(o.err, "");
}

TEST(CommandLine, VersionIsTheBuildsVersion) {
  const Outcome o = run("--version");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, std::string("ZELVAN ") + ZELVAN_VERSION + "\n");
  EXPECT_TRUE(std::regex_match(o.out, std::regex("ZELVAN [0-9]+\\.[0-9]+(\\.[0-9]+)*\n"))) << o.out;
  EXPECT_EQ(o.err, "");
}

TEST(CommandLine, AnythingElseIsRefusedWithStatus2) {
  const struct {
    const char* arguments;
    const char* named;
  } cases[] = {
      {"--bogus", "\"--bogus\""},
      {"STAMM4.DAT", "\"STAMM4.DAT\""},
      {"-h", "\"-h\""},
      {"--help --farbe", "\"--farbe\""},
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
  const Outcome o = run("--help", "/dev/full");
  EXPECT_EQ(o.status, 2);
  EXPECT_TRUE(contains(o.err, "Kein Platz mehr")) << o.err;
}

TEST(CommandLine, WithoutATerminalTheProgramDoesNotStart) {
  const Outcome o = run("");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "ZELVAN konnte nicht starten: Ein- und Ausgabe sind kein Terminal.\n");
}

// ------------------------------------------------------------------ --pdf

// A scratch folder for the job files, removed with it.
class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "zelvan-pdf-cli-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ostringstream bytes;
    bytes << std::ifstream(path_ / name, std::ios::binary).rdbuf();
    return bytes.str();
  }

 private:
  fs::path path_;
};

// Two pages of 72 lines: "Seite 1", a form feed, "Seite 2 für Sie".
const std::string TwoPageJob = "\x1b@\x1bR\x02Seite 1\r\n\x0cSeite 2 f\x81r Sie\r\n";

std::string drucker(const std::string& sheetLength) {
  std::string text;
  for (int n = 1; n <= 20; ++n) text += "\"" + std::string(n == 13 ? sheetLength : "") + "\"\r\n";
  return text;
}

TEST(CommandLine, PdfOfAJobFileBesideItOrUnderTheNameGiven) {
  if (const std::string why = pdf_tools::missing(); !why.empty()) GTEST_SKIP() << "no PDF check: " << why;
  const struct {
    const char* arguments;
    const char* written;
    std::string druckerDat;  // none when empty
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
    const fs::path here = folder.path() / "hier";
    fs::create_directories(here / "alt");
    for (const char* job : {"JOB.PRN", "alt/1989-06-15_130509_2.PRN"})
      std::ofstream(here / job, std::ios::binary) << TwoPageJob;
    if (!c.druckerDat.empty()) std::ofstream(here / "DRUCKER.DAT", std::ios::binary) << c.druckerDat;
    const Outcome o = run(c.arguments, "", here);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "");
    const std::string pdf = (here / c.written).string();
    EXPECT_EQ(pdf_tools::pageSizes(pdf), (std::vector<pdf_tools::PageSize>(2, {612, c.pageHeight})));
    EXPECT_EQ(pdf_tools::pageLines(pdf), (std::vector<std::vector<std::string>>{{"Seite 1"}, {"Seite 2 für Sie"}}));
  }
}

TEST(CommandLine, APdfThatCannotBeMadeIsToldWithStatus1) {
  const struct {
    const char* arguments;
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
    folder.write("JOB.pdf", TwoPageJob);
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
  folder.write("JOB.PRN", std::string(100'000, '\x0c') + "x");
  const Outcome o = run("--pdf JOB.PRN", "", folder.path());
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err,
            "zelvan: Die PDF-Datei \"JOB.pdf\" ist unvollständig: Der Ausdruck hat mehr als 100.000 Seiten; die "
            "PDF-Datei zeigt nur die ersten 100.000\n");
  EXPECT_TRUE(contains(folder.read("JOB.pdf"), "/Type /Pages /Count 100000 "));
}

TEST(CommandLine, AnUnreadablePrinterFileStopsThePdf) {
  Folder folder;
  folder.write("JOB.PRN", TwoPageJob);
  fs::create_directory(folder.path() / "drucker.dat");
  const Outcome o = run("--pdf JOB.PRN", "", folder.path());
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "zelvan: DRUCKER.DAT kann nicht gelesen werden: Ist ein Verzeichnis\n");
  EXPECT_FALSE(fs::exists(folder.path() / "JOB.pdf"));
}

TEST(CommandLine, PdfWantsOneJobFileAndAtMostOneName) {
  const struct {
    const char* arguments;
    const char* told;
  } cases[] = {
      {"--pdf", "zelvan: --pdf braucht eine Druckdatei und höchstens den Namen der PDF-Datei\n"},
      {"--pdf A.PRN B.pdf C.pdf", "zelvan: --pdf braucht eine Druckdatei und höchstens den Namen der PDF-Datei\n"},
      {"--help --pdf A.PRN", "zelvan: --pdf steht als erste Angabe\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Outcome o = run(c.arguments);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, std::string(c.told) + "Aufruf: zelvan --pdf DRUCKDATEI [PDF-DATEI]\n");
  }
}

}  // namespace
