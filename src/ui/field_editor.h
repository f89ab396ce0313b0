#pragma once
// The one-line field editor through which every value is typed.
//
// It edits a value of fixed length at (row, col) in the editing colour, lets
// only the characters of the field type through (1-13; 3 is a date dd.mm.yy
// with automatic points, 4 a time hh.mm), and returns when ENTER, ESC, cursor
// up or cursor down is pressed. ESC hands the value back padded and leaves the
// screen as it is; the other three trim it and redraw it in the resting colour.
// Function keys act by the screen row of the field, for the trip form: date
// stepping on rows 5/6, text browsing and fixed texts on rows 8/9, input-tax
// codes and cost texts on rows 10-15. Nothing carries over between calls.
//
// Insert mode in a time field inserts the digit before the point together with
// its point; that needs two free blanks at the end, otherwise it beeps like
// any full field, so the value keeps its length and its hh.mm shape.
#include <array>
#include <string>

#include "ui/console.h"

// Codes of the control keys a field accepts: always cursor right, cursor
// left, HOME, END, DEL, BACKSPACE, INS; function keys may follow.
inline const std::string EditKeysBasic = "\x4d\x4b\x47\x4f\x53\x08\x52";
inline const std::string EditKeysF1 = "\x3b";
inline const std::string EditKeysF3 = "\x3d";
inline const std::string EditKeysF5 = "\x3f";
inline const std::string EditKeysF7 = "\x41";
inline const std::string EditKeysF8 = "\x42";

// The values the function keys read, handed in by the calling screen.
struct FieldLookups {
  std::string vatRateFull;                             // master item 9
  std::string vatRateHalf;                             // master item 10
  std::string workingYear;                             // master item 15
  std::string departureDate;                           // form item 1
  const std::array<std::string, 43>* texts = nullptr;  // texts 1-42
};

struct FieldEdit {
  // in
  int row = 1, col = 1, length = 1;
  int type = 2;  // FieldType 1-13
  int editColour = 112, restColour = 10;
  std::string editKeys = EditKeysBasic;
  // in/out
  std::string value;
  // out
  int exitKey = 0;        // 13, 27, 72 or 80
  int contentLength = 0;  // characters entered (position of the last one)
  int cursor = 1;         // 1 to length + 1
};

void FieldEditor(Console& ui, FieldEdit& field, const FieldLookups& lookups = {});
