#pragma once
// The fixed texts of a trip that the program itself writes into the form and
// later recognises again. UTF-8 here; the form and the file hold them in
// code page 437.
#include <string>
#include <string_view>

namespace tripText {

inline constexpr std::string_view overnightFlat = "Übernachtungs-Pauschale";      // F3 on the overnight line
inline constexpr std::string_view officeDay = "Büro-Tätigkeit";                   // F8 on the purpose
inline constexpr std::string_view commute = "Fahrt zwischen Wohnung und Arbeit";  // F7 on the purpose

// The texts in code page 437, as the items hold them.
const std::string& overnightFlatText();
const std::string& officeDayText();
const std::string& commuteText();

}  // namespace tripText

// Cost line text (code page 437, the trailing blanks of the trip file
// allowed) that asks for the flat overnight amount.
bool isOvernightFlat(std::string_view costText);
// A purpose that is a day in the office: no allowance. The trailing blanks
// of the trip file allowed.
bool isOfficeDay(std::string_view purpose);
// A purpose that begins with the commute text: no allowance either.
bool isCommute(std::string_view purpose);
