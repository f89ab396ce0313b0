/*
 * Shows the selected trips of a file already read, one at a time, on the trip form. The form and
 * the key help are drawn once; after that each trip only overwrites the values, and a loop waits
 * for F1 or ESC before it goes on. The records are read and their amounts worked out anew each
 * time they come up.
 */
#include "lists/trip_list_screen.h"

#include <string>

#include "app/app.h"
#include "lists/trip_report.h"
#include "platform/keys.h"
#include "trips/input_tax_code.h"
#include "trips/trip_form.h"
#include "ui/prompts.h"
#include "util/cp437.h"
#include "util/number_formatter.h"
#include "util/textnum.h"

namespace {

// Holds references only, the selection function included, so it must not outlive the arguments of
// ShowTripList, which makes it and runs it in one statement.
class TripsOnScreen {
 public:
  TripsOnScreen(App& app, const TripFile& file, const std::function<bool(std::string_view)>& lists)
      : app_(app), c_(app.colours), file_(file), lists_(lists) {}
  void run();

 private:
  void show(int n, const TripRecord& r);
  void print(int row, int col, const std::string& text) { app_.screen.PrintAt(row, col, text, c_.middleField); }

  App& app_;
  const ColourScheme& c_;
  const TripFile& file_;
  const std::function<bool(std::string_view)>& lists_;
};

void TripsOnScreen::show(int n, const TripRecord& r) {
  ScreenKit& s = app_.screen;
  // Wipes the old heading first, since a shorter record number would leave the end of a longer one
  // standing.
  s.PrintAt(3, 60, std::string(20, ' '), c_.middleField);
  s.PrintAt(3, 60, " " + std::to_string(n) + ". Datensatz", c_.inputField);
  print(5, 14, r.departureDate);
  print(5, 39, r.departureTime);
  print(6, 14, r.returnDate);
  print(6, 39, r.returnTime);
  print(7, 20, r.kmStart);
  print(7, 39, r.kmEnd);
  print(7, 64, r.kmDriven);
  print(8, 18, r.route);
  print(9, 18, r.purpose);
  for (int k = 1; k <= tripItem::CostLineCount; ++k) {
    // Cost lines count from 1 as on the form and stand on row 9 + k; the array behind them starts
    // at 0.
    const CostLine& line = r.costLines[static_cast<size_t>(k - 1)];
    print(9 + k, 18, line.costText);
    print(9 + k, 61, NumberFormatter("####.##", textToNumber(line.costAmount)));
    print(9 + k, 71, rateShown(line.costVatRate));
  }
  print(16, 18, r.extraText1);
  print(17, 18, r.extraText2);
  // A cost line with an amount but no text counts here too, because its amount is on the screen.
  const TripAmounts amounts = tripAmounts(r, BlankCostLines::counted);
  // Each label ends over the last column of its amount; "EUR" starts a
  // column earlier. Behind "SPESEN=" its amount moves a column right.
  const bool euro = app_.ui.currency == Currency::EUR;
  print(19, 2,
        euro ? "REISEKOSTEN dieser Fahrt:   netto EUR     Vorsteuer EUR  Brutto EUR"
             : "REISEKOSTEN dieser Fahrt:    netto DM      Vorsteuer DM   Brutto DM");
  print(20, 2, euro ? "SPESEN=EUR" : "SPESEN=DM");
  print(20, euro ? 12 : 11, NumberFormatter("#####.##", textToNumber(r.allowance)));
  print(20, 31, NumberFormatter("#####.##", amounts.total.net));
  print(20, 49, NumberFormatter("#####.##", amounts.total.tax));
  print(20, 61, NumberFormatter("#####.##", amounts.total.gross));
}

void TripsOnScreen::run() {
  tripForm::DrawForm(app_.ui, c_, app_.kmAccountingOff == 0);
  tripForm::DrawOvernightRow(app_.ui, c_.middleField, true);
  ClearKeyHelpRows(app_.ui, c_.keyHelp);
  ScreenKit& s = app_.screen;
  s.PrintAt(22, 2, " F1 ", c_.highlight);
  s.PrintAt(22, 7, cp437("1 Reise VOR blättern"), c_.keyHelp);
  s.PrintAt(22, 57, " ESC ", c_.highlight);
  s.PrintAt(22, 63, "Abbruch", c_.keyHelp);
  for (bool shown = true; shown;) {
    // A round without a single trip to show ends the view rather than
    // search on for ever.
    shown = false;
    for (int n = 1; n <= file_.recordCount(); ++n) {
      const TripRecord r = readTripRecord(file_, n);
      // The selection judges the record's bytes, so the trip just read is turned back into them.
      if (!lists_(tripRecordBytes(r))) continue;
      shown = true;
      show(n, r);
      // Any other key is ignored and the same trip stays on the screen.
      for (;;) {
        const std::string k = WaitKey(app_.ui);
        if (k == key::Esc) return;
        if (k == key::F1) break;
      }
    }
  }
}

}  // namespace

void ShowTripList(App& app, const TripFile& file, const std::function<bool(std::string_view record)>& lists) {
  TripsOnScreen(app, file, lists).run();
}
