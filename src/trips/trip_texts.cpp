#include "trips/trip_texts.h"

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

namespace {
std::string_view withoutTrailingBlanks(std::string_view text) {
  while (text.ends_with(' ')) text.remove_suffix(1);
  return text;
}
}  // namespace

bool isOvernightFlat(std::string_view costText) {
  return withoutTrailingBlanks(costText) == tripText::overnightFlatText();
}
bool isOfficeDay(std::string_view purpose) { return withoutTrailingBlanks(purpose) == tripText::officeDayText(); }
bool isCommute(std::string_view purpose) { return purpose.starts_with(tripText::commuteText()); }
