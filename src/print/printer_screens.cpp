// DRUCKER-INSTALL and DRUCK-FORMAT: the two screens of the printer settings.
// Both edit a working copy and, once confirmed, write all twenty items of
// DRUCKER.DAT.
#include "print/printer_screens.h"

#include "print/printer_settings.h"
#include "ui/colours.h"
#include "ui/console.h"
#include "ui/form.h"
#include "ui/prompts.h"
#include "ui/save.h"
#include "ui/screen_texts.h"
#include "ui/yes_no.h"
#include "util/cp437.h"

namespace {

// Both layouts put the left ░ of each field in column 36, so the input starts right behind it.
// "Einzelblatt oder Endlos-Vordrucke " is 34 characters long and starts in column 2, which places
// the ░ at 2 + 34 = 36.
constexpr int FieldColumn = 37;

// What differs between the two screens.
struct Layout {
  std::span<const ScreenText> texts;
  std::span<const FormField> fields;
  // Runs parallel to fields: entry i names the setting shown and edited in field i.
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
// Rows and lengths must match the frames drawn by CodesTexts: 20 characters fill columns 37 to 56,
// and the closing ░ stands in column 57.
constexpr FormField CodesFields[] = {
    {13, FieldColumn, 20, Codes}, {14, FieldColumn, 20, Codes}, {15, FieldColumn, 20, Codes},
    {16, FieldColumn, 20, Codes}, {17, FieldColumn, 20, Codes}, {18, FieldColumn, 20, Codes},
    {19, FieldColumn, 20, Codes},
};
namespace pi = printerItem;
constexpr int CodesItems[] = {pi::reset,          pi::condensedOn,    pi::pageLengthCodes, pi::leftMarginCodes,
                              pi::formFeed,       pi::topMarginCodes, pi::condensedOff};
// Compares the counts only. Two items in the wrong order would still compile and edit each other's
// setting.
static_assert(std::size(CodesItems) == std::size(CodesFields));

// The rule in row 14 starts in column 1, on the box's own border, so it joins the frame only when
// printed after the box.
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
constexpr int FormatItems[] = {pi::paper, pi::leftMargin, pi::sheetLength, pi::topLines};
static_assert(std::size(FormatItems) == std::size(FormatFields));

constexpr Layout CodesScreen{CodesTexts, CodesFields, CodesItems, true};
constexpr Layout FormatScreen{FormatTexts, FormatFields, FormatItems, false};

// What the two screens work on: the console, the colours, the settings and
// the working copy, items 1..20 as in the settings.
struct Screen {
  // ui, colours and printer belong to the caller; only edit is the screen's own. It starts empty
  // and gets just the items of the current layout, so its other items must never be copied back.
  Console& ui;
  const ColourScheme& colours;
  PrinterSettings& printer;
  PrinterSettings edit;
};

void drawTexts(Screen& sc, const Layout& l) {
  sc.ui.screen.DrawBox(5, 1, 20, 80, 1, sc.colours.middleField);
  PrintTexts(sc.ui.screen, l.texts, sc.colours.middleField);
}

void showValues(Screen& sc, const Layout& l) {
  for (size_t i = 0; i < l.fields.size(); ++i)
    sc.ui.screen.PrintAt(l.fields[i].row, l.fields[i].col, sc.edit[l.items[i]], sc.colours.middleField);
}

// Edits the fields until ENTER on the last one (accepted) or ESC (abandoned).
FormEnd editFields(Screen& sc, const Layout& l) {
  Form form;
  form.fields = l.fields;
  // Hands the form a reference into the working copy, so typing changes sc.edit directly and
  // sc.printer stays as it was until store().
  form.value = [&](int i) -> std::string& { return sc.edit[l.items[static_cast<size_t>(i)]]; };
  form.editColour = sc.colours.inputField;
  form.restColour = sc.colours.middleField;
  int current = 0;
  return RunForm(sc.ui, form, current);
}

// Other keys wait again without a second tone.
bool confirmed(Screen& sc) {
  return AskYesNo(sc.ui, {23, 19, "Sind die Drucker-Angaben richtig (J/N) ?", sc.colours.keyHelp, ToneRule::once});
}

// Yes and GaveUp both close the screen; only AskAgain keeps it open.
enum class Stored { Yes, GaveUp, AskAgain };

// The settings take effect before the drive is tested; a drive that is not
// ready sends the user back to the question, where "J" tries again.
Stored store(Screen& sc, const Layout& l) {
  // Copies this layout's items alone, so those of the other screen keep their values in the file
  // text, which is built from the whole of sc.printer. The new values stay in memory even when
  // saving fails.
  for (int item : l.items) sc.printer[item] = sc.edit[item];
  // Wipes the question from row 23, columns 2 to 79, before saving starts.
  sc.ui.screen.PrintAt(23, 2, std::string(78, ' '), sc.colours.keyHelp);
  SaveRequest request{PrinterFile, [&] { return printerFileText(sc.printer); },
                      "Die Drucker-Daten werden gespeichert !  ", sc.colours.keyHelp};
  request.driveTest = SaveRequest::DriveTest::once;
  switch (SaveFile(sc.ui, request).kind) {
    case SaveOutcome::saved: return Stored::Yes;
    case SaveOutcome::driveNotReady: return Stored::AskAgain;
    case SaveOutcome::gaveUpAtDrive:
    case SaveOutcome::notSaved: break;
  }
  return Stored::GaveUp;
}

void runScreen(Screen& sc, const Layout& l) {
  // Cuts each value to its field's width; a shorter one is taken whole. A sheet length stored as
  // "0072" would appear as "007" in its three-character field, and confirming would store it that
  // way.
  for (size_t i = 0; i < l.fields.size(); ++i)
    sc.edit[l.items[i]] = sc.printer[l.items[i]].substr(0, static_cast<size_t>(l.fields[i].length));
  drawTexts(sc, l);
  if (!l.reshowValuesOnNo) showValues(sc, l);
  for (;;) {
    KeyHelpPanel(sc.ui, sc.colours.keyHelp, sc.colours.highlight);
    if (l.reshowValuesOnNo) showValues(sc, l);
    // ESC drops the working copy. Values confirmed earlier, in a round where the drive was not
    // ready, are already in sc.printer and remain there.
    if (editFields(sc, l) == FormEnd::abandoned) return;
    // "J" saves, and a drive that is not ready repeats the question without reopening the fields.
    // "N" ends this inner loop and returns to editing from the first field, with everything typed
    // so far still in sc.edit.
    while (confirmed(sc)) {
      if (store(sc, l) != Stored::AskAgain) return;
    }
  }
}

}  // namespace

void PrinterCodesScreen(Console& ui, const ColourScheme& colours, PrinterSettings& printer) {
  Screen sc{ui, colours, printer, {}};
  runScreen(sc, CodesScreen);
}

void PrintFormatScreen(Console& ui, const ColourScheme& colours, PrinterSettings& printer) {
  Screen sc{ui, colours, printer, {}};
  runScreen(sc, FormatScreen);
}
