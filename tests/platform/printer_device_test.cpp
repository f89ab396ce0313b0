#include "platform/printer_device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>
#include <filesystem>
#include <string>

#include "support/rig.h"

namespace fs = std::filesystem;

namespace {

std::string someBytes(size_t n) {
  std::string bytes;
  for (size_t i = 0; i < n; ++i) bytes += static_cast<char>(i % 256);
  return bytes;
}

}  // namespace

TEST(PrinterPort, ReadyWithoutAnEntryOrWithOneThatOpensAtOnce) {
  const struct {
    const char* what;
    void (*make)(Rig&);
    bool ready;
  } cases[] = {
      {"no entry", [](Rig&) {}, true},
      {"a plain file, any case", [](Rig& r) { r.writeFile("lpt1", ""); }, true},
      {"a link to a file",
       [](Rig& r) {
         r.writeFile("paper", "");
         fs::create_symlink("paper", r.dir() / "Lpt1");
       },
       true},
      {"a broken link", [](Rig& r) { fs::create_symlink("/nonexistent/lp0", r.dir() / "LPT1"); }, false},
      {"a folder", [](Rig& r) { fs::create_directory(r.dir() / "LPT1"); }, false},
      {"a pipe nobody reads", [](Rig& r) { ASSERT_EQ(::mkfifo((r.dir() / "LPT1").c_str(), 0600), 0); }, false},
  };
  for (const auto& c : cases) {
    Rig rig;
    c.make(rig);
    EXPECT_EQ(platform::printerPortStatus() == platform::PrinterReadyStatus, c.ready) << c.what;
  }
}

TEST(PrinterPort, EveryByteGoesToTheEntryInPiecesWithTheClockServed) {
  Rig rig;
  rig.writeFile("lpt1", "");
  const std::string page = someBytes(1000) + "\r\n\x0c";
  int served = 0;
  EXPECT_FALSE(platform::writeToPrinterPort(page, [&] { ++served; }));
  EXPECT_FALSE(platform::writeToPrinterPort("Ende\r\n", [&] { ++served; }));
  EXPECT_EQ(rig.readFile("lpt1"), page + "Ende\r\n");
  EXPECT_GE(served, 4);  // a long page goes in pieces, not in one blocking write
}

TEST(PrinterPort, NothingIsWrittenWhereNoPrinterWasNamed) {
  Rig rig;
  EXPECT_FALSE(platform::writeToPrinterPort("x\r\n", {}));
  EXPECT_TRUE(rig.files().empty());
}

TEST(PrinterPort, ABusyPrinterIsWaitedForUntilItTakesEverything) {
  Rig rig;
  const fs::path pipe = rig.dir() / "LPT1";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  // The printer (the reader) takes nothing until the pipe has been full for
  // a few rounds, so the writer finds it busy and has to wait.
  const int pieces = ::fcntl(reader, F_GETPIPE_SZ) / 256 + 8;
  const std::string job = someBytes(static_cast<size_t>(pieces) * 256 * 2);
  std::string taken;
  int calls = 0;
  auto drain = [&] {
    if (++calls < pieces) return;
    char buf[4096];
    for (ssize_t n; (n = ::read(reader, buf, sizeof buf)) > 0;) taken.append(buf, static_cast<size_t>(n));
  };
  EXPECT_FALSE(platform::writeToPrinterPort(job, drain));
  drain();
  ::close(reader);
  EXPECT_EQ(taken, job);
  EXPECT_GT(calls, 2 * pieces + 1);  // more rounds than pieces: it waited while the printer was busy
}

TEST(PrinterPort, AFailingPrinterGivesTheSystemsReason) {
  Rig rig;
  fs::create_symlink("/dev/full", rig.dir() / "LPT1");
  EXPECT_EQ(platform::writeToPrinterPort("x", {}), std::errc::no_space_on_device);
  fs::remove(rig.dir() / "LPT1");
  fs::create_directory(rig.dir() / "LPT1");
  EXPECT_EQ(platform::writeToPrinterPort("x", {}), std::errc::is_a_directory);
}

TEST(PrintFolder, CreatedWhenMissingFoundWhateverItsCaseRefusedWhenNoFolder) {
  {
    Rig rig;
    const platform::PrintFolder folder = platform::printFolder();
    EXPECT_FALSE(folder.error);
    EXPECT_EQ(folder.name, "DRUCK");
    EXPECT_TRUE(fs::is_directory(rig.dir() / "DRUCK"));
  }
  {
    Rig rig;
    fs::create_directory(rig.dir() / "druck");
    EXPECT_EQ(platform::printFolder().name, "druck");
    EXPECT_EQ(rig.files(), std::vector<std::string>{"druck"});
  }
  {
    Rig rig;
    rig.writeFile("DRUCK", "not a folder");
    EXPECT_TRUE(platform::printFolder().error);
    EXPECT_EQ(rig.readFile("DRUCK"), "not a folder");
  }
}

TEST(PrintFolder, ANewNameGetsTheNextFreeSuffix) {
  Rig rig;
  fs::create_directory(rig.dir() / "DRUCK");
  EXPECT_EQ(platform::unusedName("DRUCK", "1989-06-15_130509", ".PRN"), "DRUCK/1989-06-15_130509.PRN");
  rig.writeFile("DRUCK/1989-06-15_130509.prn", "");  // taken whatever its case
  EXPECT_EQ(platform::unusedName("DRUCK", "1989-06-15_130509", ".PRN"), "DRUCK/1989-06-15_130509_2.PRN");
  rig.writeFile("DRUCK/1989-06-15_130509_2.PRN", "");
  EXPECT_EQ(platform::unusedName("DRUCK", "1989-06-15_130509", ".PRN"), "DRUCK/1989-06-15_130509_3.PRN");
}
