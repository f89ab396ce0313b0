#pragma once
// A trip: the 29 items the trip entry screen works on, and the 570-byte
// record the yearly trip file keeps of it.
#include <array>
#include <string>
#include <string_view>

#include "master/master_data.h"

struct TripItems {
  static constexpr int ItemCount = 29;
  using Items = std::array<std::string, ItemCount + 1>;  // [1..29]; [0] unused
  Items item{};

  std::string& operator[](int n) { return item[static_cast<size_t>(n)]; }
  const std::string& operator[](int n) const { return item[static_cast<size_t>(n)]; }
};

// Item numbers of a trip, in record order.
namespace tripItem {
constexpr int departureDate = 1, departureTime = 2, returnDate = 3, returnTime = 4, kmStart = 5, kmEnd = 6,
              kmDriven = 7, route = 8, purpose = 9, extraText1 = 28, extraText2 = 29;
constexpr int CostLineCount = 6;  // line 1 is the overnight line
// Cost line k = 1..6. Its third item holds the input-tax code "0".."3",
// which the record turns into the rate in force.
constexpr int costText(int k) { return 7 + 3 * k; }
constexpr int costAmount(int k) { return 8 + 3 * k; }
constexpr int inputTaxCode(int k) { return 9 + 3 * k; }
// An item of one of the cost lines, and the line (1..6) of such an item.
constexpr bool isCostItem(int n) { return n >= costText(1) && n < extraText1; }
constexpr int costLineOf(int n) { return (n - costText(1)) / 3 + 1; }
}  // namespace tripItem

struct CostLine {
  std::string costText;     // 37
  std::string costAmount;   // 7, DM as typed or the computed overnight amount
  std::string costVatRate;  // 5, the rate text in force when stored, or "0"
};

// Every field is code page 437 text. A record read from the file holds each
// field exactly as stored, blank-padded to its width, so that writing it
// back gives the same bytes; readers that compare texts strip the blanks.
struct TripRecord {
  static constexpr size_t Size = 570;
  std::string departureDate;                                  // 8, dd.mm.yy
  std::string departureTime;                                  // 5, hh.mm
  std::string returnDate;                                     // 8
  std::string returnTime;                                     // 5; " 9.30" when set by the higher-allowance offer
  std::string kmStart;                                        // 6; blank without km accounting
  std::string kmEnd;                                          // 6
  std::string kmDriven;                                       // 6
  std::string route;                                          // 60
  std::string purpose;                                        // 60
  std::array<CostLine, tripItem::CostLineCount> costLines{};  // 49 each
  std::string extraText1;                                     // 50
  std::string extraText2;                                     // 50
  std::string allowance;                                      // 7, DM as shortest decimal text
  std::string allowanceVatRate;                               // 5
};

// The 570 bytes: each field left-aligned, blank-filled to its width, cut
// when longer.
std::string tripRecordBytes(const TripRecord& record);
// The fields of 570 bytes, blanks kept; missing bytes read as blanks.
TripRecord tripRecordOf(std::string_view bytes);

// The one mapping between the two shapes of a trip. The items of a stored
// trip are its fields as the record holds them, blanks kept, each cost
// line's third item the stored rate text.
TripItems itemsOfRecord(const TripRecord& record);
// The record of items whose cost lines' third items hold rate texts, with
// the allowance and its rate.
TripRecord recordOfItems(const TripItems& items, float allowance, const std::string& allowanceRate);
// The record of a trip typed on the form: each cost line's code turned into
// the rate of the master data in force now.
TripRecord recordOfTrip(const MasterData& master, const TripItems& items, float allowance);
