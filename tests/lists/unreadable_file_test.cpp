// A trip file or a vehicle history met while the program runs that is there
// but cannot be read: every screen that reads one tells the file and the
// reason inside the key-help frame, waits for a key and goes back to the
// menu. The file stays as it is, and no print job is begun.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "lists/annual_km_list.h"
#include "lists/date_range_list.h"
#include "lists/monthly_report.h"
#include "lists/trip_list_print.h"
#include "master/master_test_support.h"
#include "platform/files.h"
#include "support/fixtures.h"
#include "trips/trip_change.h"

namespace fs = std::filesystem;

namespace {

// The ways a file can be there and unreadable. Tests may run as root, for
// whom a file without read right reads all the same: the disk seam stands
// in for it, and a folder under the file's name fails for root too.
struct Fault {
  const char* what;
  bool folder;  // else the file is there and the seam fails the step
  platform::DiskStep step;
  std::errc error;
  const char* reason;
};
constexpr Fault Faults[] = {
    {"a folder in its place", true, platform::DiskStep::open, std::errc::is_a_directory, "Ist ein Verzeichnis"},
    {"no right to read it", false, platform::DiskStep::open, std::errc::permission_denied, "Keine Berechtigung"},
    {"an I/O error", false, platform::DiskStep::read, std::errc::io_error, "Ein-/Ausgabefehler"},
};

// A screen that reads the file, and the keys that bring it to the reading.
struct Reader {
  const char* what;
  void (*screen)(App&);
  const char* file;
  std::vector<Step> keys;
};

// The 76 characters of a row inside the frame, without its trailing blanks.
std::string inFrame(const Rig& rig, int row) {
  std::string text = rig.text(row, 3, 76);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string historyBytes() {
  std::string record = "Kadett";
  record.resize(72, ' ');
  return record;
}

const std::vector<Reader>& readers() {
  static const std::vector<Reader> list = {
      {"MONATLICH on the screen", MonthlyReport, "REIS1991.DAT", {"6", key::Enter, key::Enter, "m", key::Enter}},
      {"MONATLICH printed", MonthlyReport, "REIS1991.DAT", {"6", key::Enter, key::Enter, "d", key::Enter}},
      {"TAGESLISTE on the screen",
       DateRangeList,
       "REIS1991.DAT",
       {"01.06.91", key::Enter, "30.06.91", key::Enter, "m", key::Enter}},
      {"TAGESLISTE printed",
       DateRangeList,
       "REIS1991.DAT",
       {"01.06.91", key::Enter, "30.06.91", key::Enter, "d", key::Enter}},
      {"PRIVAT-KM", AnnualKmList, "KFZ_1990.DAT", {key::Del, "1990", key::Enter}},
      {"REISE ÄNDERN", TripChange, "REIS1991.DAT", {}},
  };
  return list;
}

struct Desk {
  Rig rig;
  Desk() {
    rig.app.master = completeMaster();
    rig.app.master[item::currentYear] = "1991";
    rig.app.master[item::warnTone] = "E";
  }
};

}  // namespace

TEST(UnreadableFile, EveryReaderTellsTheReasonAndGoesBackToTheMenu) {
  for (const Reader& reader : readers()) {
    for (const Fault& fault : Faults) {
      SCOPED_TRACE(std::string(reader.what) + ", " + fault.what);
      Desk d;
      const std::string bytes =
          std::string(reader.file).starts_with("KFZ") ? historyBytes() : tripFixture("REIS1991.DAT");
      if (fault.folder)
        fs::create_directory(d.rig.dir() / reader.file);
      else
        d.rig.writeFile(reader.file, bytes);
      for (const Step& k : reader.keys) d.rig.script({k});
      // One key after the message, and one that must be left for the menu.
      d.rig.script({"x", "y"});
      if (!fault.folder) platform::failNextDiskStep(fault.step, fault.error);
      const size_t tones = d.rig.machine.sounds.size();

      // The screen returns by itself: the program goes on at the menu.
      EXPECT_TRUE(d.rig.run(reader.screen));
      ASSERT_EQ(d.rig.machine.script.size(), 1u) << "the message waits for exactly one key";
      // Nothing drew after the key: the screen is what the message showed.
      EXPECT_EQ(d.rig.machine.shown.cells, d.rig.machine.video.cells);
      EXPECT_EQ(inFrame(d.rig, 22), "Die Datei " + std::string(reader.file) + " kann nicht gelesen werden:");
      EXPECT_EQ(inFrame(d.rig, 23), fault.reason);
      EXPECT_EQ(inFrame(d.rig, 24), "Bitte eine Taste drücken ...");
      EXPECT_EQ(d.rig.text(21, 1, 1), "┌");
      EXPECT_EQ(d.rig.text(25, 80, 1), "┘");
      EXPECT_TRUE(d.rig.spanHasAttr(22, 2, 78, d.rig.app.colours.keyHelp));
      EXPECT_GT(d.rig.machine.sounds.size(), tones);

      // Nothing written over the file, nothing sent to print.
      if (fault.folder)
        EXPECT_TRUE(fs::is_directory(d.rig.dir() / reader.file));
      else
        EXPECT_EQ(d.rig.readFile(reader.file), bytes);
      EXPECT_EQ(d.rig.files(), std::vector<std::string>{reader.file});
      EXPECT_FALSE(d.rig.app.printChannel.isOpen());
      EXPECT_EQ(d.rig.machine.printed, "");
    }
  }
}
