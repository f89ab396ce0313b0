/*
 * Checks the trip rules without a screen, under the policies for entering a new trip and for
 * changing a stored one. ModelRig loads a valid trip with a case's values on top into a TripModel,
 * and RecordingView notes what the model asks of the screen and supplies the answers to its
 * questions. The tests then leave single fields, walk from field to field or run the final check,
 * and compare the verdicts, the values held and the recorded events. Answers have to be set in the
 * view before the call that asks for them.
 */
#include "trips/trip_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "master/master_test_support.h"
#include "trips/trip_texts.h"

namespace {

namespace ti = tripItem;
using Values = std::vector<std::pair<int, std::string>>;

// What the rules asked the screen to do, in order, and the answers it gives.
struct RecordingView final : TripView {
  // Plain strings in order of the calls. The tests match them literally, so a changed wording here
  // has to be changed there as well.
  std::vector<std::string> events;
  bool shortTripAnswer = true;
  bool multiDayAnswer = false;

  void show(int item) override { events.push_back("show " + std::to_string(item)); }
  void showRate(int item) override { events.push_back("rate " + std::to_string(item)); }
  void clearRate(int item) override { events.push_back("clear rate " + std::to_string(item)); }
  void overnightRow(bool shown) override { events.push_back(shown ? "overnight row" : "no overnight row"); }
  void clearAllowance() override { events.push_back("clear allowance"); }
  void showAllowance(const AllowanceResult&) override { events.push_back("allowance"); }
  void showPrivateShare(const tripCheck::PrivateShare&) override { events.push_back("private share"); }
  // The item is part of the event, so a test can tell a notice given at the field just left from
  // the same notice at another one.
  void notice(Notice notice, int hintItem) override {
    events.push_back("notice " + std::to_string(static_cast<int>(notice)) + " at " + std::to_string(hintItem));
  }
  void beep() override { events.push_back("beep"); }
  // The two questions are the events that end in "?", and the final check test picks them out by
  // that ending.
  bool shortTripConfirmed(const std::string&) override {
    events.push_back("short trip?");
    return shortTripAnswer;
  }
  // The answer runs against the event's name: true means several days, false means one day.
  bool multiDayChosen() override {
    events.push_back("one day?");
    return multiDayAnswer;
  }
  // Compares whole events, so looking for "allowance" does not find "clear allowance".
  bool saw(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }
  // Counts the notices, so a test also catches a second one where a single one is due.
  int notices() const {
    int n = 0;
    for (const std::string& e : events) n += e.starts_with("notice");
    return n;
  }
};

// completeMaster: the last trip came back on 12.06.89 at 17.45 with the
// odometer at 790; the VAT rates are 14 and 7, the allowance rate 9.2, the
// overnight flat amount 39 DM.
struct ModelRig {
  MasterData master = completeMaster();
  int kmAccountingOff = 0;
  // The model writes here: after the final check it holds the answer to the one-day question.
  bool multiDay = false;
  RecordingView view;
  // Declared last because it is constructed from the members above, which must be initialised by
  // then. The model works on this rig's own members, so the two belong together for the whole
  // test.
  TripModel model;

