#pragma once
// The function keys of the trip form: date stepping on the two dates, text
// browsing and fixed texts on the route, the purpose and the cost lines, and
// the input-tax codes with their rates.
#include <string>

#include "master/text_tables.h"
#include "trips/input_tax_code.h"
#include "ui/field_editor.h"

// Which field of the trip form a function key acts on.
enum class TripField {
  departureDate,  // F1 / F3: one day later / earlier within the working year
  returnDate,     // the same; an empty return date starts from the departure date
  route,          // F1 / F3 browse the route texts, F5 appends, F7 marks DIENSTGANG
  purpose,        // F1 / F3 browse the purpose texts, F5 appends, F7 / F8 fixed texts
  overnightText,  // F3: "Übernachtungs-Pauschale"
  costText,       // F1 / F3 browse the cost texts; on the code's columns they step the code
  inputTaxCode,   // F1 / F3 step the code 0, 1, 2 and show its rate beside it
};

// The values the keys read, taken from the master data and the form.
struct TripKeyLookups {
  InputTaxRates rates;
  std::string workingYear;            // master item 15
  std::string departureDate;          // the form's departure date
  const TextTables* texts = nullptr;  // none: browsing finds nothing
};

// What the function keys do on the field; the field's editKeys still say
// which of them it takes. The lookups are copied: a form builds the action
// again each time it edits the field, so a changed departure date counts.
FunctionKeyAction tripFieldKeys(TripField field, TripKeyLookups lookups);
