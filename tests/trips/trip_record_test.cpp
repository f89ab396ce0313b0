#include "trips/trip_record.h"

#include <gtest/gtest.h>

#include "master/master_test_support.h"
#include "util/cp437.h"

namespace {

// A field as the file holds it, written out here by hand.
std::string pad(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }

// A two-day trip with every field used; master item 9 is "14", 10 "7", 11 "9.2".
TripItems fullTrip() {
  TripItems t;
  const std::string items[30] = {"",
                                 "03.07.89",
                                 "07.30",
                                 "04.07.89",
                                 " 9.30",
                                 "790",
                                 "1130",
                                 "340",
                                 cp437("München - Augsburg - Ulm"),
                                 cp437("Kundenbesuch Müller"),
                                 cp437("Übernachtungs-Pauschale"),
                                 "39",
                                 "3",
                                 "Hotel Post",
                                 "85.50",
                                 "1",
                                 cp437("Parkgebühr"),
                                 "4",
                                 "2",
                                 "Telefon",
                                 "-3.2",
                                 "",
                                 "Trinkgeld",
                                 "5",
                                 "3",
                                 "Maut",
                                 "12",
                                 "0",
                                 "Zusatz eins",
                                 "Zusatz zwei"};
  for (int n = 1; n <= 29; ++n) t[n] = items[n];
  return t;
}

std::string costLineBytes(const std::string& text, const std::string& amount, const std::string& rate) {
  return pad(text, 37) + pad(amount, 7) + pad(rate, 5);
}

}  // namespace

TEST(TripRecord, EveryFieldAtItsPlace) {
  const std::string expected =
      pad("03.07.89", 8) + pad("07.30", 5) + pad("04.07.89", 8) + pad(" 9.30", 5) + pad("790", 6) + pad("1130", 6) +
      pad("340", 6) + pad(cp437("München - Augsburg - Ulm"), 60) + pad(cp437("Kundenbesuch Müller"), 60) +
      costLineBytes(cp437("Übernachtungs-Pauschale"), "39", "9.2") + costLineBytes("Hotel Post", "85.50", "14") +
      costLineBytes(cp437("Parkgebühr"), "4", "7") + costLineBytes("Telefon", "-3.2", "0") +
      costLineBytes("Trinkgeld", "5", "0") + costLineBytes("Maut", "12", "0") + pad("Zusatz eins", 50) +
      pad("Zusatz zwei", 50) + pad("46", 7) + pad("9.2", 5);
  ASSERT_EQ(expected.size(), 570u);
  const std::string bytes = tripRecordBytes(recordOfTrip(completeMaster(), fullTrip(), 46));
  ASSERT_EQ(bytes.size(), 570u);
  // Field by field first, so that a shifted field shows where.
  const struct {
    size_t offset, width;
  } spots[] = {{0, 8},    {8, 5},    {13, 8},   {21, 5},   {26, 6},   {32, 6},   {38, 6},
               {44, 60},  {104, 60}, {164, 49}, {213, 49}, {262, 49}, {311, 49}, {360, 49},
               {409, 49}, {458, 50}, {508, 50}, {558, 7},  {565, 5}};
  for (const auto& s : spots) {
    SCOPED_TRACE(s.offset);
    EXPECT_EQ(bytes.substr(s.offset, s.width), expected.substr(s.offset, s.width));
  }
  EXPECT_EQ(bytes, expected);
}

TEST(TripRecord, AnEmptyTripIsBlankSaveItsAllowanceAndRate) {
  const std::string bytes = tripRecordBytes(recordOfTrip(completeMaster(), TripItems{}, 0));
  EXPECT_EQ(bytes.substr(0, 164), std::string(164, ' '));
  // An empty code is no input tax on every line.
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(bytes.substr(164 + 49 * (k - 1), 49), costLineBytes("", "", "0")) << k;
  EXPECT_EQ(bytes.substr(458, 100), std::string(100, ' '));
  EXPECT_EQ(bytes.substr(558), "0      9.2  ");
}

