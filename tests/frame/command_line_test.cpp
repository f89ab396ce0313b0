// The real program's command line, run in a pipe with no terminal anywhere:
// help and version must answer there, anything else is refused.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "zelvan_version.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out, err;
};

// Runs the program with the given arguments, stdin from /dev/null.
Outcome run(const std::string& arguments, const std::string& stdoutTo = "") {
  const fs::path errFile = fs::temp_directory_path() / ("zelvan-cli-" + std::to_string(::getpid()) + ".err");
  std::string command =
      std::string("'") + ZELVAN_BINARY + "' " + arguments + " </dev/null 2>'" + errFile.string() + "'";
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

TEST(CommandLine, HelpNamesTheDataFolderAndBothOptions) {
  const Outcome o = run("--help");
  EXPECT_EQ(o.status, 0);
  EXPECT_TRUE(o.out.starts_with("Aufruf: zelvan [--help | --version]\n")) << o.out;
  EXPECT_TRUE(contains(o.out, "Reisekosten")) << o.out;
  EXPECT_TRUE(contains(o.out, "Datendateien im aktuellen Ordner")) << o.out;
  EXPECT_TRUE(contains(o.out, "\n  --help ")) << o.out;
  EXPECT_TRUE(contains(o.out, "\n  --version ")) << o.out;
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

}  // namespace
