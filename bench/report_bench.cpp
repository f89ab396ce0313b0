// The printed monthly report over a year file of 100,000 trips, timed next
// to reading the same file as cat does. Each run writes the whole job file
// to DRUCK/ in a scratch data folder, as the program does. And the PDF of a
// job of 100 pages: the printer's language, the drawing, and both together
// as the program makes the PDF beside each job.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "lists/trip_list_print.h"
#include "platform/headless.h"
#include "print/job_pdf.h"
#include "print/pdf_render.h"
#include "print/printer_language.h"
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
                  {[](std::string_view record) { return record.substr(3, 2) == "06"; }});
    app.printChannel.close();
    state.PauseTiming();
    fs::remove_all("DRUCK");
    machine.printed.clear();
    state.ResumeTiming();
  }
  fs::current_path(before);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Trips) * TripRecord::Size);
}

// A job of 100 pages of 72 lines in condensed print, filled as the monthly
// report fills its pages: two heading lines, then blocks of trips and costs
// with a blank line between them.
std::string hundredPageJob() {
  const std::string lines[] = {
      cp437("       03.06.91 07.00 48940                         Freiburg - Stuttgart - Freiburg"),
      cp437("       03.06.91 19.30       49262 322 km            Kundenbesuch Fa. Berger"),
      cp437("                                                    Spesen-Pauschale                       DM   42.00  "
            "DM     3.86   DM   38.14"),
      cp437("                                                    Übernachtungs-Pauschale                DM   78.00  "
            "DM     7.18   DM   70.82"),
      cp437("                                                    Parkgebühren                           DM    4.50  "
            "DM     0.00   DM    4.50"),
      "                                                    " + std::string(77, '-'),
      cp437("                                                    Einzel-Reise-Kosten                    DM  124.50  "
            "DM    11.04   DM  113.46"),
      "",
  };
  std::string job = "\x1b@\x1bR\x02\x1b\x0f";
  for (int page = 1; page <= 100; ++page) {
    job += cp437("       REISEKOSTEN - ABRECHNUNG für Monat  6/1991") + std::string(72, ' ') + "Blatt " +
           std::to_string(page) + "\r\n";
    job += "       Karla Stein, 79100 Freiburg, Lindenweg 7 * Steuer-Nummer : 06/141/22804\r\n";
    for (int n = 2; n < 72; ++n) job += lines[n % std::size(lines)] + "\r\n";
  }
  return job;
}

void BM_JobInterpreted(benchmark::State& state) {
  const std::string job = hundredPageJob();
  for (auto _ : state) benchmark::DoNotOptimize(interpretPrintJob(job, paperOfSheetLength(72)));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(job.size()));
}

void BM_JobPagesDrawnAsPdf(benchmark::State& state) {
  const PrintedDocument pages = interpretPrintJob(hundredPageJob(), paperOfSheetLength(72));
  for (auto _ : state) benchmark::DoNotOptimize(renderPdf(pages));
  state.counters["pages"] = static_cast<double>(pages.pages.size());
}

// What the program does for the PDF beside a job of 100 pages.
void BM_JobToPdf(benchmark::State& state) {
  const std::string job = hundredPageJob();
  for (auto _ : state) benchmark::DoNotOptimize(pdfOfJob(job, 72));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(job.size()));
}

}  // namespace

// Argument 0: the trips spread over the year (June is a twelfth of them);
// 1: all 100,000 in June, every one printed.
BENCHMARK(BM_CatTripFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthlyReportPrinted)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JobInterpreted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JobPagesDrawnAsPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JobToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
