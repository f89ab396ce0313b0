#pragma once
struct App;
// The entry screens of the text tables: selector 0 purpose texts, 1 route
// texts, 2 cost texts.
void TextEntryScreen(App& app, int selector);
