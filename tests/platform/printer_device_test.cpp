/*
 * Puts a file, link, folder, pipe or socket under the name LPT1, in varying case, into a fresh
 * rig's folder and checks what the printer port makes of it; the last tests do the same for the
 * print folder and for new file names in it. The rig comes first in each test, because the port
 * and the folder are looked up by relative name and so depend on the working directory. A write
 * returns an error code that is false on success and gives the number of bytes taken through its
 * second argument, so a short write is no error.
 */
#include "platform/printer_device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/fatal.h"

#include "support/rig.h"

namespace fs = std::filesystem;

namespace {

// The values run from 0 to 255 and start again, so byte 256 is 0. NUL, CR and LF are among them,
// which shows that a job passes through unchanged.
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
         // The link's target is relative and resolves beside the link, so the file must lie in the
         // rig's folder too.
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
    // False stands for whatever status is not the ready one; the table does not tell the kinds of
    // failure apart.
    EXPECT_EQ(platform::printerPortStatus() == platform::PrinterReadyStatus, c.ready) << c.what;
  }
}

// What a reader of a pipe has been sent so far, read without waiting.
std::string drained(int reader) {
  std::string taken;
  char buf[4096];
  // The reader must be open with O_NONBLOCK. An empty pipe that still has a writer then gives -1
  // and ends the loop, where a blocking read would hang; 0 means the writers have closed.
  for (ssize_t n; (n = ::read(reader, buf, sizeof buf)) > 0;) taken.append(buf, static_cast<size_t>(n));
  return taken;
}

TEST(PrinterPort, APipeGetsWhatItTakesAndABusyOneTakesNothingWithoutBlocking) {
  Rig rig;
  const fs::path pipe = rig.dir() / "lpt1";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The reading end has to be open before the port writes: a pipe without a reader counts as not
  // ready. O_NONBLOCK lets this open return although there is no writer yet.
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const size_t room = static_cast<size_t>(::fcntl(reader, F_GETPIPE_SZ));
  // The job is 1000 bytes more than fits. With a pipe of 65,536 bytes the first write takes
  // 65,536, the second 0, and the third, after draining, the last 1000.
  const std::string job = someBytes(room + 1000);
  platform::PrinterPort port;
  size_t taken = 0;
  ASSERT_FALSE(port.write(job, taken));
  EXPECT_EQ(taken, room);  // as much as the pipe holds, and back at once
  // Starts at 1 so that the 0 expected below must have been set by the write.
  size_t more = 1;
  EXPECT_FALSE(port.write(std::string_view(job).substr(taken), more));
  EXPECT_EQ(more, 0u) << "a full pipe is a busy printer: nothing taken, no error, no wait";
  std::string got = drained(reader);
  ASSERT_FALSE(port.write(std::string_view(job).substr(taken), more));
  EXPECT_EQ(more, job.size() - taken);
  // Bytes already in the pipe outlive the writer's close, so the rest can still be drained
  // afterwards.
  EXPECT_FALSE(port.close());
  got += drained(reader);
  ::close(reader);
  EXPECT_EQ(got, job);
}

TEST(PrinterPort, AReaderThatLeftIsAFailureNotTheProgramsEnd) {
  Rig rig;
  const fs::path pipe = rig.dir() / "LPT1";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  platform::PrinterPort port;
  size_t taken = 0;
  // This write succeeds while the reader is there and leaves the port open, so the next one meets
  // a pipe that has lost its reader.
  ASSERT_FALSE(port.write("erste Zeile\r\n", taken));
  ::close(reader);  // the spooler is gone: without care SIGPIPE would end the program
  EXPECT_EQ(port.write("zweite Zeile\r\n", taken), std::errc::broken_pipe);
}

