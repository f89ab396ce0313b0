#include "master/text_entry.h"

#include "app/app.h"

void TextEntryScreen(App&, int) {}
