/*
 * Turns a trip between its form items, its record and the flat bytes of the trip file. One visitor
 * walks the fields in record order with width and item number, and reading, writing and both item
 * mappings run through it, so they can't disagree on the layout. A changed width or order there
 * shifts what existing files mean.
 */
#include "trips/trip_record.h"

#include <algorithm>

#include "trips/input_tax_code.h"
#include "util/textnum.h"

namespace {

// The layout in record order, with the item that holds each field (none
// for the allowance and its rate); the offset of a field is the sum of the
// widths before it. A cost line's third item holds its rate.
template <class Record, class Visit>
void forEachField(Record& r, Visit visit) {
  using namespace tripItem;
  constexpr int noItem = 0;
  visit(r.departureDate, 8, departureDate);
  visit(r.departureTime, 5, departureTime);
  visit(r.returnDate, 8, returnDate);
  visit(r.returnTime, 5, returnTime);
  visit(r.kmStart, 6, kmStart);
  visit(r.kmEnd, 6, kmEnd);
  visit(r.kmDriven, 6, kmDriven);
  visit(r.route, 60, route);
  visit(r.purpose, 60, purpose);
  for (int k = 1; k <= CostLineCount; ++k) {
    auto& line = r.costLines[static_cast<size_t>(k - 1)];
    visit(line.costText, 37, costText(k));
    visit(line.costAmount, 7, costAmount(k));
    visit(line.costVatRate, 5, inputTaxCode(k));
  }
  visit(r.extraText1, 50, extraText1);
  visit(r.extraText2, 50, extraText2);
  visit(r.allowance, 7, noItem);
  visit(r.allowanceVatRate, 5, noItem);
}

}  // namespace

std::string tripRecordBytes(const TripRecord& record) {
  std::string bytes;
  bytes.reserve(TripRecord::Size);
  forEachField(record, [&](const std::string& field, size_t width, int) {
    bytes += field.substr(0, width);
    // The min keeps the unsigned subtraction from wrapping when a field is longer than its width.
    bytes.append(width - std::min(width, field.size()), ' ');
  });
  return bytes;
}

TripRecord tripRecordOf(std::string_view bytes) {
  TripRecord record;
  size_t offset = 0;
  forEachField(record, [&](std::string& field, size_t width, int) {
    // substr throws when the offset lies past the end, hence the test; a field cut off midway is
    // padded below.
    field = offset < bytes.size() ? std::string(bytes.substr(offset, width)) : std::string();
    field.resize(width, ' ');
    offset += width;
  });
  return record;
}

TripItems itemsOfRecord(const TripRecord& record) {
  TripItems items;
  forEachField(record, [&](const std::string& field, size_t, int n) {
    // Item 0 marks the allowance and its rate, which have no place among the items.
    if (n > 0) items[n] = field;
  });
  return items;
}

TripRecord recordOfItems(const TripItems& items, float allowance, const std::string& allowanceRate) {
  TripRecord r;
  forEachField(r, [&](std::string& field, size_t, int n) {
    if (n > 0) field = items[n];
  });
  r.allowance = numberText(allowance);
  r.allowanceVatRate = allowanceRate;
  return r;
}

TripRecord recordOfTrip(const MasterData& m, const TripItems& items, float allowance) {
  const InputTaxRates rates = inputTaxRatesOf(m);
  // Works on a copy, so the caller's items keep their codes.
  TripItems withRates = items;
  for (int k = 1; k <= tripItem::CostLineCount; ++k) {
    std::string& code = withRates[tripItem::inputTaxCode(k)];
    code = rateOfCode(rates, k, code).value_or("0");
  }
  return recordOfItems(withRates, allowance, rates.allowance);
}
