// The trip form and its allowance display with Waehrung=EUR: the same
// screen as in DM, cell for cell, but for the labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "master/master_test_support.h"
#include "support/rig.h"
#include "trips/trip_entry.h"

namespace {

// A one-day trip 08.00 to 18.00 typed up to the question whether to store
// it, and "j": the higher allowance is offered.
const std::vector<Step> OneDayTripStored = {
    key::Enter, "0800", key::Enter, key::Enter, "1800",  key::Enter, key::Enter, key::Enter,
    key::Enter, "120",  key::Enter, "Ulm",      key::Enter, "Kunde", key::Enter, key::Enter,
    key::Enter, "j"};

std::vector<std::string> screenOfTripEntry(Currency currency, size_t keys) {
  Rig rig;
  rig.app.settings.currency = currency;
  rig.app.master = completeMaster();
  rig.app.master.lastReturnDate = "14.03.91";
  rig.app.master.lastReturnTime = "17.00";
  rig.app.master[item::currentYear] = "1991";
  for (size_t k = 0; k < keys; ++k) rig.script({OneDayTripStored[k]});
  rig.run(TripEntry);
  std::vector<std::string> rows;
  for (int r = 1; r <= 25; ++r) rows.push_back(rig.row(r));
  return rows;
}

const std::string CostRow = "sonst. Kosten ░                                     ░ DM ░       ░ ░ ░";
const std::string CostRowEuro = "sonst. Kosten ░                                     ░ EUR░       ░ ░ ░";

TEST(EuroScreens, TheTripFormAndItsAllowanceShowEurWhereDmStood) {
  const struct {
    const char* what;
    size_t keys;
    std::vector<std::pair<int, std::pair<std::string, std::string>>> rows;  // row: DM, EUR
  } cases[] = {
      {"the form and the allowance after the purpose",
       15,
       {{11, {CostRow, CostRowEuro}},
        {12, {CostRow, CostRowEuro}},
        {13, {CostRow, CostRowEuro}},
        {14, {CostRow, CostRowEuro}},
        {15, {CostRow, CostRowEuro}},
        {20, {"  DM      ", "  EUR     "}}}},
      {"the higher allowance offered, over the form",
       18,
       {{11, {CostRow, CostRowEuro}},
        {12, {CostRow, CostRowEuro}},
        {13, {CostRow, CostRowEuro}},
        {14, {CostRow, CostRowEuro}},
        {15, {CostRow, CostRowEuro}},
        {19, {"beträgt    20.00 DM ", "beträgt    20.00 EUR"}},
        {20, {"  DM      ", "  EUR     "}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> dm = screenOfTripEntry(Currency::DM, c.keys);
    const std::vector<std::string> euro = screenOfTripEntry(Currency::EUR, c.keys);
    for (int r = 1; r <= 25; ++r) {
      const std::string& was = dm[static_cast<size_t>(r - 1)];
      const std::string& is = euro[static_cast<size_t>(r - 1)];
      bool labelled = false;
      for (const auto& [row, texts] : c.rows) {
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
}

}  // namespace
