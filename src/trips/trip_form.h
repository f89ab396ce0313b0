#pragma once
// The trip form: its fields, labels and hint lines. Field i of the table
// holds trip item i + 1.
#include <array>

#include "master/master_data.h"
#include "trips/trip_record.h"
#include "ui/colours.h"
#include "ui/console.h"
#include "ui/form.h"

namespace tripForm {

using FK = FunctionKey;
// clang-format off
constexpr std::array<FormField, TripItems::ItemCount> Fields = {{
    {5, 14, 8, FieldType::date, {FK::f1, FK::f3}},
    {5, 39, 5, FieldType::time},
    {6, 14, 8, FieldType::date, {FK::f1, FK::f3}},
    {6, 39, 5, FieldType::time},
    {7, 20, 6, FieldType::digits},
    {7, 39, 6, FieldType::digits},
    {7, 64, 6, FieldType::digits},
    {8, 18, 60, FieldType::text, {FK::f1, FK::f3, FK::f5, FK::f7}},
    {9, 18, 60, FieldType::text, {FK::f1, FK::f3, FK::f5, FK::f7, FK::f8}},
    {10, 18, 37, FieldType::text, {FK::f3}},
    {10, 61, 7, FieldType::number},
    {10, 71, 1, FieldType::inputTaxCode, {FK::f1}},
    {11, 18, 37, FieldType::text, {FK::f1, FK::f3, FK::f5}},
    {11, 61, 7, FieldType::number},
    {11, 71, 1, FieldType::inputTaxCode, {FK::f1, FK::f3}},
    {12, 18, 37, FieldType::text, {FK::f1, FK::f3, FK::f5}},
    {12, 61, 7, FieldType::number},
    {12, 71, 1, FieldType::inputTaxCode, {FK::f1, FK::f3}},
    {13, 18, 37, FieldType::text, {FK::f1, FK::f3, FK::f5}},
    {13, 61, 7, FieldType::number},
    {13, 71, 1, FieldType::inputTaxCode, {FK::f1, FK::f3}},
    {14, 18, 37, FieldType::text, {FK::f1, FK::f3, FK::f5}},
    {14, 61, 7, FieldType::number},
    {14, 71, 1, FieldType::inputTaxCode, {FK::f1, FK::f3}},
    {15, 18, 37, FieldType::text, {FK::f1, FK::f3, FK::f5}},
    {15, 61, 7, FieldType::number},
    {15, 71, 1, FieldType::inputTaxCode, {FK::f1, FK::f3}},
    {16, 18, 50, FieldType::text},
    {17, 18, 50, FieldType::text},
}};
// clang-format on

constexpr const FormField& fieldOf(int item) { return Fields[static_cast<size_t>(item - 1)]; }

// Rows 4-18 blanked and framed, every label but the overnight line's, the
// km row only with km accounting, and the editing key help.
void DrawForm(Console& ui, const ColourScheme& colours, bool withKm);
// The same without the key help: whatever a value too wide for its field
// drew over the labels or the frame is gone.
void DrawFormBody(Console& ui, const ColourScheme& colours, bool withKm);
// Row 10 from column 4: the overnight line's label, or 75 blanks.
void DrawOvernightRow(Console& ui, int colour, bool shown);
// Row 22 from column 26: what the function keys of the item's field do.
void ShowHint(Console& ui, const ColourScheme& colours, int item);

// A cost amount as the form shows it, "####.##"; blanks for an empty one.
// One too wide comes whole with its overflow mark, never cut to the field.
std::string amountShown(const std::string& amount);
// Behind the amount of a cost line's row: the separators from column 68
// with the code cell at column 71, as the label has them, so that a wider
// amount shown before leaves nothing behind.
void ShowAmountTail(Console& ui, int colour, int row, char codeCell);
// Beside an input-tax code at column 73: " ohne  ", the rate with " %", or
// blanks (no code, or the overnight line's own code 3).
std::string codeShown(const MasterData& master, const std::string& code);

}  // namespace tripForm
