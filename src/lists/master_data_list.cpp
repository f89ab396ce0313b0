#include "lists/master_data_list.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "app/app.h"
#include "print/picture.h"
#include "print/sheet.h"
#include "ui/field_text.h"
#include "util/cp437.h"
#include "util/plain_number.h"
#include "util/textnum.h"

namespace {

// The list does not count its lines: below each block it prints the sheet
// length less these fixed amounts as empty lines. They are not quite the
// lengths of the blocks: the master data run two lines past the sheet
// length and the texts one, as they always did.
constexpr int LinesAboveMasterBlockEnd = 30;
constexpr int LinesAboveTextBlockEnd = 53;
// The rule line ends at this column when the margin is added.
constexpr int RuleEndColumn = 134;

bool blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

std::string withoutLeadingBlanks(std::string_view text) {
  const size_t from = text.find_first_not_of(' ');
  return from == std::string_view::npos ? std::string() : std::string(text.substr(from));
}

// A stored item read as a number, in single precision as the items were
// always read.
PictureValue number(const std::string& text) { return textToFloat(text); }

// The item is that one letter, in upper or lower case.
bool isLetter(const std::string& text, char upper) {
  return text.size() == 1 && (text[0] == upper || text[0] == upper - 'A' + 'a');
}

// The lines with amounts in either currency. Behind an amount "EUR" takes
// "DM" and the blank after it, or a column more at the end of the line;
// before one it takes the blank in front.
namespace tmpl {
constexpr InCurrency Overnight = {"Übernachtungs-Pauschale    :###.## DM", "Übernachtungs-Pauschale    :###.## EUR"};
constexpr InCurrency KmRateBusiness = {"KM-Pauschale Dienstreise   :###.## DM je gef. KM",
                                       "KM-Pauschale Dienstreise   :###.## EUR je gef. KM"};
constexpr InCurrency KmRateCommute = {"KM-Pauschale F.zw.W.+Arb.  :###.## DM je gef. KM",
                                      "KM-Pauschale F.zw.W.+Arb.  :###.## EUR je gef. KM"};
constexpr InCurrency Errand = {"DIENSTGANG                   DM###.## bei mehr als ##.## Std. Dauer",
                               "DIENSTGANG                  EUR###.## bei mehr als ##.## Std. Dauer"};
constexpr InCurrency AllowanceRow = {"                             von ##.## bis ##.## Std.   ##.## DM     ##.## DM",
                                     "                             von ##.## bis ##.## Std.   ##.## EUR    ##.## EUR"};
}  // namespace tmpl

class MasterDataPrinter {
 public:
  explicit MasterDataPrinter(App& app)
      : app_(app), m_(app.master), currency_(app.settings.currency), out_(app.printing()) {}
  void run();

 private:
  void line(std::string_view utf8) { out_.line(cp437(utf8)); }
  void labelled(std::string_view utf8Label, const std::string& value) { out_.line(cp437(utf8Label) + value); }
  void templateLine(std::string_view utf8Template, std::initializer_list<PictureValue> values) {
    out_.line(picture(cp437(utf8Template), values));
  }
  void rule() { out_.line(rule_); }
  void nameLine();
  void masterBlock();
  void allowanceTable();
  void textBlock();
  void textTable(int firstEntry);

