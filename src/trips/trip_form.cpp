/*
 * Paints the fixed parts of the trip form, the hint for the current field and the amounts of the
 * cost lines. Texts are kept in UTF-8 and go through cp437 when printed, so that one character
 * takes one screen column. DrawFormBody blanks the rows before it frames and labels them, so field
 * values have to be shown after it. The overnight row is left blank there and is switched on and
 * off by DrawOvernightRow.
 */
#include "trips/trip_form.h"

#include <span>
#include <string_view>

#include "ui/field_text.h"
#include "ui/prompts.h"
#include "util/cp437.h"
#include "util/number_formatter.h"
#include "util/textnum.h"

namespace tripForm {

namespace {

struct Label {
  int row, col;
  std::string_view text;  // UTF-8
};

// The ░ signs stand directly before and behind a field: "Fahrt vom ░" from column 3 puts the sign
// at column 13, the date field takes 14 to 21, and the next sign is at 22. A field moved in the
// Fields table needs its label moved too.
constexpr Label Labels[] = {
    {5, 3, "Fahrt vom ░        ░           Uhr ░     ░"},
    {6, 3, "Fahrt bis ░        ░           Uhr ░     ░"},
    {8, 3, "Reise-Strecke ░"},
    {8, 78, "░"},
    {9, 4, "Reise-Anlass ░"},
    {9, 78, "░"},
    {16, 5, "Zusatz-Text ░                                                  ░"},
    {17, 5, "Zusatz-Text ░                                                  ░"},
};
constexpr Label KmLabel = {7, 3, "KM-Stand Anfang ░      ░      Ende ░      ░    gefahrene KM ░      ░"};
// The cost rows: rows 11-15 from column 3, the overnight line on row 10
// from column 4. "EUR" takes the blank behind "DM" and leaves the amount
// field where it is.
constexpr int FirstCostRow = 11, LastCostRow = 15, CostLabelCol = 3;
constexpr InCurrency CostLabel = {"sonst. Kosten ░                                     ░ DM ░       ░ ░ ░",
                                  "sonst. Kosten ░                                     ░ EUR░       ░ ░ ░"};
// One letter shorter than the other cost label but printed one column further right, so both have
// their separators in the same columns: 17, 55, 60, 68, 70 and 72.
constexpr InCurrency OvernightLabel = {"Übernachtung ░                                     ░ DM ░       ░ ░ ░",
                                       "Übernachtung ░                                     ░ EUR░       ░ ░ ░"};

// key is the highlighted key name, text the ordinary key help colour, form the colour of the
// form's middle field.
enum class Ink { key, text, form };
struct HintPart {
  int col;
  std::string_view text;  // UTF-8
  Ink ink;
};

constexpr HintPart DateHint[] = {{26, " F1 ", Ink::key},
                                 {31, "Datum 1 Tag vor", Ink::text},
                                 {47, " F3 ", Ink::key},
                                 {52, "Datum 1 Tag zurück", Ink::text}};
constexpr HintPart RouteHint[] = {
    {26, "F1", Ink::key}, {29, "Text +", Ink::text},        {36, "F3", Ink::key}, {39, "Text -", Ink::text},
    {46, "F5", Ink::key}, {49, "Text anhängen", Ink::text}, {63, "F7", Ink::key}, {66, "DIENSTGANG", Ink::text}};
constexpr HintPart PurposeHint[] = {
    {26, "F1", Ink::key}, {29, "Text +", Ink::text},        {36, "F3", Ink::key}, {39, "Text -", Ink::text},
    {46, "F5", Ink::key}, {49, "Text anhängen", Ink::text}, {63, "F7", Ink::key}, {66, "F.W/A", Ink::form},
    {73, "F8", Ink::key}, {76, "Büro", Ink::form}};
constexpr HintPart OvernightTextHint[] = {{26, " F3 ", Ink::key}, {31, "Textvorgabe für PAUSCHALE", Ink::text}};
constexpr HintPart OvernightCodeHint[] = {{26, " F1 ", Ink::key}, {31, "Blättern MWST-Sätze", Ink::text}};
constexpr HintPart CostTextHint[] = {
    {26, " F1 ", Ink::key}, {31, "Text vor", Ink::text}, {40, " F3 ", Ink::key}, {45, "Text zurück", Ink::text}};
constexpr HintPart CostCodeHint[] = {{26, " F1 ", Ink::key},
                                     {31, "MWST-Satz vor", Ink::text},
                                     {45, " F3 ", Ink::key},
                                     {50, "MWST-Satz zurück", Ink::text}};

// The overnight line has its own cases because its keys differ from those of the other cost lines.
// An item without a hint gives an empty span, which leaves the hint area blank.
std::span<const HintPart> hintOf(int item) {
  switch (item) {
    case tripItem::departureDate:
    case tripItem::returnDate: return DateHint;
    case tripItem::route: return RouteHint;
    case tripItem::purpose: return PurposeHint;
    case tripItem::costText(1): return OvernightTextHint;
    case tripItem::inputTaxCode(1): return OvernightCodeHint;
    default: break;
  }
  // costLineOf is asked for cost items only; 0 stands for the rest, so the tests for line > 1 pass
  // over them.
  const int line = tripItem::isCostItem(item) ? tripItem::costLineOf(item) : 0;
  if (line > 1 && item == tripItem::costText(line)) return CostTextHint;
  if (line > 1 && item == tripItem::inputTaxCode(line)) return CostCodeHint;
  return {};
}

// 26 + 54 - 1 = 79: the area ends one column before the screen's edge, and the longest hint, with
// "Büro" at column 76, just fits.
constexpr int HintRow = 22, HintCol = 26, HintWidth = 54;

void print(Console& ui, const Label& l, int colour) { ui.screen.PrintAt(l.row, l.col, cp437(l.text), colour); }

}  // namespace

void DrawFormBody(Console& ui, const ColourScheme& c, bool withKm) {
  // Blanks first, then the frame, then the labels: in another order the blanks would wipe out what
  // was drawn.
  for (int row = 4; row <= 18; ++row) ui.screen.PrintAt(row, 1, std::string(80, ' '), c.middleField);
  ui.screen.DrawBox(4, 1, 18, 80, 1, c.middleField);
  for (const Label& l : Labels) print(ui, l, c.middleField);
  for (int row = FirstCostRow; row <= LastCostRow; ++row)
    ui.screen.PrintAt(row, CostLabelCol, cp437(CostLabel(ui.currency)), c.middleField);
  if (withKm) print(ui, KmLabel, c.middleField);
}

void DrawForm(Console& ui, const ColourScheme& c, bool withKm) {
  DrawFormBody(ui, c, withKm);
  KeyHelpPanel(ui, c.keyHelp, c.highlight);
}

void ShowAmountTail(Console& ui, int colour, int row, char codeCell) {
  // "░ ░" fills columns 68 to 70, so the code lands on 71 and the closing sign on 72, as in the
  // cost labels.
  ui.screen.PrintAt(row, 68, cp437("░ ░") + codeCell + cp437("░"), colour);
}

void DrawOvernightRow(Console& ui, int colour, bool shown) {
  if (shown) return ui.screen.PrintAt(10, 4, cp437(OvernightLabel(ui.currency)), colour);
  // 75 blanks from column 4 reach column 78 and spare the frame at column 80.
  ui.screen.PrintAt(10, 4, std::string(75, ' '), colour);
}

void ShowHint(Console& ui, const ColourScheme& c, int item) {
  // The parts of a hint leave gaps between them, so the old hint has to be blanked before the new
  // one is printed.
  ui.screen.PrintAt(HintRow, HintCol, std::string(HintWidth, ' '), c.keyHelp);
  for (const HintPart& p : hintOf(item)) {
    const int colour = p.ink == Ink::key ? c.highlight : p.ink == Ink::text ? c.keyHelp : c.middleField;
    ui.screen.PrintAt(HintRow, p.col, cp437(p.text), colour);
  }
}

std::string amountShown(const std::string& amount) {
  // An empty amount stays seven blanks, the width of its field, so that it looks different from an
  // entered zero.
  if (field::trimmed(amount).empty()) return std::string(7, ' ');
  return NumberFormatter("####.##", textToNumber(amount));
}

}  // namespace tripForm
