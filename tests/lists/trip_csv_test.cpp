// The trips as CSV, read back by Python's csv module as a spreadsheet
// import would: the June trips of 1991 field by field and summed against
// their printed monthly report, and the texts that need quoting, an
// encoding or a guard.
#include "lists/trip_csv.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/python_csv.h"
#include "trips/trip_file.h"
#include "util/cp437.h"

namespace {

namespace fs = std::filesystem;

// The CSV written to a file of its own and read back; the file goes with it.
struct ReadBack {
  // The raw text is kept beside the parsed rows because quoting, line ends and the byte-order mark
  // have to be checked before a CSV reader has interpreted them.
  std::string bytes;
  // Empty when Python could not read the file, so each test asserts on it before dereferencing.
  std::optional<CsvRows> rows;
  explicit ReadBack(const std::string& csv) : bytes(csv) {
    // The name differs only by process id, so test processes running side by side do not collide.
    // Within one process the name is reused, which works because the constructor writes, reads and
    // removes the file before it returns.
    const fs::path file = fs::temp_directory_path() / ("zelvan-csv-" + std::to_string(::getpid()) + ".csv");
    // Binary mode keeps CR LF as written. The stream is a temporary, so it is flushed and closed
    // at the end of this statement, before Python opens the file.
    std::ofstream(file, std::ios::binary) << csv;
    rows = pythonCsvRows(file);
    fs::remove(file);
  }
};

std::vector<TripRecord> juneTrips() {
  const std::string bytes = tripFixture("REIS1991.DAT");
  std::vector<TripRecord> trips;
  // The records lie back to back without separators. If the length were no multiple of the record
  // size, substr would hand over a shorter last piece.
  for (size_t at = 0; at < bytes.size(); at += TripRecord::Size)
    trips.push_back(tripRecordOf(std::string_view(bytes).substr(at, TripRecord::Size)));
  return trips;
}

// The three amounts of the line of the printed report that starts with the
// label, in pfennigs.
std::vector<long long> printedAmounts(const std::string& report, const std::string& label) {
  // The label goes into the pattern unescaped, so it must hold no regex metacharacters. The gaps
  // match anything but digits, line breaks included, and each amount needs a point and exactly two
  // decimals.
  const std::regex line(label + R"([^0-9]*([0-9]+\.[0-9]{2})[^0-9]+([0-9]+\.[0-9]{2})[^0-9]+([0-9]+\.[0-9]{2}))");
  std::smatch m;
  // An empty result can never equal the three sums it is compared with, so a missing line fails
  // the test.
  if (!std::regex_search(report, m, line)) return {};
  return {pfennigsOf(m[1]), pfennigsOf(m[2]), pfennigsOf(m[3])};
}

TEST(TripsCsv, TheJuneTripsReadBackFieldByFieldAndAddUpToTheirReport) {
  const ReadBack csv(tripsCsv(juneTrips(), 1991));
  ASSERT_TRUE(csv.rows) << "python3 refused the file";
  const CsvRows& rows = *csv.rows;
  ASSERT_EQ(rows.size(), 11u) << "the header and the ten trips";
  for (const auto& row : rows) EXPECT_EQ(row.size(), static_cast<size_t>(TripCsvColumnCount));
  // The literal is split after the byte-order mark because a hex escape takes in every hex digit
  // that follows: the "Fa" of "Fahrt" would become part of \xBF.
  EXPECT_TRUE(
      csv.bytes.starts_with("\xEF\xBB\xBF"
                            "Fahrt vom;Uhrzeit vom;Fahrt bis;"));
  EXPECT_EQ(rows[0][13], "Übernachtung Text");
  EXPECT_EQ(rows[0][34], "Reise Brutto");
  // Every line ends in CR LF, the last one too.
  EXPECT_EQ(std::regex_search(csv.bytes, std::regex("[^\r]\n")), false);
  EXPECT_TRUE(csv.bytes.ends_with("\r\n"));

  // The trip of 10 to 12 June, with every kind of cost line.
  const std::vector<std::string> fair = {"10.06.1991",
                                         "06:30",
                                         "12.06.1991",
                                         "18:00",
                                         "49412",
                                         "50124",
                                         "712",
                                         "Freiburg - Hannover - Freiburg",
                                         "Fachmesse, Standdienst",
                                         "",
                                         "",
                                         "138",
                                         "9,2",
                                         "Übernachtungs-Pauschale",
                                         "78",
                                         "9,2",
                                         "Messekatalog",
                                         "25",
                                         "7",
                                         "Tanken",
                                         "86,4",
                                         "14",
                                         "Trinkgeld",
                                         "10",
                                         "0",
                                         "",
                                         "",
                                         "0",
                                         "",
                                         "",
                                         "0",
                                         "138,00",
                                         "12,70",
                                         "125,30",
                                         "337,40",
                                         "32,13",
                                         "305,27"};
  // Row 0 is the header, so this is the fourth trip. Its tax is 12.70 (9.2 % of 138) + 7.18 (9.2 %
  // of 78) + 1.64 (7 % contained in 25) + 10.61 (14 % contained in 86.40) = 32.13, and 337.40 -
  // 32.13 leaves 305.27 net.
  EXPECT_EQ(rows[4], fair);
  // The additional texts, and a route with its DIENSTGANG far to the right.
  EXPECT_EQ(rows[9][9], "Belege Nr. 41 bis 44");
  EXPECT_EQ(rows[9][10], "Abrechnung über Auftrag 1107");
  // Blanks inside a text survive: 19 characters, 31 blanks and 10 more characters make 60.
  EXPECT_EQ(rows[3][7], "Freiburg Innenstadt" + std::string(31, ' ') + "DIENSTGANG");
  EXPECT_EQ(rows[6][8], "Büro-Tätigkeit");

  // Summed as a spreadsheet would, the columns give the printed totals.
  const std::string report = fileBytes(listFixtures() / "MONAT06.PRN");
  std::vector<long long> perDiem(3), trip(3);
  for (size_t r = 1; r < rows.size(); ++r)
    for (size_t k = 0; k < 3; ++k) {
      // Columns 31 to 33 hold the per-diem and 34 to 36 the whole trip, both as gross, tax, net,
      // the order in which the report prints them.
      perDiem[k] += pfennigsOf(rows[r][31 + k]);
      trip[k] += pfennigsOf(rows[r][34 + k]);
    }
  EXPECT_EQ(trip, printedAmounts(report, "Gesamt-Reise-Kosten"));
  EXPECT_EQ(perDiem, printedAmounts(report, "\n    Spesen "));
  // Fixed figures besides the report's own: 1201.20 gross less 114.75 tax is 1086.45 net.
  EXPECT_EQ(trip, (std::vector<long long>{120120, 11475, 108645}));
}

// A plain trip that the tests below alter one detail at a time. Its only cost is the allowance of
// 25.00, and the 187 km match the two readings.
TripRecord oneDayTrip() {
  TripRecord t;
  t.departureDate = t.returnDate = "13.06.91";
  t.departureTime = "07.30";
  t.returnTime = "18.00";
  t.kmStart = "50124 ";
  t.kmEnd = "50311 ";
  t.kmDriven = "187   ";
  t.route = "Freiburg - Basel - Freiburg";
  t.purpose = "Kundenbesuch";
  t.allowance = "25";
  t.allowanceVatRate = "9.2";
  for (CostLine& line : t.costLines) line.costVatRate = "0";
  return t;
}

TEST(TripsCsv, TextsAreQuotedEncodedAndNeverTakenForFormulas) {
  TripRecord t = oneDayTrip();
  // Records hold their texts in code page 437, hence the conversion. The three blanks at the end
  // must be gone from the CSV.
  t.route = cp437("Lörrach; \"Zoll\" Weil   ");
  t.purpose = "=SUMME(A1:A9)";
  t.extraText1 = "-Beleg fehlt";
  t.extraText2 = "@Chef";
  // Index 1 is the second cost line. With three columns per line from column 13 on, it fills
  // columns 16 to 18.
  t.costLines[1] = {cp437("Straßenbahn"), "3.40", "7"};
  const ReadBack csv(tripsCsv({t}, 1991));
  ASSERT_TRUE(csv.rows) << "python3 refused the file";
  ASSERT_EQ(csv.rows->size(), 2u);
  const std::vector<std::string>& row = (*csv.rows)[1];
  ASSERT_EQ(row.size(), static_cast<size_t>(TripCsvColumnCount));
  EXPECT_EQ(row[7], "Lörrach; \"Zoll\" Weil");
  // Checked in the raw bytes, since the reader has already removed the quoting from the parsed
  // row.
  EXPECT_NE(csv.bytes.find(";\"Lörrach; \"\"Zoll\"\" Weil\";"), std::string::npos) << "quoted, quotes doubled, UTF-8";
  // The apostrophe is part of the field, so a text starting with =, - or @ no longer begins like a
  // formula.
  EXPECT_EQ(row[8], "'=SUMME(A1:A9)");
  EXPECT_EQ(row[9], "'-Beleg fehlt");
  EXPECT_EQ(row[10], "'@Chef");
  EXPECT_EQ(row[16], "Straßenbahn");
  EXPECT_EQ(row[17], "3,4");
  EXPECT_TRUE(csv.bytes.starts_with("\xEF\xBB\xBF"));
  // The search starts at 1 to pass over the mark at offset 0.
  EXPECT_EQ(csv.bytes.find("\xEF\xBB\xBF", 1), std::string::npos) << "one byte-order mark, at the start";
}

TEST(TripsCsv, DatesTimesAndNumbersAsASpreadsheetReadsThem) {
  const struct {
    const char* what;
    // Decides the century of two-digit years: 00 in the file of 1999 becomes 2000, while 99 in the
    // file of 2000 stays 1999.
    int fileYear;
    // A plain function pointer, so the lambdas below cannot capture anything.
    void (*change)(TripRecord&);  // what differs from oneDayTrip()
    size_t column;
    const char* expected;
  } cases[] = {
      {"the file's century", 1991, [](TripRecord&) {}, 0, "13.06.1991"},
      {"a return in the new year", 1999, [](TripRecord& t) { t.returnDate = "02.01.00"; }, 2, "02.01.2000"},
      {"a trip of the old year in a new century's file", 2000, [](TripRecord& t) { t.departureDate = "31.12.99"; }, 0,
       "31.12.1999"},
      {"no date: kept as it is", 1991, [](TripRecord& t) { t.departureDate = "3.6.91  "; }, 0, "3.6.91"},
      {"an hour with a blank for its zero", 1991, [](TripRecord& t) { t.returnTime = " 9.30"; }, 3, "09:30"},
      {"no time: kept as it is", 1991, [](TripRecord& t) { t.departureTime = "25.99"; }, 1, "25.99"},
      {"no km accounting: the km stay empty", 1991, [](TripRecord& t) { t.kmStart = t.kmEnd = t.kmDriven = "      "; },
       4, ""},
      {"a refund lowers the trip's total", 1991,
       [](TripRecord& t) {
         // 25.00 allowance - 12.50 refund = 12.50 gross.
         t.costLines[1] = {"Erstattung", "-12.5", "0"};
       },
       34, "12,50"},
      {"the per-diem's input tax on top", 1991, [](TripRecord&) {}, 32, "2,30"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, so no change carries over into the next.
    TripRecord trip = oneDayTrip();
    c.change(trip);
    const ReadBack csv(tripsCsv({trip}, c.fileYear));
    ASSERT_TRUE(csv.rows) << "python3 refused the file";
    ASSERT_EQ(csv.rows->size(), 2u);
    ASSERT_EQ((*csv.rows)[1].size(), static_cast<size_t>(TripCsvColumnCount));
    EXPECT_EQ((*csv.rows)[1][c.column], c.expected);
  }
}

}  // namespace
