/*
 * Runs PrintChannel inside a Rig, a test application with its own folder and machine, and checks
 * the bytes of a job on their way to disk and printer. text() fills lines that break at the set
 * width, send() adds codes that take no column, and endLine() ends the line with CR LF. close()
 * keeps the job in DRUCK and prints it, while finish(), keepJob() and feedPrinter() let a test
 * look between the steps.
 */
#include "print/print_channel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/printer_device.h"
#include "support/pipe_printer.h"
#include "support/rig.h"

namespace fs = std::filesystem;

namespace {

const std::string Crlf = "\r\n";

std::string xs(size_t n) { return std::string(n, 'x'); }

// The print jobs kept in DRUCK, by name.
std::vector<std::string> jobs(const Rig& rig) {
  // The folder may not be there yet, and one test puts a plain file of that name in its place;
  // both count as no jobs.
  if (!fs::is_directory(rig.dir() / "DRUCK")) return {};
  return rig.files("DRUCK");
}

// The job is left open, so the caller can change the clock or the disk first and then choose
// between close() and finish().
void printJob(Rig& rig, const std::string& text) {
  rig.app.printChannel.open();
  rig.app.printChannel.text(text);
  rig.app.printChannel.endLine();
}

}  // namespace

TEST(PrintChannel, ALineLongerThanTheWidthIsBrokenAfterIts156thCharacter) {
  // A full line breaks only when a further character comes: 156 characters stay one line without
  // an empty one behind it, and 313 = 156 + 156 + 1 make three.
  const struct {
    size_t length;
    std::string sent;
  } cases[] = {
      {155, xs(155) + Crlf},
      {156, xs(156) + Crlf},
      {157, xs(156) + Crlf + "x" + Crlf},
      {312, xs(156) + Crlf + xs(156) + Crlf},
      {313, xs(156) + Crlf + xs(156) + Crlf + "x" + Crlf},
  };
  for (const auto& c : cases) {
    Rig rig;
    PrintChannel& channel = rig.app.printChannel;
    channel.setWidth(156);
    channel.text(xs(c.length));
    channel.endLine();
    EXPECT_EQ(channel.bytes(), c.sent) << c.length;
  }
}

// Text read from a data file can hold anything: in a line every control
// byte and DEL is a blank, and only send() puts codes into the job. The
// blanks keep their columns, so the line breaks where it did.
TEST(PrintChannel, ControlBytesInALineArePrintedAsBlanks) {
  Rig rig;
  PrintChannel& channel = rig.app.printChannel;
  channel.setWidth(156);
  std::string all;
  for (int c = 0; c < 32; ++c) all += static_cast<char>(c);
  all += "\x7f";
  channel.text("A" + all + "\x80\x81\xe1\xff" + "Z");
  // The literal is split before the C because C is a hex digit and would be read as part of the
  // escape.
  channel.text(std::string("\x1b@\x1b" "C\x01\x0c", 6) + xs(150));
  channel.send("\x1b@");
  channel.endLine();
  // The first text takes 1 + 33 + 4 + 1 = 39 columns and the six bytes after it reach 45, so 111
  // of the 150 x fill the line to 156 and 39 go to the next.
  EXPECT_EQ(channel.bytes(), "A" + std::string(33, ' ') + "\x80\x81\xe1\xff" + "Z" + " @ C  " + xs(111) + Crlf +
                                 xs(39) + "\x1b@" + Crlf);
}

TEST(PrintChannel, ControlBytesAreNoCharactersOfTheLine) {
  Rig rig;
  PrintChannel& channel = rig.app.printChannel;
  channel.setWidth(156);
  channel.send("\x1b@");
  channel.text(xs(150));
  channel.send("\x1b\x0f");
  channel.text("abcdefghij");
  channel.endLine();
  // 150 x and six letters make 156. If the four code bytes counted as columns, the line would
  // already break after b.
  EXPECT_EQ(channel.bytes(), "\x1b@" + xs(150) + "\x1b\x0f" + "abcdef" + Crlf + "ghij" + Crlf);
}

