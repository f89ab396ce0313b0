// DRUCKER-INSTALL and DRUCK-FORMAT: the two screens of the printer settings.
// Both edit a working copy in the edit buffer and, once confirmed, write all
// twenty items of DRUCKER.DAT.
#include "print/printer_screens.h"

#include "app/app.h"
#include "ui/form.h"
#include "ui/prompts.h"
#include "ui/save.h"
#include "ui/screen_texts.h"
#include "ui/yes_no.h"
#include "util/cp437.h"

namespace {

constexpr int FieldColumn = 37;

// What differs between the two screens.
struct Layout {
  std::span<const ScreenText> texts;
  std::span<const FormField> fields;
  std::span<const int> items;  // the settings item each field edits
  bool reshowValuesOnNo;       // the codes screen shows its values again after "N"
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

constexpr FieldType Codes = FieldType::printerCodes;
constexpr FormField CodesFields[] = {
    {13, FieldColumn, 20, Codes}, {14, FieldColumn, 20, Codes}, {15, FieldColumn, 20, Codes},
    {16, FieldColumn, 20, Codes}, {17, FieldColumn, 20, Codes}, {18, FieldColumn, 20, Codes},
    {19, FieldColumn, 20, Codes},
};
constexpr int CodesItems[] = {1, 2, 3, 4, 5, 6, 7};
static_assert(std::size(CodesItems) == std::size(CodesFields));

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

constexpr FormField FormatFields[] = {
    {15, FieldColumn, 1, FieldType::paper},
    {16, FieldColumn, 2, FieldType::digits},
    {17, FieldColumn, 3, FieldType::digits},
    {18, FieldColumn, 2, FieldType::digits},
};
constexpr int FormatItems[] = {11, 12, 13, 14};
static_assert(std::size(FormatItems) == std::size(FormatFields));

constexpr Layout CodesScreen{CodesTexts, CodesFields, CodesItems, true};
constexpr Layout FormatScreen{FormatTexts, FormatFields, FormatItems, false};

void drawTexts(App& app, const Layout& l) {
  app.screen.DrawBox(5, 1, 20, 80, 1, app.colours.middleField);
  PrintTexts(app.screen, l.texts, app.colours.middleField);
}

void showValues(App& app, const Layout& l) {
  for (size_t i = 0; i < l.fields.size(); ++i)
    app.screen.PrintAt(l.fields[i].row, l.fields[i].col, app.edit[l.items[i]], app.colours.middleField);
}

// Edits the fields until ENTER on the last one (accepted) or ESC (abandoned).
FormEnd editFields(App& app, const Layout& l) {
  Form form;
  form.fields = l.fields;
  form.value = [&](int i) -> std::string& { return app.edit[l.items[static_cast<size_t>(i)]]; };
  form.editColour = app.colours.inputField;
  form.restColour = app.colours.middleField;
  int current = 0;
  return RunForm(app.ui, form, current);
}

// Other keys wait again without a second tone.
bool confirmed(App& app) {
  return AskYesNo(app.ui, {23, 19, "Sind die Drucker-Angaben richtig (J/N) ?", app.colours.keyHelp, ToneRule::once});
}

enum class Stored { Yes, GaveUp, AskAgain };

// The settings take effect before the drive is tested; a drive that is not
// ready sends the user back to the question, where "J" tries again.
Stored store(App& app, const Layout& l) {
  for (int item : l.items) app.printer[item] = app.edit[item];
  app.screen.PrintAt(23, 2, std::string(78, ' '), app.colours.keyHelp);
  SaveRequest request{PrinterFile, [&] { return printerFileText(app.printer); },
                      "Die Drucker-Daten werden gespeichert !  ", app.colours.keyHelp};
  request.driveTest = SaveRequest::DriveTest::once;
  switch (SaveFile(app.ui, request).kind) {
    case SaveOutcome::saved: return Stored::Yes;
    case SaveOutcome::driveNotReady: return Stored::AskAgain;
    case SaveOutcome::gaveUpAtDrive:
    case SaveOutcome::notSaved: break;
  }
  return Stored::GaveUp;
}

void runScreen(App& app, const Layout& l) {
  for (size_t i = 0; i < l.fields.size(); ++i)
    app.edit[l.items[i]] = app.printer[l.items[i]].substr(0, static_cast<size_t>(l.fields[i].length));
  drawTexts(app, l);
  if (!l.reshowValuesOnNo) showValues(app, l);
  for (;;) {
    KeyHelpPanel(app.ui, app.colours.keyHelp, app.colours.highlight);
    if (l.reshowValuesOnNo) showValues(app, l);
    if (editFields(app, l) == FormEnd::abandoned) return;
    while (confirmed(app)) {
      if (store(app, l) != Stored::AskAgain) return;
    }
  }
}

}  // namespace

void PrinterCodesScreen(App& app) { runScreen(app, CodesScreen); }
void PrintFormatScreen(App& app) { runScreen(app, FormatScreen); }
