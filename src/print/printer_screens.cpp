// DRUCKER-INSTALL and DRUCK-FORMAT: the two screens of the printer settings.
// Both edit a working copy in the edit buffer and, once confirmed, write all
// twenty items of DRUCKER.DAT.
#include "print/printer_screens.h"

#include "app/app.h"
#include "platform/keys.h"
#include "ui/field_editor.h"
#include "ui/prompts.h"
#include "ui/screen_texts.h"
#include "util/cp437.h"

namespace {

struct Field {
  int item, row, length, type;
};

// What differs between the two screens.
struct Layout {
  std::span<const ScreenText> texts;
  const Field* fields;
  size_t fieldCount;
  bool reshowValuesOnNo;  // the codes screen shows its values again after "N"
};

constexpr ScreenText CodesTexts[] = {
    {6, 2, "Diese Angaben stehen in Ihrem Druckerhandbuch: (z.B.: STAR NL10)"},
    {7, 12, "Drucker-Reset --> Steuercode = <ESC> ''@''"},
    {8, 22, "<ESC> = CHR$(27)"},
    {9, 22, "''@'' = CHR$(64)"},
    {10, 2, "Als Trennung zwischen den Steuerzeichen ist das KOMMA (,) zu verwenden"},
    {11, 2, "Also lautet die Eingabe: 27,64"},
    {13, 17, "   Drucker - Reset ░                    ░"},
    {14, 17, "SCHMAL-Schrift EIN ░                    ░"},
    {15, 23, "Seiten-Länge ░                    ░"},
    {16, 24, "linker Rand ░                    ░"},
    {17, 22, "Blattvorschub ░                    ░"},
    {18, 24, "Oberer Rand ░                    ░"},
    {19, 17, "SCHMAL-Schrift AUS ░                    ░"},
};

constexpr Field CodesFields[] = {
    {1, 13, 20, 5}, {2, 14, 20, 5}, {3, 15, 20, 5}, {4, 16, 20, 5}, {5, 17, 20, 5}, {6, 18, 20, 5}, {7, 19, 20, 5},
};

constexpr ScreenText FormatTexts[] = {
    {6, 3, "Die folgenden Angaben sind für den Listen-Ausdruck relevant."},
    {7, 3, "Bei Vorgabe 'ENDLOS' wird automatisch das Seitenende übersprungen."},
    {8, 3, "Bei Vorgabe 'EINZELBLATT'wird bei Seitenende auf Tastendruck zum Blattwechsel"},
    {9, 3, "gewartet."},
    {10, 3, "Der 'linke Rand' erwartet die Anzahl der freien Spalten, die links frei"},
    {11, 3, "bleiben sollen."},
    {12, 3, "Als BLATTLÄNGE wird die Zahl der zu bedruckenden Zeilen des Blattes erwartet."},
    {14, 1, "├──────────────────────────────────────────────────────────────────────────────┤"},
    {15, 2, "Einzelblatt oder Endlos-Vordrucke ░ ░ E/V"},
    {16, 2, "                      linker Rand ░  ░ Spalten (gilt nicht für Reise-Liste)"},
    {17, 2, "                       Blattlänge ░   ░ Zeile"},
    {18, 2, "      Frei-Zeilen für oberen Rand ░  ░ Zeile"},
};

constexpr Field FormatFields[] = {{11, 15, 1, 11}, {12, 16, 2, 8}, {13, 17, 3, 8}, {14, 18, 2, 8}};

constexpr Layout Codes{CodesTexts, CodesFields, std::size(CodesFields), true};
constexpr Layout Format{FormatTexts, FormatFields, std::size(FormatFields), false};

constexpr int FieldColumn = 37;

void drawTexts(App& app, const Layout& l) {
  app.screen.DrawBox(5, 1, 20, 80, 1, app.colours.middleField);
  PrintTexts(app.screen, l.texts, app.colours.middleField);
}

void showValues(App& app, const Layout& l) {
  for (size_t i = 0; i < l.fieldCount; ++i)
    app.screen.PrintAt(l.fields[i].row, FieldColumn, app.edit[l.fields[i].item], app.colours.middleField);
}

// Edits the fields until ENTER on the last one (true) or ESC (false).
bool editFields(App& app, const Layout& l) {
  const int last = static_cast<int>(l.fieldCount) - 1;
  int i = 0;
  for (;;) {
    const Field& field = l.fields[i];
    FieldEdit f;
    f.row = field.row;
    f.col = FieldColumn;
    f.length = field.length;
    f.type = field.type;
    f.editColour = app.colours.inputField;
    f.restColour = app.colours.middleField;
    f.value = app.edit[field.item];
    FieldEditor(app.ui, f);
    if (f.exitKey == 27) return false;
    app.edit[field.item] = f.value;
    if (f.exitKey == 13 && i == last) return true;
    if (f.exitKey == 72) {
      i = i == 0 ? last : i - 1;
    } else {
      i = i == last ? 0 : i + 1;
    }
  }
}

bool confirmed(App& app) {
  const std::string blank(78, ' ');
  for (;;) {
    for (int row = 22; row <= 24; ++row) app.screen.PrintAt(row, 2, blank, app.colours.keyHelp);
    app.screen.PrintAt(23, 19, "Sind die Drucker-Angaben richtig (J/N) ?", app.colours.keyHelp);
    WarningTone(app.ui);
    const std::string k = WaitKey(app.ui);
    if (k == "j" || k == "J") return true;
    if (k == "n" || k == "N") return false;
  }
}

enum class Stored { Yes, GaveUp, AskAgain };

// The settings take effect before the drive is tested; a drive that is not
// ready sends the user back to the question, where "J" tries again.
Stored store(App& app, const Layout& l) {
  for (size_t i = 0; i < l.fieldCount; ++i) app.printer[l.fields[i].item] = app.edit[l.fields[i].item];
  const std::string blank(78, ' ');
  app.screen.PrintAt(23, 2, blank, app.colours.keyHelp);
  if (app.screen.DriveReadyForWriting(app.screen.CurrentDrive())) {
    app.screen.PrintAt(23, 19, "Die Drucker-Daten werden gespeichert !  ", app.colours.keyHelp);
    savePrinterSettings(app.printer);
    return Stored::Yes;
  }
  return DriveNotReadyPrompt(app.ui, app.colours.keyHelp) == key::Esc ? Stored::GaveUp : Stored::AskAgain;
}

void runScreen(App& app, const Layout& l) {
  for (size_t i = 0; i < l.fieldCount; ++i) {
    const Field& field = l.fields[i];
    app.edit[field.item] = app.printer[field.item].substr(0, static_cast<size_t>(field.length));
  }
  drawTexts(app, l);
  if (!l.reshowValuesOnNo) showValues(app, l);
  for (;;) {
    KeyHelpPanel(app.ui, app.colours.keyHelp, app.colours.highlight);
    if (l.reshowValuesOnNo) showValues(app, l);
    if (!editFields(app, l)) return;
    while (confirmed(app)) {
      if (store(app, l) != Stored::AskAgain) return;
    }
  }
}

}  // namespace

void PrinterCodesScreen(App& app) { runScreen(app, Codes); }
void PrintFormatScreen(App& app) { runScreen(app, Format); }
