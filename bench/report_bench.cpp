// The printed monthly report over a year file of 100,000 trips, timed next
// to reading the same file as cat does. Each run writes the whole job file
// to DRUCK/ in a scratch data folder, as the program does.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "lists/trip_list_print.h"
#include "platform/headless.h"
#include "trips/trip_file.h"
#include "util/cp437.h"

namespace fs = std::filesystem;

namespace {

constexpr int Trips = 100000;

// A trip of the given month: a day out with an allowance and two receipts.
TripRecord tripOf(int n, int month) {
  TripRecord r;
  char date[9];
  std::snprintf(date, sizeof date, "%02d.%02d.91", n % 28 + 1, month);
  r.departureDate = r.returnDate = date;
  r.departureTime = "07.30";
  r.returnTime = "18.45";
  r.kmStart = std::to_string(10000 + n % 500000);
  r.kmEnd = std::to_string(10120 + n % 500000);
  r.kmDriven = "120";
  r.route = "Freiburg - Offenburg - Freiburg";
  r.purpose = n % 7 ? cp437("Kundenbesuch") : cp437("Fahrt zwischen Wohnung und Arbeit");
  r.costLines[0].costVatRate = "0";
  r.costLines[1] = {"Parkhaus", "6.5", "14"};
  r.costLines[2] = {cp437("Tagungsgebühr ") + std::to_string(n % 40), "120", "14"};
  for (size_t k = 3; k < r.costLines.size(); ++k) r.costLines[k].costVatRate = "0";
  r.allowance = "42";
  r.allowanceVatRate = "9.2";
  return r;
}

// A scratch data folder holding REIS1991.DAT: every trip in June, or the
// trips spread over the year.
class Folder {
 public:
  explicit Folder(bool allInJune) {
    dir_ = fs::temp_directory_path() / ("zelvan-bench-" + std::to_string(getpid()) + (allInJune ? "-june" : "-year"));
    fs::create_directories(dir_);
    std::string bytes;
    bytes.reserve(static_cast<size_t>(Trips) * TripRecord::Size);
    for (int n = 0; n < Trips; ++n) bytes += tripRecordBytes(tripOf(n, allInJune ? 6 : n % 12 + 1));
    std::FILE* f = std::fopen((dir_ / "REIS1991.DAT").c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  ~Folder() { fs::remove_all(dir_); }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
};

// What cat does: the file read in 128 KiB pieces and written to /dev/null.
void BM_CatTripFile(benchmark::State& state) {
  Folder folder(state.range(0) == 1);
  const std::string file = (folder.dir() / "REIS1991.DAT").string();
  std::string buffer(128 * 1024, '\0');
  const int sink = open("/dev/null", O_WRONLY);
  for (auto _ : state) {
    const int in = open(file.c_str(), O_RDONLY);
    ssize_t n;
    while ((n = read(in, buffer.data(), buffer.size())) > 0) benchmark::DoNotOptimize(write(sink, buffer.data(), n));
    close(in);
  }
  close(sink);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Trips) * TripRecord::Size);
}

void BM_MonthlyReportPrinted(benchmark::State& state) {
  Folder folder(state.range(0) == 1);
  const fs::path before = fs::current_path();
  fs::current_path(folder.dir());
  platform::HeadlessMachine machine;
  App app(machine);
  const char* items[] = {"",   "Lindenweg 7", "79100 Freiburg", "Golf", "FR-XY 12", "40000",
                         "J",  "J",           "06/141/22804",   "14",   "7",        "9.2",
                         "39", "0.52",        "0.36",           "1991"};
  for (int n = 1; n <= 15; ++n) app.master[n] = items[n];
  app.identity.identityLine = "Erika Muster";
  for (auto _ : state) {
    PrintTripList(app, monthPeriod("06", "1991"), "REIS1991.DAT",
                  {[](std::string_view record) { return record.substr(3, 2) == "06"; }, true});
    app.printChannel.close();
    state.PauseTiming();
    fs::remove_all("DRUCK");
    machine.printed.clear();
    state.ResumeTiming();
  }
  fs::current_path(before);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Trips) * TripRecord::Size);
}

}  // namespace

// Argument 0: the trips spread over the year (June is a twelfth of them);
// 1: all 100,000 in June, every one printed.
BENCHMARK(BM_CatTripFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthlyReportPrinted)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
