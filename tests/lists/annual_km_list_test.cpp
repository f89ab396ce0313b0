// LISTEN → PRIVAT-KM: the guard, the year dialogue, the table on the screen
// and the printout, compared byte for byte with a printout written out by
// hand from the list's templates.
#include "lists/annual_km_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "master/master_test_support.h"
#include "platform/files.h"
#include "support/fixtures.h"
#include "ui/prompts.h"
#include "util/cp437.h"

namespace fs = std::filesystem;

namespace {

const fs::path KmFixtures = listFixtures() / "km";

// The rig's clock names the print job.
const char* const JobFile = "DRUCK/1989-06-15_130509.PRN";

std::string padded(const std::string& text, size_t width) {
  std::string s = text;
  s.resize(width, ' ');
  return s;
}

// One record of a history file, its fields as a change of car writes them.
std::string kfzRecord(const std::string& type, const std::string& plate, const std::string& takeover,
                      const std::string& end, const std::string& total, const std::string& business,
                      const std::string& priv) {
  return padded(type, 30) + padded(plate, 12) + padded(takeover, 6) + padded(end, 6) + padded(total, 6) +
         padded(business, 6) + padded(priv, 6);
}

// n cars "Auto 1" .. "Auto n", car k with 100·k km, of them 10·k private.
std::string numberedCars(int n) {
  std::string bytes;
  for (int k = 1; k <= n; ++k) {
    const std::string km = std::to_string(100 * k);
    bytes += kfzRecord("Auto " + std::to_string(k), "K-" + std::to_string(k), "1000", std::to_string(1000 + 100 * k),
                       km, std::to_string(90 * k), std::to_string(10 * k));
  }
  return bytes;
}

// The user of the golden printout: working year 1989, a car in use since
// 31000 km with 1750 business and 250 private km.
struct KmDesk {
  Rig rig;
  KmDesk() {
    MasterData m = completeMaster();
    m[item::postcodeTown] = " 12345 Musterstadt";
    m[item::vehicleType] = "Kadett Caravan";
    m[item::registrationPlate] = "F-ZV 88";
    m[item::takeoverKm] = "31000";
    m.km = {6234, 2056, 1750, 250};
    rig.app.master = m;
    rig.app.identity.identityLine = padded("Karla Stein", 40);
  }
  // The year typed over the preset one, then the keys given.
  bool run(const std::string& year, const std::vector<Step>& then = {}) {
    rig.script({key::Del, year, key::Enter});
    for (const Step& s : then) rig.script({s});
    return rig.run(AnnualKmList);
  }
  // The print job, as the list kept it when the last page was done.
  std::string job() const { return rig.readFile(JobFile); }
  std::string at(int row, int col, int length) const { return rig.text(row, col, length); }
};

// ---------------------------------------------------------------- guard

std::string repeated(const char* utf8, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += utf8;
  return s;
}

TEST(AnnualKmList, WithKmAccountingOffOnlyTheNoticeIsShown) {
  KmDesk d;
  d.rig.app.kmAccountingOff = 1;
  d.rig.writeFile("KFZ_1989.DAT", fileBytes(KmFixtures / "KFZ_1989.DAT"));
  d.rig.app.screen.PrintAt(12, 1, std::string(80, 'x'), 7);
  const platform::Video before = d.rig.machine.video;
  EXPECT_FALSE(d.rig.run(AnnualKmList));
  EXPECT_EQ(d.at(7, 22, 42), "╔" + repeated("═", 40) + "╗");
  EXPECT_EQ(d.at(8, 22, 42), "║ A C H T U N G !" + std::string(24, ' ') + "║");
  EXPECT_EQ(d.at(9, 22, 42), "╟" + repeated("─", 40) + "╢");
  EXPECT_EQ(d.at(10, 24, 38), "Sie haben in den Stammdaten angegeben,");
  EXPECT_EQ(d.at(11, 24, 34), "ohne KILOMETER arbeiten zu wollen.");
  EXPECT_EQ(d.at(12, 1, 80), std::string(21, 'x') + "║" + std::string(40, ' ') + "║" + std::string(17, 'x'));
  EXPECT_EQ(d.at(13, 24, 39), "Daher ist dieser Programm-Punkt zu Zeit");
  EXPECT_EQ(d.at(14, 24, 16), "nicht aktiviert.");
  EXPECT_EQ(d.at(16, 24, 32), "Bitte drücken Sie eine Taste ...");
  EXPECT_EQ(d.at(17, 22, 42), "╚" + repeated("═", 40) + "╝");
  for (int r = 7; r <= 17; ++r) EXPECT_TRUE(d.rig.spanHasAttr(r, 22, 42, d.rig.app.colours.hintWindow)) << r;
  EXPECT_EQ(d.rig.attr(12, 21), 7);

  // Any key ends the list and gives back what the window covered.
  KmDesk again;
  again.rig.app.kmAccountingOff = 1;
  again.rig.app.screen.PrintAt(12, 1, std::string(80, 'x'), 7);
  EXPECT_TRUE(again.rig.run(AnnualKmList, {key::Esc}));
  EXPECT_TRUE(again.rig.machine.video.cells == before.cells);
}

// ---------------------------------------------------------------- dialogue

TEST(AnnualKmList, TheYearDialogueWithTheWorkingYear) {
  KmDesk d;
  EXPECT_FALSE(d.rig.run(AnnualKmList));
  EXPECT_EQ(d.at(9, 18, 3), "╔══");
  EXPECT_EQ(d.at(13, 55, 3), "══╝");
  EXPECT_EQ(d.at(11, 20, 36), "Kilometer-Liste für das Jahr 1989   ");
  EXPECT_EQ(d.rig.attr(11, 20), d.rig.app.colours.middleField);
  EXPECT_EQ(d.rig.attr(11, 49), d.rig.app.colours.inputField);
  EXPECT_NE(d.rig.row(24).find("Abbruch"), std::string::npos);  // the key-help panel
}

TEST(AnnualKmList, AYearOfFewerThanFourDigitsSoundsAndIsEditedAgain) {
  for (const char* year : {"", "89", "198"}) {
    KmDesk d;
    d.rig.app.master[item::warnTone] = "E";
    EXPECT_FALSE(d.run(year));
    EXPECT_EQ(d.rig.machine.sounds.size(), 1u) << year;
    EXPECT_EQ(d.rig.attr(11, 49), d.rig.app.colours.inputField) << year;
    EXPECT_EQ(d.at(4, 1, 1), " ") << year;  // no table
  }
}

TEST(AnnualKmList, EscInTheYearLeaves) {
  KmDesk d;
  EXPECT_TRUE(d.rig.run(AnnualKmList, {"19", key::Esc}));
}

const char* const NoData = "Für das angegebene Jahr sind keine Daten vorhanden. Bitte eine Taste drücken!";

TEST(AnnualKmList, AYearWithoutDataIsToldAndAskedAgain) {
  struct Case {
    const char* what;
    const char* year;
    KmCounters km;
    std::optional<std::string> history;  // the file of the year typed
    bool told;
  };
  const KmCounters driven{6234, 2056, 1750, 250};
  // A history file that is there is data for its year, whatever it holds.
  const Case cases[] = {
      {"an earlier year without a history file", "1988", driven, std::nullopt, true},
      {"the working year before any km", "1989", {0, 0, 0, 0}, std::nullopt, true},
      {"an earlier year's empty history file", "1988", driven, "", false},
      {"the working year before any km with an empty history file", "1989", {0, 0, 0, 0}, "", false},
      {"an earlier year's file holding less than half a record", "1988", driven, std::string(30, 'x'), false},
      {"the working year with km", "1989", {0, 0, 0, 1}, std::nullopt, false},
      {"the working year's earlier cars only", "1989", {12, 0, 0, 0}, std::nullopt, false},
      {"an earlier year with its history", "1988", driven, numberedCars(1), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto desk = [&c](KmDesk& d) {
      d.rig.app.master.km = c.km;
      d.rig.app.master[item::warnTone] = "E";
      if (c.history) d.rig.writeFile(std::string("KFZ_") + c.year + ".DAT", *c.history);
    };
    KmDesk d;
    desk(d);
    EXPECT_FALSE(d.run(c.year));
    EXPECT_EQ(d.at(24, 2, 77) == NoData, c.told);
    EXPECT_EQ(d.at(4, 1, 1) == "┌", !c.told);  // the table
    if (!c.told) continue;
    EXPECT_EQ(d.at(23, 1, 80), "┌" + repeated("─", 78) + "┐");
    EXPECT_EQ(d.at(21, 1, 80), std::string(80, ' '));
    EXPECT_EQ(d.at(22, 1, 80), std::string(80, ' '));
    for (int r = 21; r <= 24; ++r) EXPECT_TRUE(d.rig.spanHasAttr(r, 2, 77, d.rig.app.colours.keyHelp)) << r;
    EXPECT_EQ(d.rig.machine.sounds.size(), 1u);

    KmDesk esc;
    desk(esc);
    EXPECT_TRUE(esc.run(c.year, {key::Esc}));

    // Another key: the key help again, and the year typed is edited anew.
    KmDesk again;
    desk(again);
    EXPECT_FALSE(again.run(c.year, {"x"}));
    EXPECT_EQ(again.at(11, 49, 4), c.year);
    EXPECT_EQ(again.rig.attr(11, 49), again.rig.app.colours.inputField);
    EXPECT_NE(again.rig.row(24).find("Abbruch"), std::string::npos);
  }
}

// An earlier year whose history file holds no car: the table is its foot
// alone, and the printout lists no car, with totals of 0.
TEST(AnnualKmList, AnEmptyHistoryFileListsNoCarWithTotalsOfNothing) {
  KmDesk d;
  d.rig.writeFile("KFZ_1988.DAT", "");
  EXPECT_FALSE(d.run("1988", {"d"}));
  EXPECT_EQ(d.at(8, 1, 80), "├──────────────────────────────┼────────────┼───────┼──────────┼──────┼────────┤");
  EXPECT_EQ(d.at(9, 2, 11), "G E S A M T");
  EXPECT_EQ(d.at(9, 73, 7), "  0.0 %");
  const std::vector<std::string> lines = jobPieces(d.job());
  ASSERT_GE(lines.size(), 16u);
  EXPECT_EQ(utf8FromCp437(lines[12]),
            "──────────────────────────────┴───────────────────┼──────────────┼─────────────┼────────────────┤");
  EXPECT_EQ(utf8FromCp437(lines[14]),
            "G E S A M T                                       │         0 km │        0 km │         0.0 %  │");
}

// ---------------------------------------------------------------- screen

// The empty body line of the table and a row with its columns filled in.
std::string tableRow(const std::string& text, const std::string& km, const std::string& total = "",
                     const std::string& business = "", const std::string& priv = "", const std::string& share = "") {
  return "│" + padded(text, 30) + "│" + km + "│" + padded(total, 7) + "│" + padded(business, 10) + "│" +
         padded(priv, 6) + "│" + padded(share, 8) + "│";
}
const std::string EmptyBody = tableRow("", std::string(12, ' '));

TEST(AnnualKmList, TheWorkingYearWithoutAChangeOfCarShowsTheCarInUseAndItsTotals) {
  KmDesk d;
  EXPECT_FALSE(d.run("1989"));
  EXPECT_EQ(d.rig.row(4), "┌──────────────────────────────┬────────────┬───────┬──────────┬──────┬────────┐");
  EXPECT_EQ(d.rig.row(5), "│Fahrzeug-Typ                  │KM Übernahme│gesamt │geschäftl.│privat│privat  │");
  EXPECT_EQ(d.rig.row(6), "│pol.Kenzeichen                │KM Abgabe   │gef. KM│Kilometer │gef.KM│%-Anteil│");
  EXPECT_EQ(d.rig.row(7), "├──────────────────────────────┼────────────┼───────┼──────────┼──────┼────────┤");
  EXPECT_EQ(d.rig.row(8), tableRow("Kadett Caravan", "       31000"));
  EXPECT_EQ(d.rig.row(9), tableRow("F-ZV 88", "       33000", "   2000", "      1750", "   250", "  12.5 %"));
  EXPECT_EQ(d.rig.row(10), "├──────────────────────────────┼────────────┼───────┼──────────┼──────┼────────┤");
  EXPECT_EQ(d.rig.row(11),
            tableRow("G E S A M T", std::string(12, ' '), "   2000", "      1750", "   250", "  12.5 %"));
  EXPECT_EQ(d.rig.row(12), "└──────────────────────────────┴────────────┴───────┴──────────┴──────┴────────┘");
  EXPECT_TRUE(d.rig.spanHasAttr(9, 1, 80, d.rig.app.colours.middleField));
  // The dialogue is gone.
  EXPECT_EQ(d.at(13, 18, 40), std::string(40, ' '));
}

TEST(AnnualKmList, TheCarsOfTheHistoryComeBeforeTheCarInUse) {
  KmDesk d;
  d.rig.writeFile("KFZ_1989.DAT", fileBytes(KmFixtures / "KFZ_1989.DAT"));
  EXPECT_FALSE(d.run("1989"));
  EXPECT_EQ(d.rig.row(8), tableRow("Golf", "         500"));
  EXPECT_EQ(d.rig.row(9), tableRow("M-AB 123", "         790", "    290", "       234", "    56", "  19.3 %"));
  EXPECT_EQ(d.rig.row(10), tableRow("Passat Variant", "       12000"));
  EXPECT_EQ(d.rig.row(11), tableRow("FR-KL 417", "       20000", "   8000", "      6000", "  2000", "  25.0 %"));
  EXPECT_EQ(d.rig.row(12), tableRow("Kadett Caravan", "       31000"));
  EXPECT_EQ(d.rig.row(15),
            tableRow("G E S A M T", std::string(12, ' '), "  10290", "      7984", "  2306", "  22.4 %"));
}

TEST(AnnualKmList, TenCarsOfAnEarlierYearPauseAfterSeven) {
  KmDesk d;
  d.rig.writeFile("KFZ_1988.DAT", numberedCars(10));
  d.rig.app.master[item::warnTone] = "E";
  EXPECT_FALSE(d.run("1988"));
  EXPECT_EQ(d.at(8, 2, 6), "Auto 1");
  EXPECT_EQ(d.at(20, 2, 6), "Auto 7");
  EXPECT_EQ(d.at(21, 2, 3), "K-7");
  EXPECT_EQ(d.at(24, 2, 60), " Es folgen noch weitere Daten! Bitte eine Taste drücken ... ");
  EXPECT_TRUE(d.rig.spanHasAttr(24, 2, 78, d.rig.app.colours.keyHelp));
  EXPECT_EQ(d.rig.machine.sounds.size(), 1u);

  // Any key, ESC too, goes on with the rest: an earlier year has no car in
  // use, and the foot follows the last car.
  KmDesk rest;
  rest.rig.writeFile("KFZ_1988.DAT", numberedCars(10));
  EXPECT_FALSE(rest.run("1988", {key::Esc}));
  EXPECT_EQ(rest.rig.row(8), tableRow("Auto 8", "        1000"));
  EXPECT_EQ(rest.rig.row(13), tableRow("K-10", "        2000", "   1000", "       900", "   100", "  10.0 %"));
  EXPECT_EQ(rest.rig.row(14), "├──────────────────────────────┼────────────┼───────┼──────────┼──────┼────────┤");
  // 100 + 200 + ... + 1000 km, a tenth of them private.
  EXPECT_EQ(rest.rig.row(15),
            tableRow("G E S A M T", std::string(12, ' '), "   5500", "      4950", "   550", "  10.0 %"));
  EXPECT_EQ(rest.rig.row(16), "└──────────────────────────────┴────────────┴───────┴──────────┴──────┴────────┘");
  for (int r = 17; r <= 20; ++r) EXPECT_EQ(rest.rig.row(r), EmptyBody) << r;
  EXPECT_EQ(rest.at(24, 3, 20), " D  KM-Liste drucken");
}

// The totals are never left under the prompt of rows 21 to 24: with five
// cars of the history and the car in use, or six cars of an earlier year,
// the table pauses before them and they open a fresh one.
TEST(AnnualKmList, TheTotalsAreNeverHiddenUnderThePrompt) {
  struct Case {
    const char* year;
    int cars;
    int footRow;  // of "G E S A M T" after the pause
  };
  for (const Case c : {Case{"1989", 5, 11}, Case{"1988", 6, 9}}) {
    KmDesk d;
    d.rig.writeFile(std::string("KFZ_") + c.year + ".DAT", numberedCars(c.cars));
    EXPECT_FALSE(d.run(c.year));
    EXPECT_EQ(d.at(24, 3, 29), "Es folgen noch weitere Daten!") << c.year;
    KmDesk after;
    after.rig.writeFile(std::string("KFZ_") + c.year + ".DAT", numberedCars(c.cars));
    EXPECT_FALSE(after.run(c.year, {"x"}));
    EXPECT_EQ(after.at(c.footRow, 2, 11), "G E S A M T") << c.year;
    EXPECT_EQ(after.at(24, 3, 20), " D  KM-Liste drucken") << c.year;
  }
  // Four cars and the car in use still fit: no pause.
  KmDesk fits;
  fits.rig.writeFile("KFZ_1989.DAT", numberedCars(4));
  EXPECT_FALSE(fits.run("1989"));
  EXPECT_EQ(fits.at(19, 2, 11), "G E S A M T");
  EXPECT_EQ(fits.at(24, 3, 20), " D  KM-Liste drucken");
}

TEST(AnnualKmList, ThePrivateShareOfACar) {
  struct Case {
    const char* what;
    std::string total, priv;
    const char* shown;  // the share column of the car's second row
  };
  const Case cases[] = {
      {"a quarter private", "400", "100", "  25.0 %"},
      {"no km at all", "0", "0", "   0.0 %"},
      {"private km but a total of 0", "0", "30", "   0.0 %"},
      {"a km field with letters reads up to them", "40x0", "1O", "   2.5 %"},
      {"fields of blanks", "", "", "   0.0 %"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KmDesk d;
    d.rig.writeFile("KFZ_1988.DAT", kfzRecord("Golf", "M-AB 123", "500", "900", c.total, "0", c.priv));
    EXPECT_FALSE(d.run("1988"));
    EXPECT_EQ(d.at(9, 72, 8), c.shown);
    EXPECT_EQ(d.at(11, 72, 8), c.shown);  // the only car gives the totals
  }
}

TEST(AnnualKmList, TheCarInUseHasAShareOnlyWithPrivateKm) {
  struct Case {
    KmCounters km;
    const char* shown;
  };
  for (const Case& c :
       {Case{{0, 0, 300, 100}, "  25.0 %"}, Case{{0, 0, 300, 0}, "   0.0 %"}, Case{{0, 0, 300, -30}, "   0.0 %"}}) {
    KmDesk d;
    d.rig.app.master.km = c.km;
    EXPECT_FALSE(d.run("1989"));
    EXPECT_EQ(d.at(9, 72, 8), c.shown) << c.km.privateKmCurrent;
  }
}

TEST(AnnualKmList, AHistoryFileCutShortCountsToTheNearestWholeRecord) {
  struct Case {
    size_t extra;  // bytes of a third record
    int footRow;
  };
  for (const Case c : {Case{35, 12}, Case{36, 14}, Case{71, 14}}) {
    const std::string third = kfzRecord("Astra", "S-XY 1", "100", "150", "50", "40", "10").substr(0, c.extra);
    KmDesk d;
    d.rig.writeFile("KFZ_1988.DAT", numberedCars(2) + third);
    EXPECT_FALSE(d.run("1988"));
    EXPECT_EQ(d.at(c.footRow + 1, 2, 11), "G E S A M T") << c.extra;
    EXPECT_EQ(d.at(12, 2, 5) == "Astra", c.footRow == 14) << c.extra;
  }
}

// The history is read again for each printout: one that can no longer be
// read by then is told like one at the year (see unreadable_file_test.cpp),
// before any print start, and the list goes back to the menu.
TEST(AnnualKmList, AHistoryFileUnreadableAtThePrintoutBeginsNoPrintJob) {
  KmDesk d;
  const std::string cars = numberedCars(2);
  d.rig.writeFile("KFZ_1988.DAT", cars);
  bool failed = false;
  // A tick while the prompt waits, after the table was read and shown.
  d.rig.machine.onTick([&] {
    if (!failed) platform::failNextDiskStep(platform::DiskStep::read, std::errc::io_error);
    failed = true;
  });
  EXPECT_TRUE(d.run("1988", {platform::Ticks{1}, "d", "x"}));
  EXPECT_TRUE(failed);
  EXPECT_EQ(d.at(13, 2, 11), "G E S A M T");  // the table was shown
  EXPECT_EQ(d.at(22, 3, 49), "Die Datei KFZ_1988.DAT kann nicht gelesen werden:");
  EXPECT_EQ(d.at(23, 3, 18), "Ein-/Ausgabefehler");
  EXPECT_FALSE(d.rig.exists("DRUCK"));
  EXPECT_EQ(d.rig.machine.printed, "");
  EXPECT_EQ(d.rig.readFile("KFZ_1988.DAT"), cars);
}

TEST(AnnualKmList, ThePromptPlaysItsTuneWhateverTheWarningToneSetting) {
  // The five rising notes of the warning tone.
  Rig tone;
  tone.app.master[item::warnTone] = "E";
  WarningTone(tone.app.ui);
  ASSERT_EQ(tone.machine.sounds.size(), 1u);

  KmDesk d;
  d.rig.app.master[item::warnTone] = "A";
  EXPECT_FALSE(d.run("1989", {"x", "n"}));
  EXPECT_EQ(d.rig.machine.sounds, std::vector<std::string>(3, tone.machine.sounds[0]));
  EXPECT_EQ(d.at(23, 1, 3), "┌──");
  EXPECT_EQ(d.at(24, 2, 37), "  D  KM-Liste drucken   ESC   Abbruch");
  EXPECT_EQ(d.rig.attr(24, 3), d.rig.app.colours.highlight);
  EXPECT_EQ(d.rig.attr(24, 7), d.rig.app.colours.keyHelp);
  EXPECT_EQ(d.rig.attr(24, 25), d.rig.app.colours.highlight);
  EXPECT_EQ(d.rig.attr(24, 32), d.rig.app.colours.keyHelp);
  EXPECT_EQ(d.rig.row(22), std::string(80, ' '));

  KmDesk esc;
  EXPECT_TRUE(esc.run("1989", {"x", key::Esc}));
}

// ---------------------------------------------------------------- printout

TEST(AnnualKmList, ThePrintoutAsWrittenOutByHand) {
  KmDesk d;
  d.rig.writeFile("KFZ_1989.DAT", fileBytes(KmFixtures / "KFZ_1989.DAT"));
  EXPECT_TRUE(d.run("1989", {"d", key::Esc}));
  const std::string expected = fileBytes(KmFixtures / "KMLISTE.PRN");
  ASSERT_EQ(jobPieces(expected).size(), 73u);  // 72 lines and the condensed-off byte
  EXPECT_EQ(d.job(), expected);
}

// Each printout is a job of its own, with its own print start and sums, kept
// with its pages and sent to the printer while the prompt waits for the next
// key: a terminal closed there loses nothing.
TEST(AnnualKmList, EachPrintoutIsItsOwnJobKeptBeforeTheNextKey) {
  const std::string once = fileBytes(KmFixtures / "KMLISTE.PRN");
  const char* const stems[] = {"DRUCK/1989-06-15_130509", "DRUCK/1989-06-15_130509_2"};
  for (const std::vector<Step>& presses : {std::vector<Step>{"D"}, std::vector<Step>{"D", "d"}}) {
    SCOPED_TRACE(presses.size());
    KmDesk d;
    d.rig.writeFile("KFZ_1989.DAT", fileBytes(KmFixtures / "KFZ_1989.DAT"));
    EXPECT_FALSE(d.run("1989", presses)) << "the prompt waits for its next key";
    EXPECT_EQ(d.at(24, 7, 16), "KM-Liste drucken");
    EXPECT_FALSE(d.rig.app.printChannel.isOpen());
    std::string printed;
    for (size_t n = 0; n < presses.size(); ++n) {
      const std::string stem = stems[n];
      EXPECT_EQ(d.rig.readFile(stem + ".PRN"), once) << stem;
      EXPECT_TRUE(d.rig.readFile(stem + ".pdf").starts_with("%PDF-")) << stem;
      printed += once;
    }
    EXPECT_EQ(d.rig.machine.printed, printed);
    EXPECT_EQ(std::distance(fs::directory_iterator(d.rig.dir() / "DRUCK"), fs::directory_iterator()),
              static_cast<long>(2 * presses.size()))
        << "no other file";
  }
}

TEST(AnnualKmList, OneCarOfTheWorkingYearFillsTheSheetAfterEighteenLines) {
  KmDesk d;
  EXPECT_TRUE(d.run("1989", {"d", key::Esc}));
  const std::vector<std::string> lines = jobPieces(d.job());
  ASSERT_EQ(lines.size(), 73u);
  EXPECT_EQ(utf8FromCp437(lines[17]),
            "══════════════════════════════════════════════════╧══════════════╧═════════════╧════════════════╛");
  for (size_t n = 18; n < 72; ++n) EXPECT_EQ(lines[n], "") << n;
  EXPECT_EQ(lines[72], "\x12");
}

TEST(AnnualKmList, TheNameLineWithAndWithoutTaxNumber) {
  struct Case {
    std::string taxNumber;
    const char* line;
  };
  for (const Case& c : {Case{"", "Karla Stein, 12345 Musterstadt"}, Case{"   ", "Karla Stein, 12345 Musterstadt"},
                        Case{"12/345", "Karla Stein, 12345 Musterstadt * Steuer-Nummer : 12/345"}}) {
    KmDesk d;
    d.rig.app.master[item::taxNumber] = c.taxNumber;
    EXPECT_TRUE(d.run("1989", {"d", key::Esc}));
    EXPECT_EQ(jobPieces(d.job())[3], c.line) << c.taxNumber;
  }
}

TEST(AnnualKmList, TheRuleUnderTheNameFitsTheMargin) {
  for (const char* margin : {"0", "20"}) {
    KmDesk d;
    d.rig.app.printer[12] = margin;
    EXPECT_TRUE(d.run("1989", {"d", key::Esc}));
    EXPECT_EQ(jobPieces(d.job())[4], std::string(static_cast<size_t>(134 - std::stoi(margin)), '-')) << margin;
  }
}

TEST(AnnualKmList, TenCarsPrintOnOneSheetWithoutABreak) {
  KmDesk d;
  d.rig.writeFile("KFZ_1988.DAT", numberedCars(10));
  EXPECT_TRUE(d.run("1988", {"x", "d", key::Esc}));
  const std::vector<std::string> lines = jobPieces(d.job());
  ASSERT_EQ(lines.size(), 73u);
  for (int k = 1; k <= 10; ++k) {
    const std::string car = "Auto " + std::to_string(k) + " ";
    EXPECT_EQ(lines[static_cast<size_t>(9 + 3 * k)].substr(0, car.size()), car);
  }
  EXPECT_EQ(lines[44].substr(0, 11), "G E S A M T");
  EXPECT_EQ(lines[46], "");
}

TEST(AnnualKmList, EscAtThePrinterWaitLeavesWithNothingPrinted) {
  KmDesk d;
  d.rig.machine.printerStatusByte = 0x10;
  EXPECT_TRUE(d.run("1989", {"d", key::Esc}));
  EXPECT_FALSE(d.rig.app.printChannel.isOpen());
}

// Six cars of 1988 on sheets of 30 lines: four fit on the first sheet with
// room for the foot, the fifth begins the second sheet under the heading.
TEST(AnnualKmList, APrintoutLongerThanASheetGoesOnUnderTheHeadingOfTheNext) {
  struct Case {
    const char* paper;
    std::vector<Step> keys;   // after "d"
    std::string secondStart;  // the codes that begin the second sheet
  };
  const Case cases[] = {
      {"V", {key::Esc}, ""},
      // The new sheet's print start resets the printer: the margin is set again.
      {"E", {"x", key::Esc}, "\x1b@\x1bR\x02\x1b\x0f\x1bl\x0a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paper);
    KmDesk d;
    d.rig.app.printer[11] = c.paper;
    d.rig.app.printer[13] = "30";
    d.rig.writeFile("KFZ_1988.DAT", numberedCars(6));
    std::vector<Step> keys{" ", "d"};  // the screen pauses before the foot
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    EXPECT_TRUE(d.run("1988", keys));
    const std::vector<std::string> lines = jobPieces(d.job());
    ASSERT_EQ(lines.size(), 61u);
    // Sheet 1: the heading (lines 1-12), cars 1 to 4, empty lines up to line 30.
    EXPECT_EQ(lines[21].substr(0, 7), "Auto 4 ");
    EXPECT_EQ(lines[23],
              std::string(30, ' ') + cp437("│                   │              │             │                │"));
    for (size_t n = 24; n < 30; ++n) EXPECT_EQ(lines[n], "") << n;
    // Sheet 2: the same heading, cars 5 and 6, the foot with the sums of all six.
    EXPECT_EQ(lines[30], c.secondStart);
    for (size_t n = 31; n < 42; ++n) EXPECT_EQ(lines[n], lines[n - 30]) << n;
    EXPECT_EQ(lines[42].substr(0, 7), "Auto 5 ");
    EXPECT_EQ(lines[45].substr(0, 7), "Auto 6 ");
    EXPECT_EQ(utf8FromCp437(lines[49]),
              "                                                  │              │             │         210 km │");
    EXPECT_EQ(utf8FromCp437(lines[50]),
              "G E S A M T                                       │      2100 km │     1890 km │        10.0 %  │");
    for (size_t n = 52; n < 60; ++n) EXPECT_EQ(lines[n], "") << n;
    EXPECT_EQ(lines[60], "\x12");
  }
}

TEST(AnnualKmList, EscAtTheNewSheetStopsThePrintout) {
  KmDesk d;
  d.rig.app.printer[11] = "e";
  d.rig.app.printer[13] = "30";
  d.rig.writeFile("KFZ_1988.DAT", numberedCars(6));
  EXPECT_TRUE(d.run("1988", {" ", "d", key::Esc}));  // a key at the pause before the foot
  EXPECT_NE(d.rig.row(24).find("Bitte neues Blatt in Drucker einlegen!"), std::string::npos);
  const std::vector<std::string> lines = jobPieces(d.job());
  ASSERT_EQ(lines.size(), 31u);  // the first sheet and nothing after it
  EXPECT_EQ(lines[30], "");
}

}  // namespace
