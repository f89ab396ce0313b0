#include "frame/program.h"

#include "app/app.h"
#include "frame/font_check.h"
#include "frame/main_menu.h"
#include "frame/menu_table.h"
#include "frame/program_end.h"
#include "frame/start_screen.h"
#include "master/master_load.h"
#include "master/text_tables_load.h"
#include "platform/files.h"
#include "print/printer_settings_load.h"
#include "print/printout.h"
#include "trips/catch_up.h"
#include "ui/colour_load.h"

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
  const auto titles = menuTitles();
  // No such item: back to the menu at once.
  if (title >= 1 && title <= static_cast<int>(titles.size())) {
    const auto items = titles[static_cast<size_t>(title - 1)].items;
    if (item >= 1 && item <= static_cast<int>(items.size())) ending = items[static_cast<size_t>(item - 1)].start(app);
  }
  // The lists deliver their printouts themselves as soon as the last page is
  // done; a job a screen left open all the same is not lost at the menu.
  closePrintJob(app.printing());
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
  TellMissingPdfFaces(app);
  for (;;) {
    StartScreen(app);
    for (;;) {
      app.menu.item = 1;
      if (MainMenu(app) == Status::gaveUp) break;
      if (auto ending = startMenuItem(app, app.menu.title, app.menu.item)) return *ending;
    }
  }
}
