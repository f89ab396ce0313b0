#pragma once
// The main menu as one table: each title with its row of items, and each
// item with what the menu shows for it and the screen it starts.
#include <optional>
#include <span>
#include <string_view>

#include "frame/program_end.h"

struct App;

struct MenuItem {
  std::string_view name;
  int column;         // where its highlight starts on row 3
  int leadingSpaces;  // of its description on row 24
  std::string_view description;
  // The item's screen; an ending when the program is to end.
  std::optional<Ending> (*start)(App&);
};

struct MenuTitle {
  std::string_view name;
  int column;  // where its highlight starts on row 2
  int leadingSpaces;
  std::string_view description;
  std::string_view itemLine;  // row 3 while the title is chosen
  std::span<const MenuItem> items;
};

// Texts are UTF-8 here, as the menu's source has them.
std::span<const MenuTitle> menuTitles();