TEST(PrintChannel, AJobIsKeptWholeOnlyWhenItIsClosedUnderTheTimeItBegan) {
  Rig rig;
  rig.machine.clock = {1990, 3, 7, 8, 4, 2};
  printJob(rig, "Seite 1");
  rig.machine.clock = {1990, 3, 7, 8, 5, 0};  // the job keeps the time it began
  rig.app.printChannel.text("Seite 2");
  EXPECT_TRUE(jobs(rig).empty());
  EXPECT_TRUE(rig.machine.printed.empty());

  // The name has 08:04:02 although the clock stands at 08:05:00 by now. The second text had no
  // endLine(), and close() adds no line end of its own.
  EXPECT_EQ(rig.app.printChannel.close(), "DRUCK/1990-03-07_080402.PRN");
  EXPECT_FALSE(rig.app.printChannel.isOpen());
  EXPECT_EQ(jobs(rig), std::vector<std::string>{"1990-03-07_080402.PRN"});  // no temporary file stays
  EXPECT_EQ(rig.readFile("DRUCK/1990-03-07_080402.PRN"), "Seite 1\r\nSeite 2");
  EXPECT_EQ(rig.machine.printed, "Seite 1\r\nSeite 2");
  EXPECT_EQ(rig.app.printChannel.close(), "");  // closed once only
}

