// The master data files of every generation: items are clean, counters are
// finite, date and time fit, and what is saved as STAMM4.DAT reads back the same.
#include <bit>
#include <cmath>
#include <cstdint>

#include "fuzz_check.h"
#include "master/master_data.h"
#include "master/master_file.h"

namespace {

// The pointer leads into the caller's km, so it is good only while that object lives; n must be 0
// to 3, as nothing checks it.
const float* countersOf(const KmCounters& km, int n) {
  const float* all[] = {&km.businessKmEarlier, &km.privateKmEarlier, &km.businessKmCurrent, &km.privateKmCurrent};
  return all[n];
}

void requireValid(const MasterData& m) {
  fuzz::require(m[0].empty(), "master data: item 0 is set");
  for (int n = 1; n <= MasterData::ItemCount; ++n)
    fuzz::require(fuzz::isCleanItem(m[n]), "master item holds a control byte or a quote");
  for (int n = 0; n < 4; ++n) fuzz::require(std::isfinite(*countersOf(m.km, n)), "km counter is not finite");
  // Only upper limits: an empty date or time passes, and 03.06.91 or 07.30 just fits.
  fuzz::require(m.lastReturnDate.size() <= 8, "last return date longer than 8");
  fuzz::require(m.lastReturnTime.size() <= 5, "last return time longer than 5");
  fuzz::require(fuzz::isCleanItem(m.lastReturnDate) && fuzz::isCleanItem(m.lastReturnTime),
                "last return date or time holds a control byte or a quote");
}

void requireSameAfterSave(const MasterData& m) {
  // Whichever file name m was read under, it is saved with all items and read back under the
  // current name.
  const MasterData again = masterDataFromFile(masterFileText(m, MasterData::ItemCount), CurrentMasterFile);
  fuzz::require(again.item == m.item, "master items change on save + reload");
  // Comparing bits is stricter than ==, which would take 0.0 and -0.0 as equal.
  for (int n = 0; n < 4; ++n)
    fuzz::require(std::bit_cast<uint32_t>(*countersOf(again.km, n)) == std::bit_cast<uint32_t>(*countersOf(m.km, n)),
                  "km counter changes on save + reload");
  fuzz::require(again.lastReturnDate == m.lastReturnDate, "last return date changes on save + reload");
  fuzz::require(again.lastReturnTime == m.lastReturnTime, "last return time changes on save + reload");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz::bytesOf(data, size);
  // The same bytes are read under each name, so one input tries every generation without spending
  // a byte on the choice.
  for (std::string_view name : MasterFileNames) {
    const MasterData m = masterDataFromFile(bytes, name);
    // Checked before saving, so a bad value is reported as such and not as a change on reload; the
    // first failure aborts.
    requireValid(m);
    requireSameAfterSave(m);
  }
  return 0;
}
