/*
 * Prints the two feedback letters through the rig and compares the kept print job with the
 * expected letter byte for byte. The expected text is built as UTF-8 lines, from a head that both
 * letters share and a body of their own, and is turned into printer bytes at the end. Further
 * tests check how the jobs are kept, named and sent to the printer, and that leaving at the
 * printer wait produces none.
 */
#include "info/feedback_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/rig.h"
#include "util/cp437.h"

namespace {

const std::string Start = "\x1b@\x1bR\x02\x1b\x0f\x1bl\x0a";  // reset, condensed, margin 10
const std::string CondensedOff = "\x12";

// A rig with the identity that the expected letters quote. These values and the literals in the
// tests must be changed together, as the titles and the name line are written out there and not
// taken from here.
struct Form : Rig {
  Form() {
    app.identity.label = "ZELVAN";
    app.identity.versionText = "1.0";
    app.identity.versionDate = "20.12.2026";
    // 12 characters and 28 blanks fill a field of 40. The letter prints the field with its
    // trailing blanks, so head() adds the same 28 to the name line.
    app.identity.identityLine = "Erika Muster" + std::string(28, ' ');
  }
  // The job, as the form kept it when its last line was printed.
  std::string job() const { return readFile("DRUCK/1989-06-15_130509.PRN"); }
};

// Empty strings become bare line ends in bytesOf(), so each one stands for one line feed of the
// paper.
void add(std::vector<std::string>& lines, int emptyLines) { lines.insert(lines.end(), emptyLines, ""); }

// The head of both letters, as the printer gets it, up to the salutation.
std::vector<std::string> head(const std::string& title, int nameIndent) {
  // The head comes to 26 lines: this one, 11 empty ones, the 9 of the address and date block, the
  // title, the name and the 3 around the salutation.
  std::vector<std::string> lines = {"          Absender:"};
  add(lines, 11);
  for (const char* l : {"          An das ZELVAN-Projekt", "          Fehlerliste des Projekts",
                        "          (Fehlerhinweise und Vorschläge)", "",
                        "          Nicht per Post: Inhalt bitte in die Fehlerliste übertragen.", "",
                        "                                                 den 15.06.1989", "", ""})
    lines.push_back(l);
  lines.push_back(title);
  // The indent is a parameter because the two letters set the name at different columns: 21 blanks
  // in the complaint, 36 in the suggestion.
  lines.push_back(std::string(static_cast<size_t>(nameIndent), ' ') + "Erika Muster" + std::string(28, ' '));
  for (const char* l : {"", "          Sehr geehrte Damen und Herren,", ""}) lines.push_back(l);
  return lines;
}

std::string bytesOf(const std::vector<std::string>& lines) {
  // The print start and the code that ends condensed type share a first line with no text, so a
  // job has one line more than the letter.
  std::string bytes = Start + CondensedOff + "\r\n";
  // The conversion makes one byte of each character, as the printer gets it. Without it the
  // umlauts would stay two bytes long and the comparison would fail.
  for (const std::string& l : lines) bytes += cp437(l) + "\r\n";
  return bytes;
}

TEST(FeedbackForms, TheComplaintLetter) {
  std::vector<std::string> lines = head("          REKLAMATION 'ZELVAN' Version 1.0 vom 20.12.2026", 21);
  for (const char* l : {"          unter Verwendung folgender Hardware:", "",
                        "                 Computer-Typ: __________________________ PC/XT/AT/386/486",
                        "                 DOS-Version : __________________________",
                        "                 Laufwerke   : ( ) 5¼ Zoll  ( ) 3½ Zoll",
                        "                 Festplatte  : ______ MByte ( ) keine",
                        "                 Grafikkarte : ( ) Hercules ( ) CGA  ( ) VGA  ( ) EGA",
                        "                 Drucker-Typ : __________________________", "",
                        "          ist bei Anwendung des o.g. Programmes folgender Fehler entstanden:"})
    lines.push_back(l);
  add(lines, 11);
  lines.push_back("          Mein Vorschlag zur Abhilfe bzw. vermute ich folgenden Grund:");
  // With these the body has 33 lines: 10 on the hardware, 11 empty, 1 for the proposal, 10 empty
  // and the closing. Added to the 26 of the head that makes 59, the same length as the other
  // letter.
  add(lines, 10);
  lines.push_back("          Mit freundlichen Grüßen");
  Form f;
  // No keys are scripted: the form prints and returns by itself when the printer is ready.
  EXPECT_TRUE(f.run(ComplaintForm));
  const std::string job = f.job();
  EXPECT_EQ(job, bytesOf(lines));
  // ¼ and ½ are bytes 172 and 171 of the printer's character set.
  EXPECT_NE(job.find("( ) 5\xAC Zoll  ( ) 3\xAB Zoll"), std::string::npos);
  EXPECT_EQ(job.substr(job.size() - 2), "\r\n");  // no form feed after the last line
}

TEST(FeedbackForms, TheSuggestionLetter) {
  std::vector<std::string> lines = head("          VERBESSERUNGS-VORSCHLAG ' ZELVAN' Version 1.0 vom 20.12.2026", 36);
  lines.push_back("          für Ihr o.g. Programm möchte ich Ihnen folgenden Verbesserungs-");
  lines.push_back("          Vorschlag unterbreiten:");
  // 2 lines before the gap, these 27 and 4 after it give 33 again, so both letters end on the same
  // line of the sheet.
  add(lines, 27);
  lines.push_back("          Bitte geben Sie mir Nachricht, ob sich mein Verbesserungs-");
  lines.push_back("          Vorschlag auch realisieren läßt.");
  lines.push_back("");
  lines.push_back("          Mit freundlichen Grüßen");
  Form f;
  EXPECT_TRUE(f.run(SuggestionForm));
  EXPECT_EQ(f.job(), bytesOf(lines));
}

// Each form is a job of its own, kept with its pages and sent to the printer
// as soon as its last line is printed, before the menu is back.
TEST(FeedbackForms, EachFormIsKeptAsItsOwnJobWhenItsLastLineIsPrinted) {
  Form f;
  EXPECT_TRUE(f.run(ComplaintForm));
  EXPECT_FALSE(f.app.printChannel.isOpen());
  const std::string complaint = f.readFile("DRUCK/1989-06-15_130509.PRN");
  EXPECT_NE(complaint.find("REKLAMATION '"), std::string::npos);
  EXPECT_TRUE(f.readFile("DRUCK/1989-06-15_130509.pdf").starts_with("%PDF-"));
  EXPECT_EQ(f.machine.printed, complaint);

  EXPECT_TRUE(f.run(SuggestionForm));
  // The second form runs on the same rig, whose clock gives the same time, so its job takes the
  // suffix _2 and does not overwrite the first.
  const std::string suggestion = f.readFile("DRUCK/1989-06-15_130509_2.PRN");
  EXPECT_NE(suggestion.find("VERBESSERUNGS-VORSCHLAG"), std::string::npos);
  EXPECT_EQ(suggestion.find("REKLAMATION"), std::string::npos);
  EXPECT_TRUE(f.readFile("DRUCK/1989-06-15_130509_2.pdf").starts_with("%PDF-"));
  // The rig's printer collects what all jobs send, so the second must follow the first with
  // nothing between them or repeated.
  EXPECT_EQ(f.machine.printed, complaint + suggestion);
}

// ESC at the printer wait prints nothing at all, not even the codes.
TEST(FeedbackForms, EscAtThePrinterWaitPrintsNothing) {
  for (void (*form)(App&) : {ComplaintForm, SuggestionForm}) {
    Form f;
    // With this status the form stays at the printer wait until the scripted ESC ends it.
    f.machine.printerStatusByte = 0x10;
    EXPECT_TRUE(f.run(form, {key::Esc}));
    EXPECT_TRUE(f.machine.printed.empty());
    EXPECT_FALSE(f.exists("DRUCK/1989-06-15_130509.PRN"));
  }
}

}  // namespace
