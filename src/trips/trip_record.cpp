#include "trips/trip_record.h"

#include <algorithm>

#include "util/textnum.h"

namespace {

// The layout in record order; the offset of a field is the sum of the
// widths before it.
template <class Record, class Visit>
void forEachField(Record& r, Visit visit) {
  visit(r.departureDate, 8);
  visit(r.departureTime, 5);
  visit(r.returnDate, 8);
  visit(r.returnTime, 5);
  visit(r.kmStart, 6);
  visit(r.kmEnd, 6);
  visit(r.kmDriven, 6);
  visit(r.route, 60);
  visit(r.purpose, 60);
  for (auto& line : r.costLines) {
    visit(line.costText, 37);
    visit(line.costAmount, 7);
    visit(line.costVatRate, 5);
  }
  visit(r.extraText1, 50);
  visit(r.extraText2, 50);
  visit(r.allowance, 7);
  visit(r.allowanceVatRate, 5);
}

// "3", the flat rate on allowances, belongs to the overnight flat amount
// alone; on any other line it is a code like any unknown one.
std::string rateOfCode(const MasterData& m, int line, const std::string& code) {
  if (code == "1") return m[item::vatRateFull];
  if (code == "2") return m[item::vatRateHalf];
  if (code == "3" && line == 1) return m[item::allowanceInputTaxRate];
  return "0";
}

}  // namespace

std::string tripRecordBytes(const TripRecord& record) {
  std::string bytes;
  bytes.reserve(TripRecord::Size);
  forEachField(record, [&](const std::string& field, size_t width) {
    bytes += field.substr(0, width);
    bytes.append(width - std::min(width, field.size()), ' ');
  });
  return bytes;
}

TripRecord tripRecordOf(std::string_view bytes) {
  TripRecord record;
  size_t offset = 0;
  forEachField(record, [&](std::string& field, size_t width) {
    field = offset < bytes.size() ? std::string(bytes.substr(offset, width)) : std::string();
    field.resize(width, ' ');
    offset += width;
  });
  return record;
}

TripRecord recordOfTrip(const MasterData& m, const TripItems& items, float allowance) {
  using namespace tripItem;
  TripRecord r;
  r.departureDate = items[departureDate];
  r.departureTime = items[departureTime];
  r.returnDate = items[returnDate];
  r.returnTime = items[returnTime];
  r.kmStart = items[kmStart];
  r.kmEnd = items[kmEnd];
  r.kmDriven = items[kmDriven];
  r.route = items[route];
  r.purpose = items[purpose];
  for (int k = 1; k <= CostLineCount; ++k) {
    CostLine& line = r.costLines[static_cast<size_t>(k - 1)];
    line.costText = items[costText(k)];
    line.costAmount = items[costAmount(k)];
    line.costVatRate = rateOfCode(m, k, items[inputTaxCode(k)]);
  }
  r.extraText1 = items[extraText1];
  r.extraText2 = items[extraText2];
  r.allowance = numberText(allowance);
  r.allowanceVatRate = m[item::allowanceInputTaxRate];
  return r;
}
