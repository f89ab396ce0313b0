// The PDF of a job: its name beside the job file, the pages of jobs that
// print little or nothing, and jobs made to be too much: the limits that end
// their PDF, the time they take and the memory they stay within.
#include "print/job_pdf.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/pdf_tools.h"

namespace fs = std::filesystem;

namespace {

// Under the sanitizers every step costs many times as much, and the address
// space they reserve leaves no room for a limit on it: there the hostile
// jobs are a tenth as long, against limits a tenth as high.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif
constexpr std::uint64_t Scale = Sanitized ? 10 : 1;

std::string repeated(const std::string& piece, std::uint64_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::uint64_t n = 0; n < times; ++n) out += piece;
  return out;
}

class TempFile {
 public:
  TempFile() {
    std::string pattern = (fs::temp_directory_path() / "zelvan-job-pdf-XXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    if (fd >= 0) ::close(fd);
    path_ = pattern;
  }
  ~TempFile() {
    std::error_code ec;
    fs::remove(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The page count the file's page tree gives, without a PDF tool going
// through a hundred thousand pages.
long pageCount(const std::string& pdf) {
  const std::string bytes = fileBytes(pdf);
  const size_t at = bytes.rfind("/Type /Pages /Count ");
  return at == std::string::npos ? -1 : std::atol(bytes.c_str() + at + 20);
}

class Pieces : public JobReader {
 public:
  explicit Pieces(std::string_view bytes) : bytes_(bytes) {}
  std::string_view next() override { return std::exchange(bytes_, std::string_view()); }

 private:
  std::string_view bytes_;
};

TEST(JobPdf, TheNameBesideTheJobFile) {
  const struct {
    const char *job, *pdf;
  } cases[] = {
      {"DRUCK/1989-06-15_130509.PRN", "DRUCK/1989-06-15_130509.pdf"},
      {"DRUCK/1989-06-15_130509_2.PRN", "DRUCK/1989-06-15_130509_2.pdf"},
      {"juni.prn", "juni.pdf"},
      {"a.b/c.d.PRN", "a.b/c.d.pdf"},
      {"JOB", "JOB.pdf"},
      {"alt.d/JOB", "alt.d/JOB.pdf"},
      {".PRN", ".PRN.pdf"},
      {"DRUCK/.PRN", "DRUCK/.PRN.pdf"},
  };
  for (const auto& c : cases) EXPECT_EQ(pdfNameOf(c.job), c.pdf) << c.job;
}

// A job with nothing on paper still makes a PDF: one empty sheet of the
// sheet length; a sheet length that is no sheet gives the 72 lines.
TEST(JobPdf, AJobThatPrintsNothingIsOneEmptySheet) {
  NEED_PDF_TOOLS();
  const struct {
    std::string job;
    int sheetLines;
    pdf_tools::PageSize page;
    std::vector<std::vector<std::string>> text;
  } cases[] = {
      {"", 72, {612, 864}, {{}}},
      {"", 36, {612, 432}, {{}}},
      {"\x1b@\x1bR\x02\x1b\x0f\r\n\r\n\x12", 72, {612, 864}, {{}}},
      {"\r\n\x0c\x0c", 72, {612, 864}, {{}}},
      {"Zeile\r\n", 36, {612, 432}, {{"Zeile"}}},
      {"Zeile\r\n", 0, {612, 864}, {{"Zeile"}}},
      {"Zeile\r\n", 66, {612, 792}, {{"Zeile"}}},
  };
  for (const auto& c : cases) {
    const pdf_tools::TempPdf pdf(pdfOfJob(c.job, c.sheetLines).value_or(""));
    EXPECT_EQ(pdf_tools::pageSizes(pdf.path()), std::vector<pdf_tools::PageSize>{c.page}) << c.sheetLines;
    EXPECT_EQ(pdf_tools::pageLines(pdf.path()), c.text) << c.sheetLines;
  }
}

// Jobs made to take the PDF's time and memory: each ends within a few
// seconds per megabyte, a limit passed ending the PDF with the pages up to
// it and telling so.
TEST(JobPdf, HostileJobsEndInTimeAndTellTheLimitTheyPassed) {
  const struct {
    const char* what;
    std::string job;
    std::error_code told;
    long pages;
  } cases[] = {
      {"10 M form feeds and one character", std::string(10'000'000 / Scale, '\x0c') + "x", PdfLimit::tooManyPages,
       static_cast<long>(100'000 / Scale)},
      {"10 k ESC J 255 on pages of one line (70,834 blank sheets)", "\x1b" "C\x01" + repeated("\x1bJ\xff", 10'000 / Scale),
       {}, 1},
      {"5 M characters on one place", repeated("x\r", 5'000'000 / Scale), PdfLimit::tooManyGlyphsOnPage, 1},
      {"2 M vertical tabs to three stops", "\x1b" "B\x01\x02\x03" + std::string(1, '\0') +
                                                 std::string(2'000'000 / Scale, '\x0b'),
       {}, 1},
      {"2 M characters at three vertical stops", "\x1b" "B\x01\x02\x03" + std::string(1, '\0') +
                                                        repeated("x\x0b", 2'000'000 / Scale),
       PdfLimit::tooManyPages, static_cast<long>(100'000 / Scale)},
      {"5 M lines of 1/216 inch", "\x1b" "3\x01" + repeated("x\n", 5'000'000 / Scale), {},
       static_cast<long>((5'000'000 / Scale + 2591) / 2592)},
  };
  const JobLimits limits{100'000 / Scale, 200'000 / Scale, 200'000'000 / Scale};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFile pdf;
    Pieces job(c.job);
    const auto start = std::chrono::steady_clock::now();
    const std::error_code told = writeJobPdf(job, 72, pdf.path(), limits);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double megabytes = static_cast<double>(c.job.size()) / 1e6;
    std::printf("  %-58s %6.1f MB %7.2f s  %s\n", c.what, megabytes, seconds,
                told ? told.message().c_str() : "ganz");
    EXPECT_EQ(told, c.told) << told.message();
    EXPECT_EQ(pageCount(pdf.path()), c.pages);
    EXPECT_LT(seconds, 2 + 3 * megabytes * (Sanitized ? 10 : 1));
  }
}

// Graphics made to take the PDF's time and memory: the longest image there
// is, cut off at the job's end; images of 65,535 columns one after the
// other, all but the first wholly beyond the margin; a band of the densest
// graphics printed over and over on one place, and on page after page. Each
// ends in time, the dots on a page or in the job within their limits.
TEST(JobPdf, HostileGraphicsEndInTime) {
  const std::string widest = "\x1bK\xff\xff", band = "\x1bZ\x80\x07" + std::string(1920, '\xff') + "\r";
  const struct {
    const char* what;
    std::string job;
    std::error_code told;
    long pages;
    std::uint64_t undrawn;
  } cases[] = {
      {"ESC K of 65,535 columns, the job ending after ten", widest + std::string(10, '\xff'), {}, 1, 1},
      {"200 ESC K of 65,535 columns on one line", repeated(widest + std::string(65535, '\xff'), 200 / Scale), {}, 1, 0},
      {"ESC ^ of 65,535 columns, 100 times", repeated("\x1b^\x01\xff\xff" + std::string(2 * 65535, '\x55'), 100 / Scale),
       {}, 1, 0},
      {"10 k bands of 1,920 columns on one place", repeated(band, 10'000 / Scale), PdfLimit::tooManyDotsOnPage, 1, 0},
      {"a band on each of 20 k pages", repeated(band + "\x0c", 20'000 / Scale), PdfLimit::tooManyDots,
       static_cast<long>(100'000'000 / Scale / (1920 * 8)), 0},
  };
  JobLimits limits;
  limits.dotsPerPage /= Scale;
  limits.dots = 100'000'000 / Scale;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFile pdf;
    struct Told : Pieces {
      using Pieces::Pieces;
      void ended(const JobEnd& end) override { undrawn = end.undrawnImages; }
      std::uint64_t undrawn = 99;
    } job(c.job);
    const auto start = std::chrono::steady_clock::now();
    const std::error_code told = writeJobPdf(job, 72, pdf.path(), limits);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double megabytes = static_cast<double>(c.job.size()) / 1e6;
    std::printf("  %-58s %6.1f MB %7.2f s  PDF %6.1f MB  %s\n", c.what, megabytes, seconds,
                static_cast<double>(fileBytes(pdf.path()).size()) / 1e6, told ? told.message().c_str() : "ganz");
    EXPECT_EQ(told, c.told) << told.message();
    EXPECT_EQ(pageCount(pdf.path()), c.pages);
    EXPECT_EQ(job.undrawn, c.undrawn);
    EXPECT_LT(seconds, 2 + 3 * megabytes * (Sanitized ? 10 : 1));
  }
}

// Each limit ends the PDF where it is passed: a whole file with the pages
// before (blanks are no characters), the page that passes the limit of its
// own characters with those it could hold; the first page is always there.
TEST(JobPdf, ALimitEndsThePdfWithThePagesBefore) {
  NEED_PDF_TOOLS();
  const std::string fivePages = "Seite 1\x0cSeite 2\x0c\x0cSeite 4\x0cSeite 5";
  const struct {
    const char* what;
    JobLimits limits;
    std::uint64_t largestFile;
    std::error_code told;
    std::vector<std::vector<std::string>> text;
  } cases[] = {
      {"within the limits", {}, LargestJobPdf, {}, {{"Seite 1"}, {"Seite 2"}, {}, {"Seite 4"}, {"Seite 5"}}},
      {"three pages", {3, 200000, 1000}, LargestJobPdf, PdfLimit::tooManyPages, {{"Seite 1"}, {"Seite 2"}, {}}},
      {"a blank page at the limit", {2, 200000, 1000}, LargestJobPdf, PdfLimit::tooManyPages, {{"Seite 1"}, {"Seite 2"}}},
      {"five characters a page", {10, 5, 1000}, LargestJobPdf, PdfLimit::tooManyGlyphsOnPage, {{"Seite"}}},
      {"fifteen characters", {10, 100, 15}, LargestJobPdf, PdfLimit::tooManyGlyphs, {{"Seite 1"}, {"Seite 2"}, {}, {"Sei"}}},
      {"no room beyond the first page", {}, 1, PdfLimit::fileTooLarge, {{"Seite 1"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFile pdf;
    Pieces job(fivePages);
    EXPECT_EQ(writeJobPdf(job, 72, pdf.path(), c.limits, c.largestFile), c.told);
    EXPECT_EQ(pdf_tools::pageLines(pdf.path()), c.text);
  }
}

// However many sheets a job feeds, the PDF is made within a small fixed
// memory: blank pages are counted, not kept, and only the page under the
// head is. A child makes the PDF with its address space limited to what it
// has plus 48 MB; running out of it would abort the child.
TEST(JobPdf, BlankPagesWithoutEndStayWithinAFixedMemory) {
  if (Sanitized) GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
  const struct {
    const char* what;
    std::string job;
  } cases[] = {
      {"10 M form feeds", std::string(10'000'000, '\x0c')},
      {"10 M form feeds and one character", std::string(10'000'000, '\x0c') + "x"},
      {"100 k ESC J 255 on pages of 1/216 inch", "\x1b" "3\x01\x1b" "C\x01" + repeated("\x1bJ\xff", 100'000)},
      {"a line on each of 200 k pages", repeated("Zeile\x0c", 200'000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFile pdf;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      long pages = 0, pageSize = ::sysconf(_SC_PAGESIZE);
      std::ifstream("/proc/self/statm") >> pages;
      const rlim_t room = static_cast<rlim_t>(pages) * static_cast<rlim_t>(pageSize) + (48u << 20);
      const rlimit limit{room, room};
      if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(3);
      Pieces job(c.job);
      const std::error_code told = writeJobPdf(job, 72, pdf.path());
      ::_exit(!told || told == PdfLimit::tooManyPages ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << (WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                : "exit " + std::to_string(WEXITSTATUS(status)));
    EXPECT_GE(pageCount(pdf.path()), 1);
  }
}

}  // namespace
