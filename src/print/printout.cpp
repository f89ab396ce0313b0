#include "print/printout.h"

#include <optional>
#include <string>

#include "app/app.h"
#include "platform/fatal.h"
#include "platform/keys.h"
#include "platform/printer_device.h"
#include "print/job_pdf.h"
#include "ui/prompts.h"
#include "ui/save.h"
#include "util/cp437.h"
#include "util/wrap.h"

namespace {

// Lines longer than this are broken by the channel itself.
constexpr int ChannelWidth = 156;

const std::string Blank78(78, ' ');

bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// Row 24 while a printer takes nothing, and "Ausdruck läuft !" again once
// it does.
PrinterWait printerWaitShown(App& app, int colour) {
  return [&app, colour](bool waiting) {
    app.screen.PrintAt(24, 2, Blank78, colour);
    if (waiting)
      app.screen.PrintAt(24, 10, cp437("Drucker nimmt keine Daten an ...  ESC = Drucker aufgeben"), colour);
    else
      app.screen.PrintAt(24, 33, cp437("Ausdruck läuft !"), colour);
  };
}

// Every job is kept in DRUCK: a folder that cannot be made or written is
// told as what it is, no printer being at fault. True once it can be used,
// false when the user gives the printout up.
bool printFolderUsable(App& app, int colour) {
  for (;;) {
    const platform::PrintFolder folder = platform::printFolder();
    if (!folder.error) return true;
    MessageRows(app.ui, colour);
    const std::string note = "Der Ordner " + folder.name + " kann nicht " +
                             (folder.missing ? "angelegt" : "beschrieben") +
                             " werden: " + platform::germanReason(folder.error);
    int row = 22;
    for (const std::string& text : wrapped(cp437(note), 76, 2)) app.screen.PrintAt(row++, 3, text, colour);
    app.screen.PrintAt(24, 3, cp437("ENTER = nochmal versuchen   ESC = Ausdruck aufgeben"), colour);
    WarningTone(app.ui);
    std::string k;
    do k = WaitKey(app.ui);
    while (k != key::Enter && k != key::Esc);
    ClearKeyHelpRows(app.ui, colour);
    if (k == key::Esc) return false;
  }
}

}  // namespace

Printout::Printout(App& app, int colour) : app_(app), colour_(colour) {}

bool Printout::start(int marginFlag) {
  ScreenKit& screen = app_.screen;
  screen.PrintAt(24, 2, Blank78, colour_);
  // The printer first: given up there, not even the folder is made.
  while (!screen.PrinterReady(1)) {
    screen.PrintAt(24, 10, cp437("Drucker bitte startklar machen und dann eine Taste drücken !"), colour_);
    WarningTone(app_.ui);
    if (WaitKey(app_.ui) == key::Esc) return false;
  }
  if (!printFolderUsable(app_, colour_)) return false;
  begin(marginFlag);
  return true;
}

void Printout::begin(int marginFlag) {
  ScreenKit& screen = app_.screen;
  screen.PrintAt(24, 2, Blank78, colour_);
  screen.PrintAt(24, 33, cp437("Ausdruck läuft !"), colour_);
  app_.printChannel.open();
  if (!blank(app_.printer[1])) controlCodes(1);
  if (!blank(app_.printer[2])) controlCodes(2);
  if (marginFlag == 0) marginCodes();
  app_.printChannel.setWidth(ChannelWidth);
}

void Printout::marginCodes() {
  if (!blank(app_.printer[4])) controlCodes(4);
  const int margin = leftMargin();
  // A margin outside a byte has no code; the entry screen allows two digits.
  if (!blank(app_.printer[12]) && margin >= 0 && margin <= 255) raw(std::string(1, static_cast<char>(margin)));
}

bool Printout::newSheet() {
  app_.printChannel.toPrinter(printerWaitShown(app_, colour_));  // the full sheet comes out first
  ScreenKit& screen = app_.screen;
  screen.PrintAt(24, 2, Blank78, colour_);
  screen.PrintAt(24, 5, cp437("Bitte neues Blatt in Drucker einlegen! Taste drücken ... (ESC=Abbruch)"), colour_);
  WarningTone(app_.ui);
  if (WaitKey(app_.ui) == key::Esc) return false;
  return start(1);
}