TEST(PrinterPort, OnlyADeviceAPipeOrASocketIsAPrinter) {
  const struct {
    const char* what;
    void (*make)(Rig&);
    const char* file;  // what LPT1 leads to
  } cases[] = {
      {"a regular file", [](Rig& r) { r.writeFile("lpt1", "alt\r\n"); }, "lpt1"},
      {"a link to a regular file, such as a dot file",
       [](Rig& r) {
         r.writeFile("profil", "alt\r\n");
         fs::create_symlink("profil", r.dir() / "Lpt1");
       },
       "profil"},
  };
  for (const auto& c : cases) {
    Rig rig;
    c.make(rig);
    platform::PrinterPort port;
    // A value other than 0 shows that a refused write resets the count.
    size_t taken = 7;
    const std::error_code error = port.write("Reise nach Basel\r\n", taken);
    EXPECT_EQ(error, platform::PrinterFault::regularFile) << c.what;
    EXPECT_TRUE(platform::notAPrinter(error)) << c.what;
    EXPECT_EQ(platform::germanReason(error), "LPT1 ist kein Drucker (eine gewöhnliche Datei)") << c.what;
    EXPECT_EQ(taken, 0u) << c.what;
    // The old content must be neither cut off nor added to, also when the file is reached through
    // a link.
    EXPECT_EQ(rig.readFile(c.file), "alt\r\n") << c.what;
    // Waiting would not make it a printer: the print start goes on and the
    // job tells it.
    EXPECT_EQ(platform::printerPortStatus(), platform::PrinterReadyStatus) << c.what;
  }
}

TEST(PrinterPort, ASpoolerOnASocketIsAPrinter) {
  Rig rig;
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The short relative name fits the small fixed array sun_path, which a long temporary path might
  // not.
  std::strcpy(address.sun_path, "spooler");
  ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  fs::create_symlink("spooler", rig.dir() / "LPT1");
  platform::PrinterPort port;
  size_t taken = 0;
  // One thread plays both sides: the connection waits in the listener's queue and the bytes in the
  // socket's buffer until accept and read below.
  ASSERT_FALSE(port.write("Seite 1\r\n", taken));
  EXPECT_EQ(taken, 9u);
  const int peer = ::accept(listener, nullptr, nullptr);
  ASSERT_GE(peer, 0);
  EXPECT_FALSE(port.close());
  char buf[64];
  const ssize_t n = ::read(peer, buf, sizeof buf);
  EXPECT_EQ(std::string(buf, static_cast<size_t>(std::max<ssize_t>(n, 0))), "Seite 1\r\n");
  ::close(peer);
  ::close(listener);
}

TEST(PrinterPort, NothingIsWrittenWhereNoPrinterWasNamed) {
  Rig rig;
  platform::PrinterPort port;
  size_t taken = 0;
  EXPECT_FALSE(port.write("x\r\n", taken));
  // The bytes count as taken although they go nowhere, so a caller that writes until the whole job
  // is taken comes to its end.
  EXPECT_EQ(taken, 3u);
  EXPECT_FALSE(port.isOpen());
  EXPECT_TRUE(rig.files().empty());
}

TEST(PrinterPort, AFailingPrinterGivesTheSystemsReason) {
  Rig rig;
  size_t taken = 0;
  // /dev/full is a device that opens normally and fails on writing, so the error comes from the
  // write, while the folder below already fails to open for writing.
  fs::create_symlink("/dev/full", rig.dir() / "LPT1");
  {
    platform::PrinterPort port;
    EXPECT_EQ(port.write("x", taken), std::errc::no_space_on_device);
  }
  fs::remove(rig.dir() / "LPT1");
  fs::create_directory(rig.dir() / "LPT1");
  platform::PrinterPort port;
  EXPECT_EQ(port.write("x", taken), std::errc::is_a_directory);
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
    // The folder found must be the only entry: no second DRUCK is made beside it.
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
  // The plain name counts as the first, so suffixes begin with _2.
  EXPECT_EQ(platform::unusedName("DRUCK", "1989-06-15_130509", ".PRN"), "DRUCK/1989-06-15_130509_2.PRN");
  rig.writeFile("DRUCK/1989-06-15_130509_2.PRN", "");
  EXPECT_EQ(platform::unusedName("DRUCK", "1989-06-15_130509", ".PRN"), "DRUCK/1989-06-15_130509_3.PRN");
}
