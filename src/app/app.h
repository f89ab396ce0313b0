#pragma once
// The program-wide state, owned by the main loop and handed to every screen.
#include <array>
#include <string>

#include "app/identity.h"
#include "app/settings.h"
#include "master/master_data.h"
#include "master/text_tables.h"
#include "platform/machine.h"
#include "print/print_channel.h"
#include "print/print_context.h"
#include "print/printer_settings.h"
#include "screen/screen_kit.h"
#include "ui/colours.h"
#include "ui/console.h"

// Scratch items 0-36 that an entry screen uses as its working copy.
struct EditBuffer {
  std::array<std::string, 37> item{};
  std::string& operator[](int n) { return item[static_cast<size_t>(n)]; }
  void clear() { item = {}; }
};

struct MenuPosition {
  int title = 1;
  int item = 1;
};

struct App {
  explicit App(platform::Machine& m)
      : machine(m), screen(m), printChannel(m), ui{m, screen, master[16], {}, settings.currency} {}
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  platform::Machine& machine;
  ScreenKit screen;
  ColourScheme colours;
  MasterData master;
  int kmAccountingOff = 0;
  // The last answer to the one-day question of trip entry: a one-day trip
  // paid as a day of a longer one. Kept after the screen ends.
  bool multiDayFlag = false;
  TextTables texts;
  PrinterSettings printer;
  // The print job of the list running; the main loop closes it when the
  // list is back at the menu.
  PrintChannel printChannel;
  EditBuffer edit;
  UserIdentity identity;
  // ZELVAN.INI, read once before the terminal is taken over.
  Settings settings;
  Console ui;
  MenuPosition menu;

  // What a printout needs of all this; its messages come in keyHelp.
  PrintContext printing() {
    return {ui, printChannel, printer, colours.keyHelp, settings.printTo, platform::LpTimeLimit, settings.paper};
  }
};
