#include "ui/colours.h"

#include "ui/prompts.h"

int LoadColours(Console& ui, ColourScheme& colours) {
  if (driveCheckBeforeReading(ui, 10) == 27) return 27;
  colours = ColourScheme{};
  return 0;
}

void ColourScreen(Console&, ColourScheme&) {}