// The record keeps the rate in force, not the code.
TEST(TripRecord, CodesBecomeTheRatesOfTheMasterData) {
  const MasterData m = completeMaster();
  const struct {
    const char* code;
    const char* line1;  // the overnight line
    const char* lines2to6;
  } cases[] = {
      {"1", "14", "14"}, {"2", "7", "7"}, {"3", "9.2", "0"}, {"0", "0", "0"},
      {"", "0", "0"},    {"x", "0", "0"}, {"11", "0", "0"},  {" 1", "0", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    TripItems t;
    for (int k = 1; k <= 6; ++k) t[tripItem::inputTaxCode(k)] = c.code;
    const TripRecord r = recordOfTrip(m, t, 0);
    EXPECT_EQ(r.costLines[0].costVatRate, c.line1);
    for (size_t k = 1; k < 6; ++k) EXPECT_EQ(r.costLines[k].costVatRate, c.lines2to6) << "line " << k + 1;
  }
  // A rate changed later in the master data leaves a stored text as it was,
  // and a changed one is what the next trip stores.
  MasterData later = m;
  later[item::vatRateFull] = "15";
  TripItems t;
  t[tripItem::inputTaxCode(2)] = "1";
  EXPECT_EQ(recordOfTrip(later, t, 0).costLines[1].costVatRate, "15");
  EXPECT_EQ(recordOfTrip(later, t, 0).allowanceVatRate, "9.2");
}

TEST(TripRecord, AllowanceAsItsShortestText) {
  const struct {
    float allowance;
    const char* stored;
  } cases[] = {{0, "0      "}, {46, "46     "}, {12.5f, "12.5   "}, {7.25f, "7.25   "}, {12345678, "1234567"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(tripRecordBytes(recordOfTrip(completeMaster(), TripItems{}, c.allowance)).substr(558, 7), c.stored);
  }
}

// Nothing the entry screen lets through is too long, but a value that is
// never spills into the next field.
TEST(TripRecord, LongValuesAreCutToTheirField) {
  TripItems t = fullTrip();
  t[tripItem::departureTime] = "07.305";
  t[tripItem::route] = std::string(59, 'R') + "DIENSTGANG";
  t[tripItem::costText(1)] = std::string(40, 'C');
  t[tripItem::costAmount(1)] = "12345.678";
  t[tripItem::extraText2] = std::string(55, 'Z');
  MasterData m = completeMaster();
  m[item::allowanceInputTaxRate] = "9.2500";
  const std::string bytes = tripRecordBytes(recordOfTrip(m, t, 46));
  ASSERT_EQ(bytes.size(), 570u);
  EXPECT_EQ(bytes.substr(8, 5), "07.30");
  EXPECT_EQ(bytes.substr(13, 8), "04.07.89");
  EXPECT_EQ(bytes.substr(44, 60), std::string(59, 'R') + "D");
  EXPECT_EQ(bytes.substr(104, 60), pad(cp437("Kundenbesuch Müller"), 60));
  EXPECT_EQ(bytes.substr(164, 49), costLineBytes(std::string(37, 'C'), "12345.6", "9.250"));
  EXPECT_EQ(bytes.substr(508, 50), std::string(50, 'Z'));
  EXPECT_EQ(bytes.substr(558), "46     9.250");
}

// Whatever the file holds, a record read and written back is the same bytes.
TEST(TripRecord, BytesReadAndWrittenBackStayTheSame) {
  std::string any(570, ' ');
  for (size_t i = 0; i < any.size(); ++i) any[i] = static_cast<char>((i * 37 + 11) % 256);
  const std::string full = tripRecordBytes(recordOfTrip(completeMaster(), fullTrip(), 46));
  for (const std::string& bytes : {any, full, std::string(570, ' '), std::string(570, '\0')}) {
    const TripRecord r = tripRecordOf(bytes);
    EXPECT_EQ(tripRecordBytes(r), bytes);
  }
  // Fields are read with their blanks, as stored.
  const TripRecord r = tripRecordOf(full);
  EXPECT_EQ(r.returnTime, " 9.30");
  EXPECT_EQ(r.kmEnd, "1130  ");
  EXPECT_EQ(r.costLines[1].costAmount, "85.50  ");
  EXPECT_EQ(r.costLines[1].costVatRate, "14   ");
  EXPECT_EQ(r.allowanceVatRate, "9.2  ");
  // Bytes a short file lacks read as blanks.
  const std::string cut = full.substr(0, 100);
  EXPECT_EQ(tripRecordBytes(tripRecordOf(cut)), cut + std::string(470, ' '));
}
