#include "platform/cups_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "support/rig.h"
#include "support/stand_in_lp.h"

using namespace std::chrono_literals;

namespace {

constexpr const char* Pdf = "DRUCK/1989-06-15_130509.pdf";

// The expected log lines end in "%PDF-", the start of these bytes, so the file has to be there
// before lp is called.
void writePdf(const Rig& rig) {
  std::filesystem::create_directory(rig.dir() / "DRUCK");
  rig.writeFile(Pdf, "%PDF-1.4 ...");
}

}  // namespace

// lp gets the queue, the title and the file each as one argument, whatever
// a shell would make of them, and -d only for a queue of its own.
TEST(CupsQueue, LpGetsTheQueueAndTheFileAsArgumentsOfTheirOwn) {
  const struct {
    std::optional<std::string> queue;
    const char* logged;
  } cases[] = {
      {"Buero", "[-d][Buero][-t][ZELVAN juni][--][DRUCK/1989-06-15_130509.pdf] %PDF-"},
      {"$(touch${IFS}x);x|y&z`w`*",
       "[-d][$(touch${IFS}x);x|y&z`w`*][-t][ZELVAN juni][--][DRUCK/1989-06-15_130509.pdf] %PDF-"},
      {"-o", "[-d][-o][-t][ZELVAN juni][--][DRUCK/1989-06-15_130509.pdf] %PDF-"},
      {std::nullopt, "[-t][ZELVAN juni][--][DRUCK/1989-06-15_130509.pdf] %PDF-"},
  };
  for (const auto& c : cases) {
    Rig rig;
    writePdf(rig);
    StandInLp lp;
    const platform::LpAnswer answer = platform::submitToLp({c.queue, Pdf, "ZELVAN juni"});
    EXPECT_TRUE(answer.accepted) << c.logged << ": " << answer.failure;
    // The same for every case, even without a queue: the id is taken from what lp prints, not put
    // together from the queue that was asked for.
    EXPECT_EQ(answer.jobId, "Buero-42");
    EXPECT_EQ(lp.calls(), std::vector<std::string>{c.logged});
    // A shell would expand ${IFS} to white space and run "touch x", leaving a file x behind.
    EXPECT_FALSE(rig.exists("x")) << "no shell ran the queue's name";
  }
}

// A failure is told in one line: lp's own reason, else how it ended; an lp
// that hangs is killed after the limit, and the program goes on.
TEST(CupsQueue, AFailingOrHangingLpIsToldInOneLine) {
  const struct {
    const char* what;
    const char* then;
    const char* failure;
  } cases[] = {
      {"its reason", "echo 'lp: The printer or class does not exist.' >&2; echo 'second line' >&2; exit 1",
       "lp: The printer or class does not exist."},
      {"control codes in the reason", "printf '\\033[31mlp: kaputt\\r\\n' >&2; exit 1", "[31mlp: kaputt"},
      {"no reason", "exit 3", "lp endete mit dem Status 3"},
      {"killed", "kill -9 $$", "lp wurde durch das Signal 9 beendet"},
      {"hung", "sleep 20", "lp hat in 300 Millisekunden nicht geantwortet und wurde abgebrochen"},
      {"hung, its children too", "sleep 20 & wait",
       "lp hat in 300 Millisekunden nicht geantwortet und wurde abgebrochen"},
      {"hung, its output closed", "exec >&- 2>&-; sleep 20",
       "lp hat in 300 Millisekunden nicht geantwortet und wurde abgebrochen"},
  };
  for (const auto& c : cases) {
    Rig rig;
    writePdf(rig);
    StandInLp lp(c.then);
    int steps = 0;
    const auto began = std::chrono::steady_clock::now();
    // The short limit keeps the hanging cases quick, and the callback counts how often the caller
    // gets a turn during the wait.
    const platform::LpAnswer answer = platform::submitToLp({"Buero", Pdf, ""}, 300ms, [&] { ++steps; });
    const auto took = std::chrono::steady_clock::now() - began;
    EXPECT_FALSE(answer.accepted) << c.what;
    EXPECT_EQ(answer.failure, c.failure) << c.what;
    EXPECT_LT(took, 1500ms) << c.what;
    // A failed or killed lp is not started a second time.
    EXPECT_EQ(lp.calls().size(), 1u) << c.what;
    if (std::string(c.what).starts_with("hung")) {
      EXPECT_GT(steps, 3) << "the clock is served while lp is waited for";
      // Steps of some milliseconds, not a busy loop on closed pipes.
      EXPECT_LT(steps, 100) << c.what;
    }
  }
}

TEST(CupsQueue, AnLpThatCannotBeStartedIsToldSo) {
  Rig rig;
  writePdf(rig);
  {
    // The inner block ends this object before the StandInLp below is set up, so the two do not
    // overlap.
    NoLpOnPath none;
    const platform::LpAnswer answer = platform::submitToLp({std::nullopt, Pdf, ""});
    EXPECT_FALSE(answer.accepted);
    EXPECT_EQ(answer.failure, "lp nicht gefunden");
  }
  StandInLp lp;
  // Leaves the file without any execute bit: lp is found but cannot be run, which has to read
  // differently from an lp that is missing.
  std::filesystem::permissions(lp.dir() / "lp", std::filesystem::perms::owner_read);
  const platform::LpAnswer answer = platform::submitToLp({std::nullopt, Pdf, ""});
  EXPECT_FALSE(answer.accepted);
  EXPECT_EQ(answer.failure, "lp kann nicht gestartet werden: Keine Berechtigung");
}

// The id is recognised by its form, a name, a hyphen and a number, since the sentence around it
// changes with the language. "Anfrage-ID" has no number and a lone hyphen no name, while
// "Buero-Stock-2-7" is kept whole, hyphens included.
TEST(CupsQueue, TheJobIdIsTheWordNamedAfterTheQueue) {
  const struct {
    const char* said;
    const char* id;
  } cases[] = {
      {"request id is Buero-42 (1 file(s))", "Buero-42"},
      {"Anfrage-ID ist Buero-Stock-2-7 (1 Datei(en))", "Buero-Stock-2-7"},
      {"request id is HP_LaserJet-1234 (1 file(s))\n", "HP_LaserJet-1234"},
      {"", ""},
      {"nothing of the kind - 42", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::lpJobId(c.said), c.id) << c.said;
}
