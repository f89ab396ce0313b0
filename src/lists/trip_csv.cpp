#include "lists/trip_csv.h"

#include <array>
#include <charconv>
#include <string_view>

#include "lists/trip_report.h"
#include "ui/field_text.h"
#include "util/cp437.h"
#include "util/dates.h"
#include "util/textnum.h"

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view LineEnd = "\r\n";

// In UTF-8 as the spreadsheet shows them; a name ending in " DM" is that of
// an amount and ends in the label of the currency.
constexpr std::array<const char*, TripCsvColumnCount> Header = {
    "Fahrt vom",
    "Uhrzeit vom",
    "Fahrt bis",
    "Uhrzeit bis",
    "KM-Stand Anfang",
    "KM-Stand Ende",
    "Gefahrene KM",
    "Reise-Strecke",
    "Reise-Anlass",
    "Zusatz-Text 1",
    "Zusatz-Text 2",
    "Spesen DM",
    "Spesen MWST-Satz",
    "Übernachtung Text",
    "Übernachtung DM",
    "Übernachtung MWST-Satz",
    "Sonst. Kosten 1 Text",
    "Sonst. Kosten 1 DM",
    "Sonst. Kosten 1 MWST-Satz",
    "Sonst. Kosten 2 Text",
    "Sonst. Kosten 2 DM",
    "Sonst. Kosten 2 MWST-Satz",
    "Sonst. Kosten 3 Text",
    "Sonst. Kosten 3 DM",
    "Sonst. Kosten 3 MWST-Satz",
    "Sonst. Kosten 4 Text",
    "Sonst. Kosten 4 DM",
    "Sonst. Kosten 4 MWST-Satz",
    "Sonst. Kosten 5 Text",
    "Sonst. Kosten 5 DM",
    "Sonst. Kosten 5 MWST-Satz",
    "Spesen Brutto",
    "Spesen Vorsteuer",
    "Spesen Netto",
    "Reise Brutto",
    "Reise Vorsteuer",
    "Reise Netto",
};

std::string decimalComma(std::string text) {
  for (char& c : text)
    if (c == '.') c = ',';
  return text;
}

// A stored text field, in UTF-8. Spreadsheets run a cell that begins like
// a formula as one; the apostrophe is the usual way to keep it text.
std::string textField(std::string_view cp437Text) {
  std::string text = utf8FromCp437(field::trimmed(cp437Text));
  if (!text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos) text.insert(0, "'");
  return text;
}

// A stored number as the program reads it, in its shortest decimal digits;
// a blank field (the km of a trip without km accounting) stays empty.
std::string numberField(std::string_view stored) {
  if (field::trimmed(stored).empty()) return {};
  return decimalComma(numberText(textToFloat(stored)));
}

// An amount the lists computed, already rounded to pfennigs.
std::string moneyField(float amount) {
  std::array<char, 64> buf{};
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), amount, std::chars_format::fixed, 2);
  std::string text(buf.data(), res.ptr);
  if (text == "-0.00") text = "0.00";
  return decimalComma(text);
}

int fourDigitYear(int twoDigits, int fileYear) {
  int year = fileYear - fileYear % 100 + twoDigits;
  if (year > fileYear + 50) year -= 100;
  if (year <= fileYear - 50) year += 100;
  return year;
}

std::string dateField(std::string_view stored, int fileYear) {
  if (stored.size() != 8 || dateFault(stored) != DateFault::none) return textField(stored);
  const int twoDigits = (stored[6] - '0') * 10 + (stored[7] - '0');
  return std::string(stored.substr(0, 6)) + std::to_string(fourDigitYear(twoDigits, fileYear));
}

std::string timeField(std::string_view stored) {
  const std::string time = field::trimmed(stored);
  if (!isTimeOfDay(time)) return textField(stored);
  const size_t dot = time.find('.');
  std::string hours = time.substr(0, dot);
  hours.erase(0, hours.find_first_not_of(' '));
  if (hours.size() < 2) hours.insert(0, "0");
  return hours + ":" + time.substr(dot + 1);
}

// Quoted as RFC 4180 has it where the field would otherwise split.
void appendField(std::string& out, std::string_view field) {
  if (field.find_first_of(";\"\r\n") == std::string_view::npos) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void appendRow(std::string& out, const std::vector<std::string>& fields) {
  for (size_t n = 0; n < fields.size(); ++n) {
    if (n > 0) out += ';';
    appendField(out, fields[n]);
  }
  out += LineEnd;
}

std::vector<std::string> tripFields(const TripRecord& t, int fileYear) {
  std::vector<std::string> f{dateField(t.departureDate, fileYear),
                             timeField(t.departureTime),
                             dateField(t.returnDate, fileYear),
                             timeField(t.returnTime),
                             numberField(t.kmStart),
                             numberField(t.kmEnd),
                             numberField(t.kmDriven),
                             textField(t.route),
                             textField(t.purpose),
                             textField(t.extraText1),
                             textField(t.extraText2),
                             numberField(t.allowance),
                             numberField(t.allowanceVatRate)};
  for (const CostLine& line : t.costLines) {
    f.push_back(textField(line.costText));
    f.push_back(numberField(line.costAmount));
    f.push_back(numberField(line.costVatRate));
  }
  // What the monthly report prints for the trip, from its own computation.
  const TripAmounts a = tripAmounts(t);
  for (float amount : {a.perDiem.gross, a.perDiem.tax, a.perDiem.net, a.total.gross, a.total.tax, a.total.net})
    f.push_back(moneyField(amount));
  return f;
}

std::vector<std::string> header(Currency currency) {
  std::vector<std::string> names(Header.begin(), Header.end());
  for (std::string& name : names)
    if (name.ends_with(" DM")) name.replace(name.size() - 2, 2, currencyLabel(currency));
  return names;
}

}  // namespace

std::string tripsCsv(const std::vector<TripRecord>& trips, int fileYear, Currency currency) {
  std::string out(ByteOrderMark);
  appendRow(out, header(currency));
  for (const TripRecord& trip : trips) appendRow(out, tripFields(trip, fileYear));
  return out;
}
