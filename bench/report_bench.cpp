// The printed monthly report over a year file of 100,000 trips, timed next
// to reading the same file as cat does. Each run writes the whole job file
// to DRUCK/ in a scratch data folder, as the program does. The PDF of that
// report's job, spread over the year and all in one month, beside deflating
// the same job as gzip -6 does, with the memory the PDF took above the job;
// with ZELVAN_BENCH_JOBS naming a folder, both jobs are left there to time
// zelvan --pdf on them. And the PDF of a job of 100 pages: the printer's
// language, the drawing, and both together as the program makes the PDF
// beside each job.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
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

// The master data and the name the report is printed for.
void asTheUser(App& app) {
  static const char* items[] = {"",   "Lindenweg 7", "79100 Freiburg", "Golf", "FR-XY 12", "40000",
                         "J",  "J",           "06/141/22804",   "14",   "7",        "9.2",
                         "39", "0.52",        "0.36",           "1991"};
  for (int n = 1; n <= 15; ++n) app.master[n] = items[n];
  app.identity.identityLine = "Erika Muster";
}

void BM_MonthlyReportPrinted(benchmark::State& state) {
  Folder folder(state.range(0) == 1);
  const fs::path before = fs::current_path();
  fs::current_path(folder.dir());
  platform::HeadlessMachine machine;
  App app(machine);
  asTheUser(app);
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

// The job file of the monthly report of June, made once for each argument.
const std::string& reportJob(bool allInJune) {
  static std::map<bool, std::string> jobs;
  if (const auto known = jobs.find(allInJune); known != jobs.end()) return known->second;
  Folder folder(allInJune);
  const fs::path before = fs::current_path();
  fs::current_path(folder.dir());
  {
    platform::HeadlessMachine machine;
    App app(machine);
    asTheUser(app);
    PrintTripList(app, monthPeriod("06", "1991"), "REIS1991.DAT",
                  {[](std::string_view record) { return record.substr(3, 2) == "06"; }});
    app.printChannel.close();
  }
  std::string& job = jobs[allInJune];
  for (const auto& entry : fs::directory_iterator("DRUCK")) {
    if (entry.path().extension() != ".PRN") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    job = std::move(bytes).str();
  }
  fs::current_path(before);
  if (const char* keep = std::getenv("ZELVAN_BENCH_JOBS")) {
    std::ofstream out(fs::path(keep) / (allInJune ? "report-june.PRN" : "report-year.PRN"), std::ios::binary);
    out << job;
  }
  return job;
}

// The resident memory, and the most of it since the last reset, in bytes;
// 0 where the system does not tell.
size_t residentMemory(const char* which) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(which, 0) == 0) return std::stoull(line.substr(std::string(which).size())) * 1024;
  return 0;
}
bool resetPeakMemory() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
}

class Pages : public PageSink {
 public:
  bool page(const PrintedPage&) override { return ++count > 0; }
  std::uint64_t count = 0;
};

// The PDF the program writes beside the report's job, as a file.
void BM_ReportJobToPdf(benchmark::State& state) {
  const std::string& job = reportJob(state.range(0) == 1);
  const std::string pdf = (fs::temp_directory_path() / ("zelvan-bench-" + std::to_string(getpid()) + ".pdf")).string();
  // What making the job left free goes back to the system first: the peak
  // is then what the PDF itself took.
  malloc_trim(0);
  const bool peakKnown = resetPeakMemory();
  const size_t before = residentMemory("VmRSS:");
  for (auto _ : state)
    if (writeJobPdf(job, 72, pdf)) state.SkipWithError("the PDF was not written");
  if (peakKnown) state.counters["peak_MiB_above_job"] = double(residentMemory("VmHWM:") - before) / (1 << 20);
  std::error_code ec;
  state.counters["pdf_MiB"] = double(fs::file_size(pdf, ec)) / (1 << 20);
  fs::remove(pdf, ec);
  WholeJob whole(job);
  Pages pages;
  interpretPrintJob(whole, paperOfSheetLength(72), pages);
  state.counters["pages"] = double(pages.count);
  state.counters["job_MiB"] = double(job.size()) / (1 << 20);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(job.size()));
}

// The yardstick: the same job deflated as gzip -6 does, in pieces.
void BM_ReportJobGzip6(benchmark::State& state) {
  const std::string& job = reportJob(state.range(0) == 1);
  std::string out(1 << 17, '\0');
  for (auto _ : state) {
    z_stream z{};
    deflateInit2(&z, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(job.data()));
    z.avail_in = static_cast<uInt>(job.size());
    int status = Z_OK;
    while (status != Z_STREAM_END) {
      z.next_out = reinterpret_cast<Bytef*>(out.data());
      z.avail_out = static_cast<uInt>(out.size());
      status = deflate(&z, Z_FINISH);
      benchmark::DoNotOptimize(out.data());
    }
    deflateEnd(&z);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(job.size()));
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
BENCHMARK(BM_ReportJobToPdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportJobGzip6)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JobInterpreted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JobPagesDrawnAsPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JobToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
