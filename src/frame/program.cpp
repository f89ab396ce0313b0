#include "frame/program.h"

#include "app/app.h"
#include "frame/main_menu.h"
#include "frame/program_end.h"
#include "frame/start_screen.h"
#include "master/master_entry.h"
#include "master/text_entry.h"
#include "print/printer_screens.h"

namespace {

int loadEverything(App& app) {
  if (LoadColours(app.ui, app.colours) == 27) return 27;
  if (loadTextTables(app.ui, app.colours.keyHelp, app.texts) == 27) return 27;
  if (loadMasterData(app.ui, app.colours.keyHelp, app.master, app.kmAccountingOff) == 27) return 27;
  if (LoadPrinterSettings(app.ui, app.colours.keyHelp, app.printer) == 27) return 27;
  return 0;
}

}  // namespace

std::optional<Ending> startMenuItem(App& app, int title, int item) {
  switch (title * 10 + item) {
    case 12: MasterDataEntry(app); break;
    case 13: TextEntryScreen(app, 0); break;
    case 14: TextEntryScreen(app, 1); break;
    case 15: TextEntryScreen(app, 2); break;
    case 31: PrinterCodesScreen(app); break;
    case 32: PrintFormatScreen(app); break;
    case 33: ColourScreen(app.ui, app.colours); break;
    case 41: return ProgramEnd(app);
    default: break;  // screens still to come return to the menu at once
  }
  app.edit.clear();
  return std::nullopt;
}

Ending runProgram(App& app) {
  app.identity = obtainUserIdentity(app.machine.accountName());
  app.menu = MenuPosition{};
  app.screen.ClearScreen();
  if (loadEverything(app) == 27) {
    app.screen.ClearScreen();
    app.machine.present();
    return {Status::gaveUp, {}};
  }
  for (;;) {
    StartScreen(app);
    for (;;) {
      app.menu.item = 1;
      if (MainMenu(app) == 27) break;
      if (auto ending = startMenuItem(app, app.menu.title, app.menu.item)) return *ending;
    }
  }
}
