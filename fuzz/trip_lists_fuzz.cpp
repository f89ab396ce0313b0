// A trip file REIS<year>.DAT of any bytes, read record by record and printed
// as the monthly report. The first byte picks the sheet length, the variant
// and which trips are listed; the rest is the file. Every record read has
// the record's width and the file's bytes, both ways through the file, and
// no printed page is longer than its sheet.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "fuzz_check.h"
#include "lists/date_range_list.h"
#include "lists/trip_list_print.h"
#include "platform/headless.h"
#include "print/pdf_render.h"
#include "trips/trip_file.h"

namespace {

namespace fs = std::filesystem;

const char* const TripFileName = "REIS1991.DAT";
const char* const JobFile = "DRUCK/1989-06-15_130509.PRN";

// The data folder of the whole run: the list writes its job there.
void enterDataFolder() {
  static const bool entered = [] {
    std::string pattern = (fs::temp_directory_path() / "zelvan-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    fs::current_path(pattern);
    // The list writes its PDF, whose fonts are kept for the next one; given
    // back at the end, as the program does, the leak check finds none.
    std::atexit(releasePdfFonts);
    return true;
  }();
  (void)entered;
}

std::string stored(std::string_view bytes, int n) {
  std::string r(bytes.substr(std::min(bytes.size(), static_cast<size_t>(n - 1) * TripRecord::Size), TripRecord::Size));
  r.resize(TripRecord::Size, ' ');
  return r;
}

void requireRecordsRead(std::string_view bytes) {
  const int count = tripRecordCount(bytes.size());
  const TripFile file{TripFileName, std::string(bytes), {}};
  fuzz::require(file.recordCount() == count, "record count differs between the ways of reading");
  for (int n = 1; n <= count; ++n) {
    const std::string again = tripRecordBytes(readTripRecord(file, n));
    fuzz::require(again.size() == TripRecord::Size, "a trip record written back is not 570 bytes");
    fuzz::require(tripRecordBytes(tripRecordOf(again)) == again, "a trip record changes on a second read");
  }
  std::ofstream(TripFileName, std::ios::binary | std::ios::trunc) << bytes;
  int expected = 1;
  const std::error_code forward = forEachTripRecord(TripFileName, [&](int n, std::string_view record) {
    fuzz::require(n == expected++, "forEachTripRecord skips or repeats a record");
    fuzz::require(record == stored(bytes, n), "forEachTripRecord: record not the file's bytes");
    return true;
  });
  fuzz::require(!forward && expected == count + 1, "forEachTripRecord does not read every record");
  expected = count;
  const std::error_code backward = forEachTripRecordFromEnd(TripFileName, [&](int n, std::string_view record) {
    fuzz::require(n == expected--, "forEachTripRecordFromEnd skips or repeats a record");
    fuzz::require(record == stored(bytes, n), "forEachTripRecordFromEnd: record not the file's bytes");
    return true;
  });
  fuzz::require(!backward && expected == 0, "forEachTripRecordFromEnd does not read every record");
}

std::vector<std::string> jobLines(const std::string& job) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t end; (end = job.find("\r\n", from)) != std::string::npos; from = end + 2)
    lines.push_back(job.substr(from, end - from));
  if (from < job.size()) lines.push_back(job.substr(from));
  return lines;
}

void requireListPrinted(unsigned char choice) {
  // Only sheets on which the longest piece fits: on a sheet of 20 a single
  // long trip block, on one of 30 or 40 a cost summary of all 30 cost kinds
  // is longer than the page, and the list then lets that page grow.
  constexpr int Sheets[] = {60, 66, 70, 72};
  const int sheet = Sheets[choice & 3];
  platform::HeadlessMachine machine;
  App app{machine};
  app.printer[printerItem::sheetLength] = std::to_string(sheet);
  app.printer[printerItem::topLines] = "0";
  app.master[item::kmMoneyAccounting] = choice & 4 ? "J" : "N";
  app.master[item::kmRateBusiness] = "0.42";
  app.master[item::vatRateFull] = choice & 8 ? "14" : "0";
  app.master[item::vatRateHalf] = choice & 8 ? "7" : "0";
  if (choice & 16) app.identity.costCentreVariantName = app.identity.identityLine = "Hans Muster";
  app.kmAccountingOff = choice & 32 ? 1 : 0;
  const bool all = choice & 64;
  const TripListSelection selection{
      [all](std::string_view record) { return all || tripInRange(record, "01.03.91", "31.03.91"); }};
  try {
    PrintTripList(app, monthPeriod("03", "1991"), TripFileName, selection);
  } catch (const platform::ScriptExhausted&) {
    fuzz::require(false, "the printed list waits for a key");
  }
  std::ifstream in(JobFile, std::ios::binary);
  fuzz::require(in.good(), "the printed list left no job file");
  std::ostringstream job;
  job << in.rdbuf();
  const std::vector<std::string> lines = jobLines(job.str());
  fuzz::require(lines.size() % static_cast<size_t>(sheet) == 0, "the job is no whole number of sheets");
  for (size_t n = 0; n < lines.size(); n += static_cast<size_t>(sheet))
    fuzz::require(lines[n].find("REISEKOSTEN - ABRECHNUNG") != std::string::npos,
                  "a sheet does not begin with the list's title");
  std::error_code ec;
  fs::remove_all("DRUCK", ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  enterDataFolder();
  const std::string_view bytes = fuzz::bytesOf(data + 1, size - 1);
  requireRecordsRead(bytes);
  requireListPrinted(data[0]);
  return 0;
}
