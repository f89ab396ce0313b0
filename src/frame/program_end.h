#pragma once
#include <optional>
#include <string>

#include "ui/console.h"

struct App;

// How a run of the program ended.
struct Ending {
  Status status = Status::done;  // gaveUp: at a start-up drive prompt
  std::string notSaved;          // UTF-8: which file was left unsaved and why; empty when none
};

// "Möchten Sie wirklich das Programm beenden (J/N)": on J the master data are
// saved and the ending returned; on N nothing, and the menu goes on.
std::optional<Ending> ProgramEnd(App& app);
