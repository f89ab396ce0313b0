#include "print/printout.h"

#include <optional>
#include <string>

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

bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// Row 24 while a printer takes nothing, and "Ausdruck läuft !" again once
// it does.
PrinterWait printerWaitShown(const PrintContext& c) {
  return [&ui = c.ui, colour = c.colour](bool waiting) {
    if (waiting)
      MessageLine(ui, 24, 10, cp437("Drucker nimmt keine Daten an ...  ESC = Drucker aufgeben"), colour);
    else
      MessageLine(ui, 24, 33, cp437("Ausdruck läuft !"), colour);
  };
}

// Every job is kept in DRUCK: a folder that cannot be made or written is
// told as what it is, no printer being at fault. True once it can be used,
// false when the user gives the printout up.
bool printFolderUsable(Console& ui, int colour) {
  for (;;) {
    const platform::PrintFolder folder = platform::printFolder();
    if (!folder.error) return true;
    const std::string note = "Der Ordner " + folder.name + " kann nicht " +
                             (folder.missing ? "angelegt" : "beschrieben") +
                             " werden: " + platform::germanReason(folder.error);
    FramedMessage(ui, colour, noteRows(cp437(note), cp437("ENTER = nochmal versuchen   ESC = Ausdruck aufgeben")));
    WarningTone(ui);
    std::string k;
    do k = WaitKey(ui);
    while (k != key::Enter && k != key::Esc);
    ClearKeyHelpRows(ui, colour);
    if (k == key::Esc) return false;
  }
}

}  // namespace

Printout::Printout(PrintContext context) : c_(context) {}

bool Printout::start(LeftMargin margin) {
  ScreenKit& screen = c_.ui.screen;
  MessageLine(c_.ui, 24, 2, "", c_.colour);
  // The printer first: given up there, not even the folder is made.
  while (!screen.PrinterReady(1)) {
    screen.PrintAt(24, 10, cp437("Drucker bitte startklar machen und dann eine Taste drücken !"), c_.colour);
    WarningTone(c_.ui);
    if (WaitKey(c_.ui) == key::Esc) return false;
  }
  if (!printFolderUsable(c_.ui, c_.colour)) return false;
  begin(margin);
  return true;
}

void Printout::begin(LeftMargin margin) {
  MessageLine(c_.ui, 24, 33, cp437("Ausdruck läuft !"), c_.colour);
  c_.channel.open();
  if (!blank(c_.printer[printerItem::reset])) controlCodes(printerItem::reset);
  if (!blank(c_.printer[printerItem::condensedOn])) controlCodes(printerItem::condensedOn);
  if (margin == LeftMargin::on) marginCodes();
  c_.channel.setWidth(ChannelWidth);
}

void Printout::marginCodes() {
  if (!blank(c_.printer[printerItem::leftMarginCodes])) controlCodes(printerItem::leftMarginCodes);
  const int margin = c_.printer.leftMargin();
  // A margin outside a byte has no code; the entry screen allows two digits.
  if (!blank(c_.printer[printerItem::leftMargin]) && margin >= 0 && margin <= 255)
    raw(std::string(1, static_cast<char>(margin)));
}

bool Printout::newSheet() {
  c_.channel.toPrinter(printerWaitShown(c_));  // the full sheet comes out first
  MessageLine(c_.ui, 24, 5, cp437("Bitte neues Blatt in Drucker einlegen! Taste drücken ... (ESC=Abbruch)"), c_.colour);
  WarningTone(c_.ui);
  if (WaitKey(c_.ui) == key::Esc) return false;
  return start(LeftMargin::off);
}

void Printout::controlCodes(int item) { raw(ConvertControlCodes(c_.printer[item])); }

void Printout::raw(std::string_view bytes) { c_.channel.send(bytes); }

void Printout::line(std::string_view text) {
  unendedLine(text);
  c_.channel.endLine();
}

void Printout::unendedLine(std::string_view text) { c_.channel.text(text); }

void Printout::end() { closePrintJob(c_); }

namespace {

// A note in the key-help frame after the job is kept, waiting for a key.
// The file's name and the system's reason can be long: the note is wrapped
// over rows 22 and 23 and cut there, inside the frame.
void tellAfterJob(Console& ui, int colour, const std::string& note) {
  FramedMessage(ui, colour, noteRows(cp437(note), cp437("Bitte drücken Sie eine Taste ...")));
  WarningTone(ui);
  WaitKey(ui);
  ClearKeyHelpRows(ui, colour);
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

void closePrintJob(PrintContext c) {
  std::optional<PrintChannel::Finished> job = c.channel.finish();
  if (!job) return;
  const int colour = c.colour;
  std::string written = std::string(platform::PrintFolderName) + "/" + job->stamp + ".PRN";
  SaveRequest keep{written, {}, "", colour};
  keep.giveUpText = "ESC = Ausdruck nicht aufbewahren";
  keep.write = [&] { return keepJob(*job, written); };
  const bool kept = SaveFile(c.ui, keep).ok();
  // The PDF is a copy for the screen: the job file is the printout, and it
  // stays whatever becomes of the PDF.
  if (kept) {
    const std::string pdf = pdfNameOf(written);
    if (const std::error_code failed = writePrintoutPdf(job->bytes, c.printer.sheetLength(), c.pdfPaper, pdf))
      tellAfterJob(c.ui, colour,
                   "Die PDF-Datei " + pdf + " konnte nicht geschrieben werden: " + platform::germanReason(failed) +
                       ". Der Ausdruck selbst ist gespeichert.");
  }
  // The paper is what the user asked for: it is printed whatever became of
  // the file.
  c.channel.feedPrinter(*job, printerWaitShown(c));
  if (job->printerError) tellAfterJob(c.ui, colour, printerNote(job->printerError, kept ? written : std::string()));
}
