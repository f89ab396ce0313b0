#pragma once
#include "master/text_tables.h"

struct App;
// ANLAß-TEXT, WEG-TEXT and KOSTEN-TEXT: the entry screens of the text tables.
void TextEntryScreen(App& app, TextTable table);