  // A one-day trip on 13.06.89 from 08.00 to 18.00, 60 km from 790, with the
  // given values on top (the allowance among them; else 46).
  ModelRig(const TripPolicy& policy, const Values& values, int kmOff = 0)
      : kmAccountingOff(kmOff), model(policy, master, kmAccountingOff, multiDay, view) {
    TripItems t;
    // Consistent in itself, so a case fails for its own values alone: departure is the day after
    // the last return, the start equals the last odometer reading, and 790 + 60 = 850.
    const Values base = {{ti::departureDate, "13.06.89"},
                         {ti::departureTime, "08.00"},
                         {ti::returnDate, "13.06.89"},
                         {ti::returnTime, "18.00"},
                         {ti::kmStart, "790"},
                         {ti::kmEnd, "850"},
                         {ti::kmDriven, "60"},
                         {ti::route, "Ulm"},
                         {ti::purpose, "Kunde"}};
    for (const auto& [n, v] : base) t[n] = v;
    std::string allowance = "46";
    // The allowance is no trip item and is passed to the model separately, so its number must not
    // be used as an index into t. Values come after the base and replace it item by item.
    for (const auto& [n, v] : values) (n == AllowanceItem ? allowance : t[n]) = v;
    // Entry cases start this way too. The values are put in place without leaving any field, so a
    // wrong one is still there to be judged when the test leaves its field.
    model.beginStored(t, allowance);
  }
};

const TripPolicy* const Entry = &EntryPolicy;
const TripPolicy* const Change = &ChangePolicy;

// Leaving one field: where editing goes on, the notice, what the trip holds
// then. Where the two screens differ, both stand in the table.
TEST(TripModel, LeavingAFieldGivesItsVerdict) {
  const std::string flat = tripText::overnightFlatText();
  // An empty "after" checks no value, and goesTo counts only for goTo. A refusal may come without
  // a notice: a start of 999990 with 20 km driven would end at 1000010, seven digits, and is just
  // edited again.
  const struct {
    const char* what;
    const TripPolicy* policy;
    Values values;
    int field;
    FieldExit exit;
    FieldVerdict::Kind kind;
    int goesTo;  // the item, for goTo
    Notice notice;
    // What the model puts in place of the input, or works out from it: an end of 900 with the
    // start at 790 gives 110 km driven. Items not listed are not compared.
    Values after;
  } cases[] = {
      // clang-format off
      {"departure before the last return", Entry, {{1, "10.06.89"}}, 1, FieldExit::enter, FieldVerdict::editAgain, 0, Notice::dateBeforeLastTrip, {{1, "13.06.89"}}},
      {"a stored trip may depart before it", Change, {{1, "10.06.89"}}, 1, FieldExit::enter, FieldVerdict::goTo, 2, Notice::none, {{1, "10.06.89"}}},
      {"departure outside the working year", Change, {{1, "10.06.90"}}, 1, FieldExit::enter, FieldVerdict::editAgain, 0, Notice::wrongYear, {{1, "12.06.89"}}},
      {"a month the calendar lacks", Entry, {{1, "13.13.89"}}, 1, FieldExit::enter, FieldVerdict::editAgain, 0, Notice::noSuchMonth, {}},
      {"a short date is completed", Entry, {{3, "14"}}, 3, FieldExit::enter, FieldVerdict::goTo, 4, Notice::none, {{3, "14.06.89"}}},
      {"return before departure", Entry, {{3, "12.06.89"}}, 3, FieldExit::enter, FieldVerdict::editAgain, 0, Notice::returnBeforeDepartureDay, {{3, "13.06.89"}}},
      {"return at the departure time", Entry, {{4, "08.00"}}, 4, FieldExit::enter, FieldVerdict::editAgain, 0, Notice::returnAtDeparture, {{4, ""}}},
      {"a time past midnight", Entry, {{4, "25.00"}}, 4, FieldExit::enter, FieldVerdict::editAgain, 0, Notice::hoursOutsideTheDay, {}},
      {"km start below the odometer", Entry, {{5, "780"}}, 5, FieldExit::enter, FieldVerdict::editAgain, 0, Notice::kmStartBelowLastEnd, {{5, "790"}}},
      {"a stored km start is not held against it", Change, {{5, "780"}}, 5, FieldExit::enter, FieldVerdict::goTo, 6, Notice::none, {{5, "780"}}},
      {"km end below km start", Entry, {{6, "700"}}, 6, FieldExit::enter, FieldVerdict::editAgain, 0, Notice::negativeKm, {}},
      {"km end gives the km driven", Entry, {{6, "900"}}, 6, FieldExit::enter, FieldVerdict::goTo, 7, Notice::none, {{7, "110"}}},
      {"an odometer past six digits", Entry, {{5, "999990"}, {7, "20"}}, 7, FieldExit::enter, FieldVerdict::editAgain, 0, Notice::none, {}},
      {"no route", Entry, {{8, ""}}, 8, FieldExit::enter, FieldVerdict::editAgain, 0, Notice::routeMissing, {}},
      {"no purpose", Change, {{9, ""}}, 9, FieldExit::enter, FieldVerdict::editAgain, 0, Notice::purposeMissing, {}},
      {"the flat overnight text brings its amount and code", Entry, {{3, "14.06.89"}, {10, flat}}, 10, FieldExit::enter, FieldVerdict::goTo, ti::costText(2), Notice::none, {{11, "39"}, {12, "3"}}},
      {"a change edits the flat amount", Change, {{3, "14.06.89"}, {10, flat}}, 10, FieldExit::enter, FieldVerdict::goTo, 11, Notice::none, {{11, "39"}}},
      {"an emptied cost text takes its amount and code", Entry, {{13, ""}, {14, "4"}, {15, "1"}}, 13, FieldExit::enter, FieldVerdict::goTo, ti::extraText1, Notice::none, {{14, ""}, {15, ""}}},
      {"a change stores the full rate of code 1", Change, {{13, "Parken"}, {14, "4"}, {15, "1"}}, 15, FieldExit::enter, FieldVerdict::goTo, 16, Notice::none, {{15, "14"}}},
      {"and no rate for an unknown code", Change, {{13, "Parken"}, {14, "4"}, {15, "9"}}, 15, FieldExit::enter, FieldVerdict::goTo, 16, Notice::none, {{15, "0"}}},
      {"code 3 is the allowance rate on the overnight line", Change, {{3, "14.06.89"}, {10, "Hotel"}, {12, "3"}}, 12, FieldExit::enter, FieldVerdict::goTo, 13, Notice::none, {{12, "9.2"}}},
      {"an empty first additional text ends entry", Entry, {}, ti::extraText1, FieldExit::enter, FieldVerdict::finish, 0, Notice::none, {}},
      {"and goes to the allowance of a change", Change, {}, ti::extraText1, FieldExit::enter, FieldVerdict::goTo, AllowanceItem, Notice::none, {}},
      {"an allowance the record cannot hold", Change, {{AllowanceItem, "123456.5"}}, AllowanceItem, FieldExit::enter, FieldVerdict::editAgain, 0, Notice::none, {{AllowanceItem, "123456.5"}}},
      {"an allowance is kept as its shortest text", Change, {{AllowanceItem, "12.50"}}, AllowanceItem, FieldExit::enter, FieldVerdict::moveOn, 0, Notice::none, {{AllowanceItem, "12.5"}}},
      {"cursor up checks nothing", Entry, {{3, "12.06.89"}}, 3, FieldExit::up, FieldVerdict::goTo, 2, Notice::none, {{3, "12.06.89"}}},
      {"nor on a cost line", Change, {{13, "Parken"}, {14, "4"}, {15, "9"}}, 15, FieldExit::up, FieldVerdict::goTo, 14, Notice::none, {{15, "9"}}},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ModelRig rig(*c.policy, c.values);
    const FieldVerdict v = rig.model.leave(c.field, c.exit, false);
    EXPECT_EQ(v.kind, c.kind);
    if (c.kind == FieldVerdict::goTo) {
      // Verdicts count fields from 0, items count from 1: a verdict for field 1 means item 2, the
      // departure time.
      EXPECT_EQ(v.field + 1, c.goesTo);
    }
    // Exactly one notice or none at all. Leaving upwards belongs to the second kind: a return date
    // before the departure stays as typed and draws no comment.
    EXPECT_EQ(rig.view.notices(), c.notice == Notice::none ? 0 : 1);
    if (c.notice != Notice::none) {
      EXPECT_TRUE(
          rig.view.saw("notice " + std::to_string(static_cast<int>(c.notice)) + " at " + std::to_string(c.field)));
    }
    for (const auto& [n, want] : c.after) EXPECT_EQ(rig.model.value(n), want) << "item " << n;
  }
}

// Which fields a trip has, in the order cursor down walks them from the
// departure date round to it again, and where cursor up from the first
// additional text goes.
TEST(TripModel, TheTripHasTheFieldsItsValuesCallFor) {
  const std::string flat = tripText::overnightFlatText();
  // A return on a later day adds the overnight line, items 10 to 12. On entry the flat text leaves
  // out 11 and 12, as their values come with it. A filled cost text opens its amount, its code and
  // the next line's text: "Parken" in 13 leads to 14, 15 and 16, "Taxi" there to 17, 18 and the
  // empty 19, after which the walk goes on at 28.
  const struct {
    const char* what;
    const TripPolicy* policy;
    int kmAccountingOff;
    Values values;
    std::vector<int> walk;
    // Not simply the item before 28 in the walk: with two cost lines the empty text at 19 is
    // passed over and the code at 18 is reached.
    int aboveExtraText1;
  } cases[] = {
      // clang-format off
      // Cursor up from an empty first additional text passes the empty cost line.
      {"one day, no costs", Entry, 0, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 28, 29}, 9},
      {"without km accounting", Entry, 1, {}, {1, 2, 3, 4, 8, 9, 13, 28, 29}, 9},
      {"two days with the flat overnight amount", Entry, 0, {{3, "14.06.89"}, {10, flat}}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 28, 29}, 10},
      {"a change edits the flat amount and has the allowance", Change, 0, {{3, "14.06.89"}, {10, flat}}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 28, 29, AllowanceItem}, 12},
      {"two cost lines", Entry, 0, {{3, "14.06.89"}, {10, "Hotel"}, {13, "Parken"}, {16, "Taxi"}}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 28, 29}, 18},
      {"a line after an empty one is out of reach", Entry, 0, {{16, "Taxi"}}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 28, 29}, 9},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Constant, since asking for the next or previous field must not change the trip.
    const ModelRig rig(*c.policy, c.values, c.kmAccountingOff);
    std::vector<int> walk = {1};
    // The walk ends by coming round to item 1, so the order of fields has to form a ring that
    // closes on the departure date.
    for (int n = rig.model.following(1); n != 1; n = rig.model.following(n)) walk.push_back(n);
    EXPECT_EQ(walk, c.walk);
    EXPECT_EQ(rig.model.previous(ti::extraText1), c.aboveExtraText1);
    // Holds for a change as well, although its walk down ends at the allowance: cursor up from the
    // departure date goes to the second additional text.
    EXPECT_EQ(rig.model.previous(ti::departureDate), ti::extraText2);
  }
}