void Printout::controlCodes(int item) { raw(ConvertControlCodes(app_.printer[item])); }

void Printout::raw(std::string_view bytes) { app_.printChannel.send(bytes); }

void Printout::line(std::string_view text) {
  unendedLine(text);
  app_.printChannel.endLine();
}

void Printout::unendedLine(std::string_view text) {
  app_.printChannel.text(text);
  ++counter;
}

void Printout::emptyLines(int from, int to) {
  for (int n = from; n <= to; ++n) line();
}

void Printout::end() { closePrintJob(app_); }

int Printout::sheetLength() const { return printFormatNumber(app_.printer[13]); }
int Printout::topLines() const { return printFormatNumber(app_.printer[14]); }
int Printout::leftMargin() const { return printFormatNumber(app_.printer[12]); }
bool Printout::singleSheets() const { return app_.printer[11] == "E" || app_.printer[11] == "e"; }

namespace {

// A note in the key-help frame after the job is kept, waiting for a key.
// The file's name and the system's reason can be long: the note is wrapped
// over rows 22 and 23 and cut there, inside the frame.
void tellAfterJob(App& app, const std::string& note) {
  const int colour = app.colours.keyHelp;
  MessageRows(app.ui, colour);
  int row = 22;
  for (const std::string& text : wrapped(cp437(note), 76, 2)) app.screen.PrintAt(row++, 3, text, colour);
  app.screen.PrintAt(24, 3, cp437("Bitte drücken Sie eine Taste ..."), colour);
  WarningTone(app.ui);
  WaitKey(app.ui);
  ClearKeyHelpRows(app.ui, colour);
}

// What became of the printer, and where the printout is: `kept` is the job
// file, empty when it could not be kept.
std::string printerNote(std::error_code error, const std::string& kept) {
  const std::string port = platform::PrinterPortName;
  if (platform::notAPrinter(error))
    return platform::germanReason(error) + " - der Ausdruck " +
           (kept.empty() ? std::string("wurde nicht gedruckt.") : "bleibt in " + kept + ".");
  const std::string where = kept.empty() ? "" : " Der Ausdruck ist in " + kept + " gespeichert.";
  if (error == platform::PrinterFault::givenUp) return "Der Drucker " + port + " wurde aufgegeben." + where;
  if (error == platform::PrinterFault::stalled)
    return "Der Drucker " + port + " hat 30 Sekunden lang keine Daten angenommen." + where;
  return "Der Drucker " + port + " konnte nicht beschrieben werden: " + platform::germanReason(error) + "." +
         (kept.empty() ? "" : " Der Ausdruck steht in " + kept + ".");
}

}  // namespace

void closePrintJob(App& app) {
  std::optional<PrintChannel::Finished> job = app.printChannel.finish();
  if (!job) return;
  const int colour = app.colours.keyHelp;
  std::string written = std::string(platform::PrintFolderName) + "/" + job->stamp + ".PRN";
  SaveRequest keep{written, {}, "", colour};
  keep.giveUpText = "ESC = Ausdruck nicht aufbewahren";
  keep.write = [&] { return keepJob(*job, written); };
  const bool kept = SaveFile(app.ui, keep).ok();
  // The PDF is a copy for the screen: the job file is the printout, and it
  // stays whatever becomes of the PDF.
  if (kept) {
    const std::string pdf = pdfNameOf(written);
    if (const std::error_code failed = writeJobPdf(job->bytes, printFormatNumber(app.printer[13]), pdf))
      tellAfterJob(app, "Die PDF-Datei " + pdf + " konnte nicht geschrieben werden: " +
                            platform::germanReason(failed) + ". Der Ausdruck selbst ist gespeichert.");
  }
  // The paper is what the user asked for: it is printed whatever became of
  // the file.
  app.printChannel.feedPrinter(*job, printerWaitShown(app, colour));
  if (job->printerError) tellAfterJob(app, printerNote(job->printerError, kept ? written : std::string()));
}
