#include "frame/program.h"

#include "app/app.h"
#include "frame/main_menu.h"
#include "frame/program_end.h"
#include "frame/start_screen.h"
#include "info/feedback_forms.h"
#include "info/info_pages.h"
#include "lists/annual_km_list.h"
#include "lists/date_range_list.h"
#include "lists/master_data_list.h"
#include "lists/monthly_report.h"
#include "master/master_entry.h"
#include "master/master_load.h"
#include "master/text_entry.h"
#include "master/text_tables_load.h"
#include "platform/files.h"
#include "print/printer_screens.h"
#include "print/printout.h"
#include "print/printer_settings_load.h"
#include "trips/catch_up.h"
#include "trips/trip_change.h"
#include "trips/trip_entry.h"
#include "ui/colour_load.h"
#include "ui/colour_screen.h"

namespace {

Status loadEverything(App& app) {
  const Status gaveUp = Status::gaveUp;
  if (loadColours(app.ui, app.colours) == gaveUp) return gaveUp;
  if (loadTextTables(app.ui, app.colours.keyHelp, app.texts) == gaveUp) return gaveUp;
  if (loadMasterData(app.ui, app.colours.keyHelp, app.master, app.kmAccountingOff) == gaveUp) return gaveUp;
  return loadPrinterSettings(app.ui, app.colours.keyHelp, app.printer);
}

}  // namespace

std::optional<Ending> startMenuItem(App& app, int title, int item) {
  std::optional<Ending> ending;
  switch (title * 10 + item) {
    case 11: TripEntry(app); break;
    case 12: MasterDataEntry(app); break;
    case 13: TextEntryScreen(app, TextTable::Purpose); break;
    case 14: TextEntryScreen(app, TextTable::Route); break;
    case 15: TextEntryScreen(app, TextTable::Cost); break;
    case 16: TripChange(app); break;
    case 21: MonthlyReport(app); break;
    case 22: DateRangeList(app); break;
    case 23: MasterDataList(app); break;
    case 24: AnnualKmList(app); break;
    case 31: PrinterCodesScreen(app); break;
    case 32: PrintFormatScreen(app); break;
    case 33: ColourScreen(app.ui, app.colours); break;
    case 41: ending = ProgramEnd(app); break;
    case 42: ProgramInfoPage(app); break;
    case 43: UpdatePage(app); break;
    case 44: SuggestionForm(app); break;
    case 45: ComplaintForm(app); break;
    default: break;  // no such item: back to the menu at once
  }
  // The lists deliver their printouts themselves as soon as the last page is
  // done; a job a screen left open all the same is not lost at the menu.
  closePrintJob(app);
  if (!ending) app.edit.clear();
  return ending;
}

Ending runProgram(App& app) {
  app.identity = obtainUserIdentity(app.machine.accountName());
  app.menu = MenuPosition{};
  app.screen.ClearScreen();
  platform::removeLeftovers();
  if (loadEverything(app) == Status::gaveUp) {
    app.screen.ClearScreen();
    app.machine.present();
    return {Status::gaveUp, {}};
  }
  // Trips the last run stored without its master data: told on the blank
  // screen, before the start screen draws over it.
  CatchUpMasterData(app);
  for (;;) {
    StartScreen(app);
    for (;;) {
      app.menu.item = 1;
      if (MainMenu(app) == Status::gaveUp) break;
      if (auto ending = startMenuItem(app, app.menu.title, app.menu.item)) return *ending;
    }
  }
}
