#pragma once
// The one-line field editor through which every value is typed.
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
  std::string vatRateFull;    // master item 9
  std::string vatRateHalf;    // master item 10
  std::string workingYear;    // master item 15
  std::string departureDate;  // form item 1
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
  int exitKey = 0;  // 13, 27, 72 or 80
  int contentLength = 0;
  int cursor = 1;
};

void FieldEditor(Console& ui, FieldEdit& field, const FieldLookups& lookups = {});