  App& app_;
  const MasterData& m_;
  const Currency currency_;
  Sheet out_;
  std::string today_;
  std::string rule_;
};

std::string todayOf(App& app) {
  const platform::DateTime now = app.machine.now();
  char date[16];
  std::snprintf(date, sizeof date, "%02d.%02d.%02d", now.day % 100, now.month % 100, now.year % 100);
  return date;
}

void MasterDataPrinter::nameLine() {
  std::string text = field::trimmed(app_.identity.identityLine) + ", " + withoutLeadingBlanks(m_[item::postcodeTown]);
  if (!blank(m_[item::taxNumber])) text += " * Steuer-Nummer : " + m_[item::taxNumber];
  out_.line(text);
}

void MasterDataPrinter::masterBlock() {
  out_.line();
  out_.line("S T A M M D A T E N - Liste  * Stand per " + today_);
  rule();
  nameLine();
  rule();
  labelled("Anwender                   : ", app_.identity.identityLine);
  labelled("Straße                     : ", m_[item::street]);
  labelled("PLZ + Ort                  : ", m_[item::postcodeTown]);
  labelled("Kraftfahrzeug              : ", m_[item::vehicleType]);
  labelled("Pol. Kennzeichen           : ", m_[item::registrationPlate]);
  labelled("KM-Stand bei Übernahme     :", plainNumber(textToFloat(m_[item::takeoverKm])) + "km");
  labelled("Berücksichtigung der KM    : ", app_.kmAccountingOff == 0 ? "JA" : "NEIN");
  labelled("Mit KM-Geld-Abrechnung     : ", isLetter(m_[item::kmMoneyAccounting], 'J') ? "Ja" : "Nein");
  labelled("Warn-Ton                   : ", isLetter(m_[item::warnTone], 'E') ? "Eingeschaltet" : "Ausgeschaltet");
  labelled("Steuer-Nummer              : ", m_[item::taxNumber]);
  templateLine("voller MWST - Satz         : ##.## %", {number(m_[item::vatRateFull])});
  templateLine("halber MWST - Satz         : ##.## %", {number(m_[item::vatRateHalf])});
  templateLine("Spesen-Vorsteuer-Pauschale : ##.## %", {number(m_[item::allowanceInputTaxRate])});
  templateLine(tmpl::Overnight(currency_), {number(m_[item::overnightAllowance])});
  templateLine(tmpl::KmRateBusiness(currency_), {number(m_[item::kmRateBusiness])});
  templateLine(tmpl::KmRateCommute(currency_), {number(m_[item::kmRateCommute])});
  allowanceTable();
  templateLine(tmpl::Errand(currency_), {number(m_[item::dienstgangAmount]), number(m_[item::dienstgangMinHours])});
  labelled("Aktuelles Jahr             : ", m_[item::currentYear]);
  labelled("Druck-Blatt-Länge          : ", app_.printer[printerItem::sheetLength] + " Zeilen");
  labelled("linker Drucker-Rand        : ", app_.printer[printerItem::leftMargin] + " Spalten");
  out_.line();
}

void MasterDataPrinter::allowanceTable() {
  line("Spesen-Pauschalen                                       EINTÄGIG    MEHRTÄGIG");
  for (int r = 1; r <= 5; ++r)
    templateLine(tmpl::AllowanceRow(currency_),
                 {number(m_[item::fromHours(r)]), number(m_[item::toHours(r)]), number(m_[item::oneDayAmount(r)]),
                  number(m_[item::multiDayAmount(r)])});
}

// The 14 texts of the table whose text 1 is the entry given, each behind
// its number; a free number says so.
void MasterDataPrinter::textTable(int firstEntry) {
  rule();
  for (int k = 1; k <= TextsPerTable; ++k) {
    const std::string& text = app_.texts[firstEntry + k - 1];
    out_.line(picture("##. Text --> ", {k}) + (blank(text) ? std::string("NICHT BELEGT") : text));
  }
}

void MasterDataPrinter::textBlock() {
  out_.line("T E X T - Liste  * Stand per " + today_);
  rule();
  nameLine();
  rule();
  out_.line("Fahrt-Strecken - Texte");
  textTable(shapeOf(TextTable::Route).offset + 1);
  out_.line();
  out_.line("Fahrt-Anlass - Texte");
  textTable(shapeOf(TextTable::Purpose).offset + 1);
  out_.line();
  out_.line("Kosten - Texte");
  textTable(shapeOf(TextTable::Cost).offset + 1);
}

void MasterDataPrinter::run() {
  if (!out_.start(LeftMargin::on)) return;
  today_ = todayOf(app_);
  const int ruleLength = RuleEndColumn - out_.format().leftMargin();
  rule_ = std::string(ruleLength > 0 ? static_cast<size_t>(ruleLength) : 0, '-');
  masterBlock();
  out_.emptyLines(out_.format().sheetLength() - LinesAboveMasterBlockEnd);
  out_.line();
  textBlock();
  out_.emptyLines(out_.format().sheetLength() - LinesAboveTextBlockEnd);
  out_.controlCodes(printerItem::condensedOff);
  out_.end();
}

}  // namespace

void MasterDataList(App& app) { MasterDataPrinter(app).run(); }
