// The trip form, its allowance display and the change of a stored trip with
// Waehrung=EUR: the same screens as in DM, cell for cell, but for the labels.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "master/master_test_support.h"
#include "support/fixtures.h"
#include "support/rig.h"
#include "trips/trip_change.h"
#include "trips/trip_entry.h"

namespace {

// A one-day trip 08.00 to 18.00 typed up to the question whether to store
// it, and "j": the higher allowance is offered.
const std::vector<Step> OneDayTripStored = {key::Enter, "0800",     key::Enter, key::Enter, "1800",     key::Enter,
                                            key::Enter, key::Enter, key::Enter, "120",      key::Enter, "Ulm",
                                            key::Enter, "Kunde",    key::Enter, key::Enter, key::Enter, "j"};

std::vector<std::string> rowsOf(const Rig& rig) {
  std::vector<std::string> rows;
  for (int r = 1; r <= 25; ++r) rows.push_back(rig.row(r));
  return rows;
}

std::vector<std::string> screenOfTripEntry(Currency currency, size_t keys) {
  Rig rig;
  rig.app.settings.currency = currency;
  rig.app.master = completeMaster();
  rig.app.master.lastReturnDate = "14.03.91";
  rig.app.master.lastReturnTime = "17.00";
  rig.app.master[item::currentYear] = "1991";
  for (size_t k = 0; k < keys; ++k) rig.script({OneDayTripStored[k]});
  rig.run(TripEntry);
  return rowsOf(rig);
}

// The last of the June trips shown for a change.
std::vector<std::string> screenOfTripChange(Currency currency) {
  Rig rig;
  rig.app.settings.currency = currency;
  rig.app.master = completeMaster();
  rig.app.master[item::currentYear] = "1991";
  rig.writeFile("REIS1991.DAT", tripFixture("REIS1991.DAT"));
  rig.run(TripChange);
  return rowsOf(rig);
}

using Labels = std::vector<std::pair<int, std::pair<std::string, std::string>>>;  // row: DM, EUR

// The rows of the two screens are the same but for the labels given, and
// those stand in the same columns.
void expectOnlyLabelsDiffer(const std::vector<std::string>& dm, const std::vector<std::string>& euro,
                            const Labels& labels) {
  for (int r = 1; r <= 25; ++r) {
    const std::string& was = dm[static_cast<size_t>(r - 1)];
    const std::string& is = euro[static_cast<size_t>(r - 1)];
    bool labelled = false;
    for (const auto& [row, texts] : labels) {
      if (row != r) continue;
      labelled = true;
      ASSERT_NE(was.find(texts.first), std::string::npos) << was;
      ASSERT_NE(is.find(texts.second), std::string::npos) << is;
      // Nothing else on the row moved.
      std::string back = is;
      back.replace(is.find(texts.second), texts.second.size(), texts.first);
      EXPECT_EQ(back.substr(0, was.size()), was);
    }
    if (!labelled) {
      EXPECT_EQ(is, was) << "row " << r;
    }
  }
}

const std::string CostRow = "sonst. Kosten ░                                     ░ DM ░       ░ ░ ░";
const std::string CostRowEuro = "sonst. Kosten ░                                     ░ EUR░       ░ ░ ░";

// The form's cost rows 11-15, and the rows given.
Labels costRowsAnd(const Labels& more) {
  Labels labels;
  for (int row = 11; row <= 15; ++row) labels.push_back({row, {CostRow, CostRowEuro}});
  labels.insert(labels.end(), more.begin(), more.end());
  return labels;
}

TEST(EuroScreens, TheTripFormAndItsAllowanceShowEurWhereDmStood) {
  const struct {
    const char* what;
    size_t keys;
    Labels rows;
  } cases[] = {
      {"the form and the allowance after the purpose", 15, costRowsAnd({{20, {"  DM      ", "  EUR     "}}})},
      {"the higher allowance offered, over the form", 18,
       costRowsAnd({{19, {"beträgt    20.00 DM ", "beträgt    20.00 EUR"}}, {20, {"  DM      ", "  EUR     "}}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expectOnlyLabelsDiffer(screenOfTripEntry(Currency::DM, c.keys), screenOfTripEntry(Currency::EUR, c.keys), c.rows);
  }
}

TEST(EuroScreens, TheStoredTripsAllowanceShowsEurWhereDmStood) {
  expectOnlyLabelsDiffer(screenOfTripChange(Currency::DM), screenOfTripChange(Currency::EUR),
                         costRowsAnd({{19, {"Reise = DM ", "Reise = EUR"}}}));
}

}  // namespace