TEST(PrintChannel, JobsOfTheSameSecondGetASuffix) {
  Rig rig;
  fs::create_directory(rig.dir() / "druck");  // the folder that is there, whatever its case
  for (const char* text : {"eins", "zwei", "drei"}) {
    printJob(rig, text);
    rig.app.printChannel.close();
  }
  // One second later the plain name is free again, so the fourth job needs no suffix.
  rig.machine.clock.second += 1;
  printJob(rig, "vier");
  rig.app.printChannel.close();
  EXPECT_FALSE(rig.exists("DRUCK"));
  const fs::path folder = rig.dir() / "druck";
  EXPECT_EQ(rig.readFile("druck/1989-06-15_130509.PRN"), "eins\r\n");
  EXPECT_EQ(rig.readFile("druck/1989-06-15_130509_2.PRN"), "zwei\r\n");
  EXPECT_EQ(rig.readFile("druck/1989-06-15_130509_3.PRN"), "drei\r\n");
  EXPECT_EQ(rig.readFile("druck/1989-06-15_130510.PRN"), "vier\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 4);
}

TEST(PrintChannel, AJobWithoutBytesLeavesNoFile) {
  Rig rig;
  rig.app.printChannel.open();
  EXPECT_EQ(rig.app.printChannel.close(), "");
  EXPECT_TRUE(rig.files().empty());
}

TEST(PrintChannel, TheLpt1EntryGetsTheSameBytesAsTheJobFile) {
  Rig rig;
  rig.machine.lpt1Entry = true;
  PipePrinter printer(rig, "lpt1");
  // Sent before open(), the code still begins the first job: the open() in printJob() must not
  // drop bytes already there.
  rig.app.printChannel.send("\x1b@");
  printJob(rig, "erste Liste");
  const std::string first = rig.app.printChannel.close();
  printJob(rig, "zweite Liste");
  const std::string second = rig.app.printChannel.close();
  EXPECT_EQ(rig.readFile(first), "\x1b@erste Liste\r\n");
  EXPECT_EQ(printer.taken(), rig.readFile(first) + rig.readFile(second));
}

// A printer that takes nothing is tried again in steps of the machine's
// time, the clock served, until it reads again, gives up after 30 seconds
// without a byte, or is given up with ESC once the screen says it waits.
TEST(PrintChannel, APrinterThatTakesNothingIsWaitedForWithAWayOut) {
  const struct {
    const char* what;
    long readsAfterMs;  // the printer reads again; 0 never
    std::initializer_list<Step> keys;
    std::error_code error;
    long atMostMs;
  } cases[] = {
      {"reads again after 2 s", 2000, {platform::Ticks{1000}}, {}, 2100},
      {"never reads again", 0, {platform::Ticks{1000}}, platform::PrinterFault::stalled, 30100},
      {"ESC once told, ENTER does nothing", 0, {platform::Ticks{12}, key::Enter, platform::Ticks{4}, key::Esc},
       platform::PrinterFault::givenUp, 1000},
  };
  for (const auto& c : cases) {
    Rig rig;
    rig.machine.lpt1Entry = true;
    PipePrinter printer(rig);
    rig.script(c.keys);
    // More than twice what the pipe holds, so the job cannot go through unless the printer is
    // read, and feedPrinter() has to wait.
    const std::string job = xs(printer.room() * 2 + 100);
    printJob(rig, job);
    std::optional<PrintChannel::Finished> finished = rig.app.printChannel.finish();
    ASSERT_TRUE(finished);
    int ticks = 0;
    rig.machine.onTick([&] {
      ++ticks;
      if (c.readsAfterMs && rig.machine.elapsedMs >= c.readsAfterMs) printer.taken();
    });
    std::vector<bool> shown;
    rig.app.printChannel.feedPrinter(*finished, [&](bool waiting) { shown.push_back(waiting); });
    EXPECT_EQ(finished->printerError, c.error) << c.what;
    EXPECT_LE(rig.machine.elapsedMs, c.atMostMs) << c.what;
    // The lower bound catches a wait that ends too early: the stalled printer is given up between
    // 29100 and 30100 ms. In the ESC row it is 0, so only the upper bound tells there.
    EXPECT_GE(rig.machine.elapsedMs, c.atMostMs - 1000) << c.what;
    EXPECT_GT(ticks, 0) << "the clock ticks while the printer is waited for: " << c.what;
    EXPECT_EQ(shown, (std::vector<bool>{true, false})) << c.what;
    const std::string got = printer.taken();
    // After a fault the printer holds only part of the job, and that part must be its beginning,
    // with nothing repeated or left out.
    if (!c.error) EXPECT_EQ(got, job + Crlf) << c.what;
    else EXPECT_EQ(got, job.substr(0, got.size())) << c.what;
  }
}

TEST(PrintChannel, AFailingPrinterIsToldWithTheJobAndTheFileIsStillKept) {
  Rig rig;
  rig.machine.lpt1Entry = true;
  // On Linux each write to /dev/full fails with ENOSPC, which gives a printer fault without a
  // device.
  fs::create_symlink("/dev/full", rig.dir() / "LPT1");
  printJob(rig, "Liste");
  std::optional<PrintChannel::Finished> job = rig.app.printChannel.finish();
  ASSERT_TRUE(job);
  // The job file comes first: a printer that fails or hangs cannot keep the
  // printout from the disk.
  std::string file;
  ASSERT_FALSE(keepJob(*job, file));
  EXPECT_EQ(rig.readFile(file), "Liste\r\n");
  EXPECT_FALSE(job->printerError);
  rig.app.printChannel.feedPrinter(*job);
  EXPECT_EQ(job->printerError, std::errc::no_space_on_device);
}

TEST(PrintChannel, AJobThatCannotBeKeptHasStillBeenPrinted) {
  const struct {
    const char* what;
    void (*make)(Rig&);
  } cases[] = {
      {"a full disk",
       [](Rig&) { platform::failNextDiskStep(platform::DiskStep::write, std::errc::no_space_on_device); }},
      {"a file in place of the folder", [](Rig& r) { r.writeFile("DRUCK", ""); }},
  };
  for (const auto& c : cases) {
    Rig rig;
    printJob(rig, "Liste");
    // Set up only after the text is in the channel, so the fault meets the keeping of the file in
    // close().
    c.make(rig);
    EXPECT_EQ(rig.app.printChannel.close(), "") << c.what;
    EXPECT_EQ(rig.machine.printed, "Liste\r\n") << c.what;
    EXPECT_TRUE(jobs(rig).empty()) << c.what;
  }
}
