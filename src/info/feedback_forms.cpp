/*
 * Prints two letters that share one head and differ in title, indent of the user's name and body.
 * ComplaintForm and SuggestionForm build the title from app.identity and pass it with a table of
 * body lines to printForm, which writes everything in order to a Sheet on the program's print job.
 * The fixed texts are UTF-8 and are converted line by line as they are printed.
 */
#include "info/feedback_forms.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "app/app.h"
#include "info/info_texts.h"
#include "print/sheet.h"
#include "util/cp437.h"

namespace {

const std::string Indent(10, ' ');

// One line of a form's body: a text, or `empty` empty lines.
struct FormLine {
  std::string_view text;  // UTF-8
  // Above 0 it decides alone: printForm then ignores the text.
  int empty = 0;
};

// The gaps are room for handwriting. With them the body is 33 lines long, as is the other one;
// after the 27 lines of the head each letter has 60, so a longer gap needs a look at the sheet
// length.
constexpr FormLine ComplaintBody[] = {
    {"          unter Verwendung folgender Hardware:"},
    {"", 1},
    {"                 Computer-Typ: __________________________ PC/XT/AT/386/486"},
    {"                 DOS-Version : __________________________"},
    {"                 Laufwerke   : ( ) 5¼ Zoll  ( ) 3½ Zoll"},
    {"                 Festplatte  : ______ MByte ( ) keine"},
    {"                 Grafikkarte : ( ) Hercules ( ) CGA  ( ) VGA  ( ) EGA"},
    {"                 Drucker-Typ : __________________________"},
    {"", 1},
    {"          ist bei Anwendung des o.g. Programmes folgender Fehler entstanden:"},
    {"", 11},
    {"          Mein Vorschlag zur Abhilfe bzw. vermute ich folgenden Grund:"},
    {"", 10},
    {"          Mit freundlichen Grüßen"},
};

constexpr FormLine SuggestionBody[] = {
    {"          für Ihr o.g. Programm möchte ich Ihnen folgenden Verbesserungs-"},
    {"          Vorschlag unterbreiten:"},
    {"", 27},
    {"          Bitte geben Sie mir Nachricht, ob sich mein Verbesserungs-"},
    {"          Vorschlag auch realisieren läßt."},
    {"", 1},
    {"          Mit freundlichen Grüßen"},
};

// Day and month get a leading zero, as in 05.03.2024: ten characters and the end mark, well within
// the 16 bytes.
std::string today(const platform::DateTime& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", t.day, t.month, t.year);
  return text;
}

// The print start, condensed print off on a line of its own, the head with
// the sender's room, the addressee, the date, the title and the user's
// name, then the body. Nothing at all when the user gave up at the printer.
template <size_t N>
void printForm(App& app, const std::string& title, size_t nameIndent, const FormLine (&body)[N]) {
  Sheet out(app.printing());
  // Must come before any output; when it fails, out.end() is not called either.
  if (!out.start(LeftMargin::on)) return;
  out.controlCodes(printerItem::condensedOff);
  out.line();
  out.line("          Absender:");
  out.emptyLines(11);
  for (std::string_view l : info::AddresseeLines) out.line(Indent + cp437(l));
  out.line();
  out.line(Indent + cp437(info::AddresseeDelivery));
  out.line();
  out.line("                                                 den " + today(app.machine.now()));
  out.emptyLines(2);
  out.line(title);
  out.line(std::string(nameIndent, ' ') + app.identity.identityLine);
  out.line();
  out.line(Indent + cp437(info::Salutation));
  out.line();
  // The array comes by reference, so its length N is known here and a body needs no end mark.
  for (const FormLine& l : body) {
    if (l.empty > 0) {
      out.emptyLines(l.empty);
    } else {
      out.line(cp437(l.text));
    }
  }
  out.end();
}

// Starts with the quote that closes the label, so the caller's title has to open it.
std::string versionOf(const UserIdentity& id) { return "' Version " + id.versionText + " vom " + id.versionDate; }

}  // namespace

void ComplaintForm(App& app) {
  const UserIdentity& id = app.identity;
  printForm(app, "          REKLAMATION '" + id.label + versionOf(id), 21, ComplaintBody);
}

void SuggestionForm(App& app) {
  const UserIdentity& id = app.identity;
  // The name stands under the label: 10 blanks, 23 letters of the heading and the 3 characters
  // before the label make 36.
  printForm(app, "          VERBESSERUNGS-VORSCHLAG ' " + id.label + versionOf(id), 36, SuggestionBody);
}