// The last pass over every field asks again only what changed since it was
// answered, and its answer to the one-day question is the one kept. Entry
// leaves out the cost lines no field reaches; a change keeps them.
TEST(TripModel, TheFinalCheckAsksOnlyWhatChangedAndKeepsWhatIsReachable) {
  // The lists of questions also show what is not asked: no case expects the short trip question
  // for this ten-hour trip.
  const struct {
    const char* what;
    const TripPolicy* policy;
    bool multiDayAnswer;
    std::vector<std::string> asked;
    bool lineKept;
  } cases[] = {
      // clang-format off
      {"entry, one day", Entry, false, {"one day?"}, false},
      {"entry, several days chosen", Entry, true, {"one day?"}, false},
      {"change", Change, true, {"one day?"}, true},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cost line before this one is empty, so the walk through the fields does not get here.
    // That makes it the line which entry clears and a change keeps.
    ModelRig rig(*c.policy, {{ti::costText(3), "Taxi"}, {ti::costAmount(3), "5"}});
    rig.view.multiDayAnswer = c.multiDayAnswer;
    // An empty result means that no field has to be edited again.
    ASSERT_EQ(rig.model.finalCheck(), std::nullopt);
    std::vector<std::string> asked;
    for (const std::string& e : rig.view.events)
      if (e.ends_with("?")) asked.push_back(e);
    EXPECT_EQ(asked, c.asked);
    // The rig starts with false, so the case answering true shows that the answer really arrives
    // here.
    EXPECT_EQ(rig.multiDay, c.multiDayAnswer);
    EXPECT_EQ(rig.model.value(ti::costText(3)), c.lineKept ? "Taxi" : "");
    // Nothing changed: the second pass asks nothing.
    rig.view.events.clear();
    // The recorded events were cleared after the first pass, so this loop and the notice count
    // below see the second pass alone.
    ASSERT_EQ(rig.model.finalCheck(), std::nullopt);
    for (const std::string& e : rig.view.events) EXPECT_FALSE(e.ends_with("?")) << e;
    EXPECT_EQ(rig.view.notices(), 0);
  }
}

