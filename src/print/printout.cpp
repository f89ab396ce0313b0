#include "print/printout.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/fatal.h"
#include "platform/keys.h"
#include "platform/printer_device.h"
#include "print/job_pdf.h"
#include "print/pdf_render.h"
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
  // The printer first: given up there, not even the folder is made. A
  // parallel printer that is not to be printed on is not waited for.
  while (c_.targets.parallelPort && !screen.PrinterReady(1)) {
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
  if (c_.targets.parallelPort) c_.channel.toPrinter(printerWaitShown(c_));  // the full sheet comes out first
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

constexpr const char* PressAKey = "Bitte drücken Sie eine Taste ...";

// A note in the key-help frame after the job is kept, waiting for a key.
// The file's name and the system's reason can be long: the note is wrapped
// over rows 22 and 23 and cut there, inside the frame.
void tellAfterJob(Console& ui, int colour, const std::string& note) {
  FramedMessage(ui, colour, noteRows(cp437(note), cp437(PressAKey)));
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

// Where the printout went, on rows 22 and 23 in the key-help frame, without
// a key to press: row 24 keeps what the list last said there.
void tellWhere(Console& ui, int colour, const std::string& note) {
  ui.screen.DrawBox(21, 1, 25, 80, 1, colour);
  const std::vector<std::string> rows = noteRows(cp437(note), "");
  MessageLine(ui, 22, 3, rows[0].substr(0, 76), colour);
  MessageLine(ui, 23, 3, rows[1].substr(0, 76), colour);
}

// The job file stem, DRUCK/1989-06-15_130509 of DRUCK/1989-06-15_130509.PRN.
std::string stemOf(const std::string& file) { return file.substr(0, file.rfind('.')); }

// One CUPS queue gets the PDF; what became of it, for the line after the
// job: ", an lp:Buero (Auftrag Buero-42)" or ", lp:Buero: <why not>".
std::string toQueue(const PrintContext& c, const std::optional<std::string>& queue, const std::string& pdf,
                    const std::string& title) {
  const std::string name = queue ? "lp:" + *queue : std::string("lp");
  if (pdf.empty()) return ", " + name + ": nicht übergeben, es gibt keine PDF-Datei";
  FramedMessage(c.ui, c.colour, {"", "", cp437("Ausdruck wird an den Drucker übergeben ...")});
  c.ui.machine.present();
  const platform::LpAnswer answer =
      platform::submitToLp({queue, pdf, title}, c.lpTimeLimit, [&ui = c.ui] { ui.machine.pause(0); });
  MessageLine(c.ui, 24, 3, "", c.colour);
  if (!answer.accepted) return ", " + name + ": " + answer.failure;
  return ", an " + name + (answer.jobId.empty() ? "" : " (Auftrag " + answer.jobId + ")");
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
  // Without the font's faces there is no PDF and nothing to tell: the
  // program said so once when it started, and a note at every printout
  // would tell the same again.
  std::string pdf;
  if (kept && missingPdfFaces().empty()) {
    pdf = pdfNameOf(written);
    if (const std::error_code failed = writeJobPdf(job->bytes, c.printer.sheetLength(), pdf, c.pdfPaper)) {
      tellAfterJob(c.ui, colour,
                   "Die PDF-Datei " + pdf + " konnte nicht geschrieben werden: " + platform::germanReason(failed) +
                       ". Der Ausdruck selbst ist gespeichert.");
      pdf.clear();
    }
  }
  std::string where = kept ? "Ausdruck gespeichert: " + written + (pdf.empty() ? " (ohne PDF)" : " und .pdf")
                           : std::string("Ausdruck nicht gespeichert");
  // The paper is what the user asked for: it is printed whatever became of
  // the file.
  if (c.targets.parallelPort) {
    c.channel.feedPrinter(*job, printerWaitShown(c));
    if (job->printerError) tellAfterJob(c.ui, colour, printerNote(job->printerError, kept ? written : std::string()));
    if (platform::printerPortEntry())
      where += std::string(job->printerError ? ", nicht an " : ", an ") + platform::PrinterPortName;
  }
  for (const std::optional<std::string>& queue : c.targets.cupsQueues)
    where += toQueue(c, queue, pdf, "ZELVAN " + stemOf(kept ? written : job->stamp));
  // Where the printout went stays on the message rows until the next screen
  // draws over them. A CUPS queue's answer is read before going on: the job
  // number or lp's reason is nowhere else to be seen.
  if (c.targets.cupsQueues.empty()) {
    tellWhere(c.ui, colour, where);
    c.ui.printoutNote = cp437(where);
    return;
  }
  if (where.find_last_of(".!?") != where.size() - 1) where += '.';
  tellAfterJob(c.ui, colour, where);
}
