// The printed trip lists with Waehrung=EUR: the golden printouts in Euro,
// made by the program and held against the DM ones line by line. Only the
// labels may differ; every amount stands whole in its columns, every line
// keeps within the width its print gives it, every page the sheet length.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "frame/program.h"
#include "platform/keys.h"
#include "print/printer_language.h"
#include "support/fixtures.h"
#include "support/rig.h"

namespace fs = std::filesystem;

namespace {

const fs::path TripFixtures = tripFixtures();
const fs::path ListFixtures = listFixtures();
const fs::path EuroFixtures = ListFixtures / "euro";
const char* const JobFile = "DRUCK/1989-06-15_130509.PRN";

// The keys from the start screen to a list on the printer.
std::vector<Step> monthly(const char* month) {
  return {"x", key::Right, key::Down, key::Enter, month, key::Enter, key::Enter, "d", key::Enter};
}
std::vector<Step> dateRange(const char* from, const char* to) {
  return {"x", key::Right, key::Down, key::Right, key::Enter, from, key::Enter, to, key::Enter, "d", key::Enter};
}

struct Printout {
  const char* name;
  fs::path master, trips;
  const char* tripFile;
  std::vector<Step> keys;
  fs::path dmGolden, euroGolden;
};

const Printout Printouts[] = {
    {"June 1991 on three pages, with km and input tax", TripFixtures / "STAMM4.DAT", TripFixtures / "REIS1991.DAT",
     "REIS1991.DAT", monthly("6"), ListFixtures / "MONAT06.PRN", EuroFixtures / "MONAT06.PRN"},
    {"March 1992 without km and input tax", ListFixtures / "STAMM4.DAT", ListFixtures / "REIS1992.DAT", "REIS1992.DAT",
     monthly("3"), ListFixtures / "MONAT03.PRN", EuroFixtures / "MONAT03.PRN"},
    {"the date-range list of June 1991", TripFixtures / "STAMM4.DAT", TripFixtures / "REIS1991.DAT", "REIS1991.DAT",
     dateRange("010691", "300691"), ListFixtures / "range" / "0106-3006.PRN", EuroFixtures / "0106-3006.PRN"},
};

// The job the program prints for the printout, with the currency given.
std::string printed(const Printout& p, Currency currency) {
  Rig rig;
  rig.app.settings.currency = currency;
  rig.writeFile("ANWENDER.DAT", fileBytes(ListFixtures / "ANWENDER.DAT"));
  rig.writeFile("STAMM4.DAT", fileBytes(p.master));
  rig.writeFile(p.tripFile, fileBytes(p.trips));
  for (const Step& s : p.keys) rig.script({s});
  rig.run([](App& app) { runProgram(app); });
  EXPECT_TRUE(rig.machine.script.empty() && !rig.app.printChannel.isOpen()) << "the list did not come to its end";
  return rig.readFile(JobFile);
}

// A printed line as the paper shows it: its characters without the control
// codes, and whether it is printed condensed.
struct PaperLine {
  std::string text;
  bool condensed = false;
};

// The lines of a job, following the switches between condensed (SI, ESC SI)
// and pica (DC2) print; the list sends no other code that changes the pitch.
std::vector<PaperLine> paperLines(const std::string& job) {
  std::vector<PaperLine> lines;
  bool condensed = false;
  for (const std::string& raw : jobLines(job)) {
    PaperLine line;
    for (size_t i = 0; i < raw.size(); ++i) {
      const auto c = static_cast<unsigned char>(raw[i]);
      if (c == 0x1B) {
        if (i + 1 < raw.size() && raw[i + 1] == 0x0F) condensed = true;
        i += i + 1 < raw.size() && raw[i + 1] == 'R' ? 2 : 1;  // ESC R takes the number of its set
        continue;
      }
      if (c == 0x0F) condensed = true;
      if (c == 0x12) condensed = false;
      if (c >= 32) line.text += raw[i];
    }
    line.condensed = condensed;
    lines.push_back(std::move(line));
  }
  return lines;
}

// The widths the carriage gives a line: 17.14 characters an inch condensed, 10 in pica.
const size_t CondensedWidth = static_cast<size_t>(CarriageWidthInches * 120 / 7);
const size_t PicaWidth = static_cast<size_t>(CarriageWidthInches * 10);

// Each number of a line with the column its last digit stands in.
std::vector<std::pair<std::string, size_t>> amountsOf(const std::string& text) {
  static const std::regex number("[0-9]+(\\.[0-9]+)?");
  std::vector<std::pair<std::string, size_t>> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
    found.emplace_back(it->str(), static_cast<size_t>(it->position() + it->length()));
  return found;
}

const std::regex Label("(^|[^A-Za-z])(DM|EUR)(?![A-Za-z])");
int labelsOf(const std::string& text, const char* label) {
  int n = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), Label); it != std::sregex_iterator(); ++it)
    n += (*it)[2] == label;
  return n;
}
// The line without its labels, with one blank for every run of blanks and
// any rule as one of three: the rules of the cost summary run on to its
// last label.
std::string withoutLabels(const std::string& text) {
  const std::string bare = std::regex_replace(text, Label, "$1 ");
  return std::regex_replace(std::regex_replace(bare, std::regex(" +"), " "), std::regex("([-=])\\1+"), "$1$1$1");
}

