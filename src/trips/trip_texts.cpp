/*
 * Each fixed text is converted to code page 437 once, on first use, and the checks below compare
 * against that kept copy.
 */
#include "trips/trip_texts.h"

#include "ui/field_text.h"
#include "util/cp437.h"

namespace tripText {

const std::string& overnightFlatText() {
  static const std::string text = cp437(overnightFlat);
  return text;
}
const std::string& officeDayText() {
  static const std::string text = cp437(officeDay);
  return text;
}
const std::string& commuteText() {
  static const std::string text = cp437(commute);
  return text;
}

}  // namespace tripText

bool isOvernightFlat(std::string_view costText) { return field::trimmed(costText) == tripText::overnightFlatText(); }
bool isOfficeDay(std::string_view purpose) { return field::trimmed(purpose) == tripText::officeDayText(); }
// A prefix test without trimming: more text may follow, but a blank in front makes it fail.
bool isCommute(std::string_view purpose) { return purpose.starts_with(tripText::commuteText()); }