// Entry calculates the allowance at the purpose, nothing for an office day;
// a change keeps the stored one until its own field is left.
TEST(TripModel, TheAllowanceIsCalculatedOnlyOnEntry) {
  const struct {
    const char* what;
    const TripPolicy* policy;
    std::string purpose;
    // Differs from the stored 46 where entry has to calculate: 08.00 to 18.00 is ten hours and
    // gives 10, while the office day gives 0. A change must still hold 46.
    float allowance;
    bool shown;
  } cases[] = {
      // clang-format off
      {"entry: ten hours of a one-day trip", Entry, "Kunde", 10, true},
      {"entry: an office day earns nothing", Entry, tripText::officeDayText(), 0, false},
      {"change: the stored allowance stays", Change, "Kunde", 46, false},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ModelRig rig(*c.policy, {{ti::purpose, c.purpose}});
    // Leaving the purpose is what sets off the calculation on entry. The verdict is checked first,
    // because a refused purpose would make the amounts below meaningless.
    ASSERT_EQ(rig.model.leave(ti::purpose, FieldExit::enter, false).kind, FieldVerdict::goTo);
    EXPECT_EQ(rig.model.allowance(), c.allowance);
    // The office day sets the allowance to 0 without having it shown, so the amount alone would
    // not tell whether the view was called.
    EXPECT_EQ(rig.view.saw("allowance"), c.shown);
  }
}

}  // namespace