// The Euro printout against the DM one: the same lines and pages, each with
// the same words and numbers, "EUR" wherever "DM" stood; a condensed line's
// amounts in their very columns, the amounts of the pica lines (the cost
// summary) moved together, so that what stood in one column still does; and
// every line within the width of its print.
void expectOnlyTheLabelsDiffer(const std::string& dm, const std::string& euro, int sheetLength) {
  const std::vector<PaperLine> was = paperLines(dm), is = paperLines(euro);
  ASSERT_EQ(is.size(), was.size());
  ASSERT_EQ(is.size() % static_cast<size_t>(sheetLength), 0u) << "the last page is short";
  int labels = 0;
  std::map<size_t, size_t> picaColumns;  // column of an amount in DM -> in EUR
  for (size_t n = 0; n < is.size(); ++n) {
    SCOPED_TRACE("line " + std::to_string(n + 1) + ": " + is[n].text);
    ASSERT_EQ(is[n].condensed, was[n].condensed);
    EXPECT_LE(is[n].text.size(), is[n].condensed ? CondensedWidth : PicaWidth);
    EXPECT_EQ(labelsOf(is[n].text, "DM"), 0);
    EXPECT_EQ(labelsOf(is[n].text, "EUR"), labelsOf(was[n].text, "DM"));
    labels += labelsOf(is[n].text, "EUR");
    EXPECT_EQ(withoutLabels(is[n].text), withoutLabels(was[n].text));
    const auto amounts = amountsOf(is[n].text), before = amountsOf(was[n].text);
    ASSERT_EQ(amounts.size(), before.size());
    for (size_t k = 0; k < amounts.size(); ++k) {
      EXPECT_EQ(amounts[k].first, before[k].first);
      if (is[n].condensed) {
        EXPECT_EQ(amounts[k].second, before[k].second) << amounts[k].first;
      } else {
        const auto [at, fresh] = picaColumns.emplace(before[k].second, amounts[k].second);
        EXPECT_EQ(at->second, amounts[k].second) << amounts[k].first << " left its column";
        (void)fresh;
      }
    }
  }
  EXPECT_GT(labels, 0);
}

TEST(EuroPrint, TheEuroPrintoutsDifferFromTheDmOnesInTheirLabelsAlone) {
  for (const Printout& p : Printouts) {
    SCOPED_TRACE(p.name);
    expectOnlyTheLabelsDiffer(fileBytes(p.dmGolden), fileBytes(p.euroGolden), DefaultSheetLines);
  }
}

TEST(EuroPrint, TheListsPrintAsWrittenOutInEuroAndInDmAsBefore) {
  for (const Printout& p : Printouts) {
    SCOPED_TRACE(p.name);
    const std::string euro = printed(p, Currency::EUR);
    if (std::getenv("ZELVAN_WRITE_GOLDEN")) std::ofstream(p.euroGolden, std::ios::binary) << euro;
    EXPECT_EQ(firstDifference(euro, fileBytes(p.euroGolden)), "");
    EXPECT_EQ(firstDifference(printed(p, Currency::DM), fileBytes(p.dmGolden)), "");
  }
}

}  // namespace
