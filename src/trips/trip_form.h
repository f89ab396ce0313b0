#pragma once
// The trip form on the screen: its labels, hint lines and how its values
// show.
#include <string>

#include "master/master_data.h"
#include "trips/input_tax_code.h"
#include "trips/trip_fields.h"
#include "ui/colours.h"
#include "ui/console.h"

namespace tripForm {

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

}  // namespace tripForm
