#pragma once
struct App;
// DRUCKER-INSTALL: the printer control codes.
void PrinterCodesScreen(App& app);
// DRUCK-FORMAT: paper, margins and sheet length.
void PrintFormatScreen(App& app);
