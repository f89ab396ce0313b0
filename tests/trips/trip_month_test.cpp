// A whole month of trips typed into the trip entry screen, from a data
// folder that holds only the master data, compared byte for byte with the
// trip file and the master data file written by hand for that month.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "master/master_test_support.h"
#include "support/fixtures.h"
#include "trips/trip_entry.h"
#include "util/cp437.h"

namespace {

// The master data at the start of June 1991.
//
// Allowance table (from, to, one day, several days):
//   row 1   0 -  5 h    0 DM   0 DM   (so trips up to 5 hours are questioned)
//   row 2   5 -  8 h   10 DM  12 DM
//   row 3   8 - 10 h   15 DM  20 DM
//   row 4  10 - 12 h   25 DM  30 DM
//   row 5  12 - 24 h   42 DM  46 DM
// A row matches when from <= duration <= to; of several matches the later
// row counts. Errands (DIENSTGANG): 8.50 DM from 3 hours on.
// VAT rates: code 1 = 14, code 2 = 7, code 3 (overnight flat) = 9.2; the
// overnight flat allowance is 39 DM a night.
// Km: takeover 41250, this car 6480 business + 1210 private, so the
// odometer stands at 41250 + 6480 + 1210 = 48940; earlier cars 2150 + 380.
// The last trip came back on Friday 31.05.91 at 18.00.
// The 44 lines of STAMM4.DAT: items 1..38, the four km counters (unquoted),
// the last return date and time.
// clang-format off
const std::vector<std::string> MayEnd = {
    "Lindenweg 7", "79100 Freiburg", "Passat Variant", "FR-KL 417", "41250", "J", "J", "06/141/22804",  // 1..8
    "14", "7", "9.2", "39", "0.52", "0.39", "1991", "A",                                               // 9..16
    "0", "5", "0", "0",      // allowance row 1: from, to, one day, several days
    "5", "8", "10", "12",    // row 2
    "8", "10", "15", "20",   // row 3
    "10", "12", "25", "30",  // row 4
    "12", "24", "42", "46",  // row 5
    "8.5", "3",              // errand amount and its minimum hours
    "=2150", "=380", "=6480", "=1210", "31.05.91", "18.00"};
// clang-format on

struct Cost {
  const char* text;
  const char* amount;
  const char* code;  // "" leaves the code empty
};

// The values typed for one trip; what is not given keeps the form's preset.
struct Trip {
  const char* from = nullptr;  // departure date typed over the preset (the day after the last return)
  const char* fromTime = "";
  const char* to = nullptr;  // return date; none: the departure day
  const char* toTime = "";
  bool shortTrip = false;         // the short-trip question comes and is answered J
  const char* kmStart = nullptr;  // typed over the odometer reading
  const char* kmEnd = "";
  const char* kmDriven = "";  // "": what the km end made of it
  const char* route = "";
  bool errand = false;                           // F7 on the route
  std::string purpose;                           // a text, or F7 (home to work) or F8 (office)
  std::optional<Cost> overnight = std::nullopt;  // several days: none keeps the flat allowance
  std::vector<Cost> costs = {};                  // cost lines 2..6
  const char* extra1 = "";
  const char* extra2 = "";
  const char* offer = nullptr;  // the answer to the higher-allowance offer, when it comes
};

// The keys of a trip, from the departure date to the answer at the offer
// (or up to the confirmation's J, leaving the offer open).
std::vector<Step> keysOf(const Trip& t, bool answerOffer = true) {
  std::vector<Step> k;
  auto add = [&k](std::initializer_list<Step> steps) { k.insert(k.end(), steps); };
  auto typed = [&](const char* text) {
    if (*text) add({text});
  };
  if (t.from) add({key::Del, t.from});
  add({key::Enter, t.fromTime, key::Enter});
  if (t.to) add({key::Del, t.to});
  add({key::Enter, t.toTime, key::Enter});
  if (t.shortTrip) add({"j"});
  if (!t.to) add({key::Enter});  // one day, not a day of a longer journey
  if (t.kmStart) add({key::Del, t.kmStart});
  add({key::Enter});
  typed(t.kmEnd);
  add({key::Enter});
  if (*t.kmDriven) add({key::Del, t.kmDriven});
  add({key::Enter, t.route});
  if (t.errand) add({key::F7});
  add({key::Enter, t.purpose, key::Enter});
  if (t.to) {
    if (t.overnight) add({key::Del, t.overnight->text, key::Enter, t.overnight->amount, key::Enter});
    if (t.overnight) typed(t.overnight->code);
    add({key::Enter});  // the flat line goes straight on to line 2
  }
  for (const Cost& c : t.costs) {
    add({c.text, key::Enter, c.amount, key::Enter});
    typed(c.code);
    add({key::Enter});
  }
  if (t.costs.size() < 5) add({key::Enter});  // an empty cost line: on to the additional texts
  typed(t.extra1);
  add({key::Enter});
  if (*t.extra1) {
    typed(t.extra2);
    add({key::Enter});
  }
  add({"j"});
  if (t.offer && answerOffer) add({t.offer});
  return k;
}

// June 1991. Durations are hh.mm read as hours; "private" is the start
// reading minus the odometer (takeover + business + private so far).
// clang-format off
const std::vector<Trip> June = {
    // Mon 03.06. 07.00-19.30: 12.30 h, row 5 one day: 42. Odometer 48940 to 49262.
    {.from = "030691", .fromTime = "0700", .toTime = "1930", .kmEnd = "49262",
     .route = "Freiburg - Stuttgart - Freiburg", .purpose = "Kundenbesuch Fa. Berger",
     .costs = {{"Parkhaus", "6", "1"}, {"Fachbuch", "29.80", "2"}}},
    // Tue 04.06. home to work: 0, no offer; 38 km make the km end 49300.
    {.fromTime = "0715", .toTime = "1645", .kmDriven = "38", .route = "Freiburg - Lahr Werk 2", .purpose = key::F7},
    // Wed 05.06. errand 09.00-13.00: 4 hours (questioned, kept) >= 3: 8.50, no offer.
    {.fromTime = "0900", .toTime = "1300", .shortTrip = true, .kmEnd = "49327",
     .route = "Freiburg Innenstadt", .errand = true, .purpose = "Bank und Finanzamt",
     .costs = {{"Parkgebühren", "4.50", "0"}}},
    // Mon 10.06. 06.30 - Wed 12.06. 18.00, 3 days: first day 24 - 6.30 = 17.30 h
    // and last day 18.00 h both row 5 (46), one middle day 46: 138; row 5,
    // no offer. Overnight flat 2 x 39 = 78. Started at 49412: 49412 - 49327
    // = 85 private km; 712 business.
    {.from = "100691", .fromTime = "0630", .to = "120691", .toTime = "1800", .kmStart = "49412", .kmEnd = "50124",
     .route = "Freiburg - Hannover - Freiburg", .purpose = "Fachmesse, Standdienst",
     .costs = {{"Messekatalog", "25", "2"}, {"Tanken", "86.40", "1"}, {"Trinkgeld", "10", ""}}},
    // Thu 13.06. 07.30-17.00: 9.30 h, row 3: 15. Offer from row 4 (from 10):
    // smallest h > 10 - 9.30 = 0.70 is 1, return 18.00 for 25, taken.
    {.fromTime = "0730", .toTime = "1700", .kmEnd = "50311", .route = "Freiburg - Basel - Freiburg",
     .purpose = "Abnahme der Anlage beim Kunden", .costs = {{"Vignette Schweiz", "33", "0"}}, .offer = "j"},
    // Fri 14.06. office day: no allowance, no offer; no km, so the km end
    // becomes the start and km driven 0.
    {.fromTime = "0800", .toTime = "1630", .route = "Büro Freiburg", .purpose = key::F8},
    // Mon 17.06. 08.00-18.30: 10.30 h, row 4: 25. Offer from row 5 (from 12):
    // h > 12 - 10.30 = 1.70 gives 2, return 20.30 for 42, declined. Started
    // at 50348: 37 private km over the weekend; 242 business.
    {.from = "170691", .fromTime = "0800", .toTime = "1830", .kmStart = "50348", .kmEnd = "50590",
     .route = "Freiburg - Karlsruhe - Freiburg", .purpose = "Schulung der Vertriebspartner",
     .costs = {{"Tagungsgebühr", "120", "1"}, {"Parken", "7", "1"}}, .offer = "n"},
    // Tue 18.06. 13.00 - Wed 19.06. 11.00: 11.00 h and 11.00 h, both row 4
    // several days: 30 + 30 = 60. Offer: 12 + 1 = 13.00 on the last day for
    // 30 + 46 = 76, declined. A hotel bill instead of the flat allowance.
    {.fromTime = "1300", .to = "190691", .toTime = "1100", .kmEnd = "50878", .route = "Freiburg - Ulm - Freiburg",
     .purpose = "Projektbesprechung", .overnight = Cost{"Hotel Adler", "89", "1"}, .offer = "n"},
    // Mon 24.06. 09.00 - Fri 28.06. 14.30, 5 days: 15.00 h and 14.30 h, row 5:
    // 46 + 3 x 46 + 46 = 230, no offer. Overnight flat 4 x 39 = 156.
    {.from = "240691", .fromTime = "0900", .to = "280691", .toTime = "1430", .kmEnd = "51920",
     .route = "Freiburg - Hamburg - Bremen - Freiburg", .purpose = "Montage und Inbetriebnahme",
     .costs = {{"Parkhaus Hamburg", "18", "1"}},
     .extra1 = "Belege Nr. 41 bis 44", .extra2 = "Abrechnung über Auftrag 1107"},
    // Fri 28.06. again, after the return at 14.30: 16.00-21.00 is 5.00 h
    // (questioned, kept); rows 1 and 2 both match, row 2 counts: 10. The
    // offer from row 3 (from 8) would need h = 4, a return at 25.00: none.
    {.from = "280691", .fromTime = "1600", .toTime = "2100", .shortTrip = true, .kmEnd = "51978",
     .route = "Freiburg - Offenburg - Freiburg", .purpose = "Vortrag bei der Handelskammer"},
};
// clang-format on
// Allowances 42 + 0 + 8.50 + 138 + 25 + 0 + 25 + 60 + 230 + 10 = 538.50 DM.
// Business km 322 + 38 + 27 + 712 + 187 + 0 + 242 + 288 + 1042 + 58 = 2916,
// so this car ends at 6480 + 2916 = 9396 business km; private km 1210 +
// 85 + 37 = 1332; the odometer 41250 + 9396 + 1332 = 51978 is the last
// km end. The last return: 28.06.91 at 21.00.

TEST(TripMonth, JuneIsStoredAsWrittenByHand) {
  Rig rig;
  rig.writeFile("STAMM4.DAT", cp437(fileOf(MayEnd)));
  ASSERT_EQ(loadInto(rig), Status::done);
  ASSERT_EQ(rig.app.kmAccountingOff, 0);
  for (const Trip& t : June)
    for (const Step& s : keysOf(t)) rig.script({s});
  EXPECT_TRUE(rig.run(TripEntry, {key::Esc}));

  const std::string trips = tripFixture("REIS1991.DAT");
  ASSERT_EQ(trips.size(), 10 * 570u);
  const std::string stored = rig.readFile("REIS1991.DAT");
  ASSERT_EQ(stored.size(), trips.size());
  for (size_t n = 0; n < June.size(); ++n)  // trip by trip, so that a failure names the trip
    EXPECT_EQ(utf8FromCp437(stored.substr(570 * n, 570)), utf8FromCp437(trips.substr(570 * n, 570)))
        << "trip " << n + 1;
  EXPECT_EQ(stored, trips);
  EXPECT_EQ(rig.readFile("STAMM4.DAT"), tripFixture("STAMM4.DAT"));
  EXPECT_EQ(rig.files(), (std::vector<std::string>{"REIS1991.DAT", "STAMM4.DAT"}));
}

// A declined offer leaves no trace in the files: the offers of 17.06. and
// 18.06. are looked at on the screen, with the month typed up to them.
TEST(TripMonth, TheDeclinedOffersAreMade) {
  struct Case {
    size_t trip;  // index into June
    const char *amount, *returnDate, *returnTime;
  };
  for (const Case& c : {Case{6, "   42.00", "17.06.91", "20.30"}, Case{7, "   76.00", "19.06.91", "13.00"}}) {
    Rig rig;
    rig.writeFile("STAMM4.DAT", cp437(fileOf(MayEnd)));
    ASSERT_EQ(loadInto(rig), Status::done);
    for (size_t n = 0; n <= c.trip; ++n)
      for (const Step& s : keysOf(June[n], n < c.trip)) rig.script({s});
    EXPECT_FALSE(rig.run(TripEntry));  // waiting for the answer
    EXPECT_EQ(rig.text(23, 17, 44), "Sollen HÖHERE SPESEN übernommen werden (J/N)") << c.trip;
    EXPECT_EQ(rig.text(19, 31, 33), "Der erhöhte Spesenbetrag beträgt ") << c.trip;
    EXPECT_EQ(rig.text(19, 64, 8), c.amount) << c.trip;
    EXPECT_EQ(rig.text(20, 51, 8), c.returnDate) << c.trip;
    EXPECT_EQ(rig.text(20, 63, 5), c.returnTime) << c.trip;
  }
}

}  // namespace
