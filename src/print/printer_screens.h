#pragma once
// The two screens of the printer settings. Each edits the settings given
// and saves them to DRUCKER.DAT once the user confirms.
struct ColourScheme;
struct Console;
struct PrinterSettings;

// DRUCKER-INSTALL: the printer control codes.
void PrinterCodesScreen(Console& ui, const ColourScheme& colours, PrinterSettings& printer);
// DRUCK-FORMAT: paper, margins and sheet length.
void PrintFormatScreen(Console& ui, const ColourScheme& colours, PrinterSettings& printer);
