// The print jobs: what the printer got and what DRUCK keeps, held to
// the shape of a whole job of each list.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "monkey/run.h"
#include "platform/printer_device.h"
#include "util/cp437.h"
#include "util/textnum.h"

namespace monkey {

namespace {

size_t countOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++n;
  return n;
}

std::string hexOf(const std::string& bytes) {
  std::string out;
  char byte[4];
  for (unsigned char c : bytes) {
    std::snprintf(byte, sizeof byte, "%02X ", c);
    out += byte;
  }
  return out.empty() ? "(nothing)" : out.substr(0, out.size() - 1);
}

// The codes a print start sends: reset and condensed, and with margin flag 0
// the margin's codes and the margin as one byte.
std::string startCodes(const PrinterSettings& p, bool margin) {
  auto blank = [](const std::string& t) { return t.find_first_not_of(' ') == std::string::npos; };
  std::string codes;
  if (!blank(p[1])) codes += ConvertControlCodes(p[1]);
  if (!blank(p[2])) codes += ConvertControlCodes(p[2]);
  if (!margin) return codes;
  if (!blank(p[4])) codes += ConvertControlCodes(p[4]);
  const long m = static_cast<long>(std::nearbyint(static_cast<float>(textToNumber(p[12]))));
  if (!blank(p[12]) && m >= 0 && m <= 255) codes += static_cast<char>(m);
  return codes;
}

std::vector<std::string> linesOfJob(const std::string& bytes) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < bytes.size();) {
    const size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) break;
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

}  // namespace

// What the printer has had since the program started: the machine's port
// keeps it, an LPT1 file holds it; a failing LPT1 takes nothing.
std::string Run::printerBytes() const {
  if (printer_ == Printer::port) return machine_ ? machine_->printed : std::string();
  if (printer_ == Printer::file || printer_ == Printer::stalling) return pipe_ ? pipe_->taken() : std::string();
  return {};
}

// Where the jobs kept so far are: DRUCK, or aside while a file blocks the name.
fs::path Run::jobFolder() const {
  return folder_.dir() / (printFolderBlocked_ ? std::string(platform::PrintFolderName) + ".weg"
                                              : std::string(platform::PrintFolderName));
}

// Empty when the bytes are a whole job of the monthly report as printed
// with the settings in force when it was chosen: the reset and condensed
// codes first (with the default settings ESC @ ESC R 2 ESC SI), a title
// line for the month on every sheet, one sheet for each new sheet put in,
// the totals and the cost summary unless stopped at a sheet, lines of at
// most 156 characters, CR LF at the end, every sheet filled to the sheet
// length and so, on continuous paper, a whole number of sheets of it. A
// sheet is longer only when its heading, a trip's block at its end or the
// totals and the summary leave no room to fill it (a short sheet length,
// many top lines, a long trip, many kinds of cost): then nothing fills it.
std::string Run::tripJobProblem(const std::string& bytes) {
  const MonthVisit& v = month_;
  const PrinterSettings& p = v.printer;
  const std::string start = ConvertControlCodes(p[1]) + ConvertControlCodes(p[2]), off = ConvertControlCodes(p[7]);
  if (bytes.compare(0, start.size(), start) != 0)
    return "it does not begin with the reset and condensed codes " + hexOf(start) + " but with " +
           hexOf(bytes.substr(0, 12));
  const auto defaults = PrinterSettings::defaults();
  if (p[1] == defaults[1] && p[2] == defaults[2] && bytes.compare(0, 7, "\x1b@\x1bR\x02\x1b\x0f") != 0)
    return "with the default codes it does not begin with 1B 40 1B 52 02 1B 0F but with " + hexOf(bytes.substr(0, 7));
  if (bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0) return "it does not end with CR LF";
  char period[16];
  std::snprintf(period, sizeof period, "%2d/%4d", v.month, static_cast<int>(textToNumber(v.year)));
  const std::string title =
      v.list == ListKind::dateRange
          ? "       REISEKOSTEN - ABRECHNUNG vom " + padded(v.fromDate, 8) + " bis zum " + padded(v.toDate, 8)
          : cp437("       REISEKOSTEN - ABRECHNUNG für Monat ") + period;
  const long sheets = static_cast<long>(countOf(bytes, title));
  const bool single = p[11] == "E" || p[11] == "e";
  const bool whole = !v.stoppedAtSheet && v.sheetsRefused == 0;
  const long expectedSheets = single ? 1 + v.sheetsContinued - v.sheetsRefused : sheets;
  if (sheets < 1 || sheets != expectedSheets)
    return std::to_string(sheets) + " title lines '" + utf8FromCp437(title) + "' instead of " +
           std::to_string(expectedSheets) + " (" + std::to_string(v.sheetsContinued) + " new sheets put in, " +
           std::to_string(v.sheetsRefused) + " printer waits given up)";
  const bool summary = bytes.find("Zusammenstellung Reisekosten:") != std::string::npos;
  if (whole && (!summary || bytes.find("Gesamt-Reise-Kosten") == std::string::npos))
    return "it was not stopped, but lacks the totals or the cost summary";
  if (!whole && summary) return "it was stopped at a sheet, but holds the cost summary";
  stats_.jobPages += sheets;
  if (!single) ++stats_.continuousJobs;
  // Codes that hold a line end of their own would count as lines.
  const std::string codes = start + off;
  if (codes.find_first_of("\r\n") != std::string::npos) {
    ++stats_.jobsWithLineEndCodes;
    return "";
  }
  std::vector<std::string> lines = linesOfJob(bytes);
  const std::string foot = std::string(114, ' ') + "       Blatt", rule = "       " + std::string(122, '-');
  auto isFoot = [&](const std::string& line) { return line.rfind(foot, 0) == 0; };
  // The codes are no characters of a line: the reset and condensed codes
  // begin the job and, on single sheets, every sheet put in (after a foot
  // and its empty line, or before the cost summary's short heading);
  // condensed print off begins the first of the three empty lines before
  // the cost summary.
  lines.front().erase(0, start.size());
  for (size_t i = 1; single && !start.empty() && i < lines.size(); ++i) {
    const bool afterFoot = i >= 2 && isFoot(lines[i - 2]) && lines[i - 1].empty();
    const bool summaryHeading = lines[i].rfind(start + title, 0) == 0;
    if (!afterFoot && !summaryHeading) continue;
    if (lines[i].rfind(start, 0) != 0)
      return "its sheet after line " + std::to_string(i) + " does not begin with the codes " + hexOf(start);
    lines[i].erase(0, start.size());
  }
  if (const size_t at = bytes.find("\r\n\r\n\r\n    Zusammenstellung Reisekosten:"); at != std::string::npos) {
    const size_t line = static_cast<size_t>(std::count(bytes.begin(), bytes.begin() + static_cast<long>(at), '\n'));
    if (lines[line] != off)
      return "the line before the cost summary's three empty lines is not condensed print off " + hexOf(off) + " but " +
             hexOf(lines[line]);
    lines[line].clear();
  } else if (summary) {
    return "its cost summary does not follow three empty lines";
  }
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].size() > 156)
      return "its line " + std::to_string(i + 1) + " has " + std::to_string(lines[i].size()) +
             " characters: " + printable(lines[i]);
  // The sheets: each ends with its foot (the next sheet's number from
  // column 115) and an empty line, or, before the cost summary's own sheet,
  // where the summary's short heading begins (a title line with no rule
  // under the name line); the last one ends the job.
  std::vector<std::pair<size_t, size_t>> found;  // lines [first, end)
  size_t first = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (isFoot(lines[i])) {
      found.emplace_back(first, std::min(i + 2, lines.size()));
      first = ++i + 1;
    } else if (i > first && lines[i].rfind(title, 0) == 0 && (i + 2 >= lines.size() || lines[i + 2] != rule)) {
      found.emplace_back(first, i);
      first = i;
    }
  }
  if (first < lines.size()) found.emplace_back(first, lines.size());
  if (static_cast<long>(found.size()) != sheets)
    return std::to_string(found.size()) + " sheets by their feet and headings, but " + std::to_string(sheets) +
           " title lines";
  // Every sheet is filled with empty lines to the sheet length (before its
  // foot, or at its end); only one whose lines leave no room for them is
  // longer, never one shorter.
  const long length = static_cast<long>(std::nearbyint(textToNumber(p[13])));
  // With a sheet of 30 lines or more and at most 10 top lines every trip
  // block, the totals and the summary fit: every sheet is the sheet length.
  const bool exact = length >= 30 && std::nearbyint(textToNumber(p[14])) <= 10;
  long overrun = 0;
  for (size_t k = 0; k < found.size(); ++k) {
    const auto [from, to] = found[k];
    const long n = static_cast<long>(to - from);
    size_t end = to >= from + 2 && isFoot(lines[to - 2]) ? to - 2 : to;
    long fill = 0;
    for (; end > from && lines[end - 1].empty(); --end) ++fill;
    if (exact && n != length)
      return "its sheet " + std::to_string(k + 1) + " of " + std::to_string(found.size()) + " has " +
             std::to_string(n) + " lines for a sheet length of " + std::to_string(length) + " and " + p[14] +
             " top lines, which leave room for everything";
    if (exact) ++stats_.sheetsExact;
    if (fill > 0 ? n != length : n < length)
      return "its sheet " + std::to_string(k + 1) + " of " + std::to_string(found.size()) + " has " +
             std::to_string(n) + " lines, " + std::to_string(fill) + " of them filling it, for a sheet length of " +
             std::to_string(length);
    if (n > length) {
      ++overrun;
      if (trace_)
        std::fprintf(stderr, "  sheet %zu of %zu: %ld lines for a sheet length of %ld, none filling it\n", k + 1,
                     found.size(), n, length);
    }
  }
  stats_.sheetsOverrun += overrun;
  if (!single && length > 0 && overrun == 0) {
    ++stats_.continuousJobsCounted;
    if (lines.size() % static_cast<size_t>(length) != 0)
      return std::to_string(lines.size()) + " lines on continuous paper, which are no whole number of sheets of " +
             std::to_string(length) + " lines";
  }
  return "";
}

std::string Run::jobProblem(const std::string& bytes) {
  const MonthVisit& v = month_;
  if (isTripList(v.list)) return tripJobProblem(bytes);
  const PrinterSettings& p = v.printer;
  const std::string start = startCodes(p, true), off = ConvertControlCodes(p[7]);
  if (bytes.compare(0, start.size(), start) != 0)
    return "it does not begin with the reset, condensed and margin codes " + hexOf(start) + " but with " +
           hexOf(bytes.substr(0, 14));
  const auto defaults = PrinterSettings::defaults();
  if (p[1] == defaults[1] && p[2] == defaults[2] && p[4] == defaults[4] &&
      bytes.compare(0, 9, "\x1b@\x1bR\x02\x1b\x0f\x1bl") != 0)
    return "with the default codes it does not begin with 1B 40 1B 52 02 1B 0F 1B 6C but with " +
           hexOf(bytes.substr(0, 9));
  const std::string marker = v.list == ListKind::masterList   ? "S T A M M D A T E N - Liste"
                             : v.list == ListKind::suggestion ? "VERBESSERUNGS-VORSCHLAG"
                             : v.list == ListKind::complaint  ? "REKLAMATION '"
                                                              : cp437("Kilometer-Aufstellung für das Jahr ");
  if (bytes.find(marker) == std::string::npos) return "it lacks '" + utf8FromCp437(marker) + "'";
  // The print start is taken out whole below, a margin byte that is a line
  // end with it; condensed print off must hold none.
  if (off.find_first_of("\r\n") != std::string::npos || start.empty() || start[0] != '\x1b') {
    ++stats_.jobsWithLineEndCodes;
    return "";
  }
  // The lines without the codes: the print starts (the km list sends them
  // again on each new sheet and for each list printed), and condensed
  // print off, on a line of its own in the forms and after the last line.
  std::string text;
  for (size_t at = 0; at < bytes.size();) {
    const size_t next = bytes.find(start, at);
    text += bytes.substr(at, next - at);
    if (next == std::string::npos) break;
    at = next + start.size();
  }
  const bool form = v.list == ListKind::suggestion || v.list == ListKind::complaint;
  if (form && !off.empty()) {
    if (text.compare(0, off.size() + 2, off + "\r\n") != 0) return "its first line is not condensed print off";
    text.erase(0, off.size());
  }
  const bool endsOff =
      !off.empty() && text.size() >= off.size() && text.compare(text.size() - off.size(), off.size(), off) == 0;
  if (v.list == ListKind::masterList && !off.empty() && !endsOff) return "it does not end with condensed print off";
  if (endsOff && !form) text.erase(text.size() - off.size());
  if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) return "its last line has no CR LF";
  const std::vector<std::string> lines = linesOfJob(text);
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].size() > 156)
      return "its line " + std::to_string(i + 1) + " has " + std::to_string(lines[i].size()) +
             " characters: " + printable(lines[i]);
  if (v.list != ListKind::kmList) return "";
  // The km list fills every sheet to its length and begins each with its
  // heading, when a sheet holds the heading, a car and the foot.
  const long length = static_cast<long>(std::nearbyint(textToNumber(p[13])));
  const long top = static_cast<long>(std::nearbyint(textToNumber(p[14])));
  if (top < 0 || length < top + 16) return "";
  if (lines.size() % static_cast<size_t>(length) != 0)
    return std::to_string(lines.size()) + " lines, which are no whole number of sheets of " + std::to_string(length);
  for (size_t at = 0; at < lines.size(); at += static_cast<size_t>(length)) {
    ++stats_.jobPages;
    if (lines[at + static_cast<size_t>(top) + 3].rfind(marker, 0) != 0)
      return "its sheet from line " + std::to_string(at + 1) + " does not have its heading's title in line " +
             std::to_string(top + 4) + ": " + printable(lines[at + static_cast<size_t>(top) + 3]);
  }
  return "";
}

// At rest: DRUCK holds the jobs kept before, unchanged, whole jobs only
// and nothing left by a save; a new one only when the printer was chosen,
// named after the time of its first print start with the first suffix free,
// holding what the printer was sent and what the job held at every key.
// When the program came back to the menu by itself, a job that began was
// kept unless its save was given up, and the printer got it either way.
void Run::checkPrintJobs(bool cameBack) {
  const MonthVisit& v = month_;
  const std::string printed = printerBytes();
  const std::string sent = printed.size() >= printedAtRest_ ? printed.substr(printedAtRest_) : printed;
  printedAtRest_ = printed.size();
  std::map<std::string, std::string> now, pdfsNow;
  std::error_code ec;
  const fs::path folder = jobFolder();
  if (fs::is_directory(folder, ec)) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (isSaveLeftover(name))
        return fail(std::string(platform::PrintFolderName) + "/" + name + " was left by a save");
      if (name.size() > 4 && name.substr(name.size() - 4) == ".pdf") {
        pdfsNow[name] = bytesOf(entry.path()).value_or("");
        continue;
      }
      if (!isJobName(name)) return fail(std::string(platform::PrintFolderName) + " holds " + name + ", no job's name");
      now[name] = bytesOf(entry.path()).value_or("");
    }
  }
  // The pages of a job beside it: only beside a kept job, whole (written at
  // once, never half) and never changed once there.
  for (const auto& [name, bytes] : pdfsNow) {
    const std::string job = name.substr(0, name.size() - 4) + ".PRN";
    if (!now.count(job)) return fail(std::string(platform::PrintFolderName) + "/" + name + " stands beside no job");
    if (bytes.rfind("%PDF-", 0) != 0 || bytes.find("%%EOF") == std::string::npos)
      return fail(std::string(platform::PrintFolderName) + "/" + name + " is not a whole PDF");
    const auto seen = pdfs_.find(name);
    if (seen != pdfs_.end() && seen->second != bytes) return fail(name + " changed after it was written");
  }
  for (const auto& [name, bytes] : pdfs_)
    if (!pdfsNow.count(name)) return fail("the pages " + name + " have gone");
  stats_.jobPdfs += static_cast<long>(pdfsNow.size() - pdfs_.size());
  pdfs_ = pdfsNow;
  for (const auto& [name, bytes] : jobs_) {
    const auto it = now.find(name);
    if (it == now.end()) return fail("the print job " + name + " has gone");
    if (it->second != bytes)
      return fail("the print job " + name + " changed after it was kept:\nbefore: " + printable(bytes) +
                  "\nnow:    " + printable(it->second));
  }
  std::vector<std::string> added;
  for (const auto& [name, bytes] : now)
    if (!jobs_.count(name)) added.push_back(name);
  // In the order they were kept: by time, then by suffix (_9 before _15).
  const auto suffix = [](const std::string& name) {
    return name.size() > 21 ? std::atoi(name.c_str() + 18) : 1;  // "yyyy-mm-dd_hhmmss_N.PRN"
  };
  std::sort(added.begin(), added.end(), [&](const std::string& a, const std::string& b) {
    return a.substr(0, 17) != b.substr(0, 17) ? a < b : suffix(a) < suffix(b);
  });
  const bool printing = v.chosen && v.output == 'd';
  if (!printing && !sent.empty())
    return fail("the printer was sent " + std::to_string(sent.size()) +
                " bytes, but was not chosen: " + printable(sent));
  if (added.empty()) {
    // A job that began was either kept or its save given up; a failing
    // printer is told only for a job that closed.
    const bool began = v.jobSeen || !sent.empty() || v.saveFailed || v.printerFailedTold;
    if (cameBack && began && !v.saveGivenUp)
      return fail("a print job began (" + std::to_string(sent.size()) + " bytes sent), but is not in " +
                  std::string(platform::PrintFolderName));
    if (cameBack && v.saveGivenUp && printer_ != Printer::failing && printer_ != Printer::stalling && sent.empty())
      return fail("a print job whose save was given up never reached the printer");
    if (cameBack && printer_ == Printer::failing && v.saveGivenUp && !v.printerFailedTold)
      return fail("the failing printer was not told after the job's save was given up");
    if (v.printerFailedText.find("Der Ausdruck steht in") != std::string::npos)
      return fail("the failing printer is told with a job file that was not kept: " + v.printerFailedText);
    // The km list may print (its save given up, the printer fed all the
    // same), then be refused at its next print start.
    if (v.refusedAtStart && !sent.empty() && v.list != ListKind::kmList)
      return fail("the printer wait was given up, but the printer was sent " + std::to_string(sent.size()) + " bytes");
    if (v.saveGivenUp) ++stats_.jobsGivenUp;
    return;
  }
  // Each printout is a job of its own, kept when its last page is done: only
  // the km list, whose prompt prints again, leaves several in one visit.
  if (added.size() > 1 && v.list != ListKind::kmList)
    return fail(added[0] + " and " + added[1] + " both appeared in " + platform::PrintFolderName);
  if (!printing) return fail("the print job " + added.front() + " appeared, but the printer was not chosen");
  // The km list may print, then be refused at its next print start.
  if (v.refusedAtStart && v.list != ListKind::kmList)
    return fail("the print job " + added.front() + " appeared, but the printer wait was given up");
  std::string allJobs;
  for (const std::string& name : added) allJobs += now.at(name);
  if (added.size() == 1) {
    const std::string& name = added.front();
    const std::string& bytes = now.at(name);
    // The time of its print start: not before the job was first seen open
    // at a key (or, never seen open, begun and kept within one key, not
    // before the last check at rest), and not after now. A visit may hold a
    // job given up before the one kept, and a printer that stalls lets the
    // clock run while it is waited for.
    const std::string nowText = stampOf(machine_->clock);
    const std::string stem = name.substr(0, 17);
    const std::string earliest = v.jobSeen ? v.stamp : stampAtRest_;
    if (stem < earliest || stem > nowText)
      return fail("the print job is kept as " + name + ", not at the time of its print start (" + earliest + ".." +
                  nowText + ")");
    std::string expected = stem + ".PRN";
    for (int n = 2; jobs_.count(expected); ++n) expected = stem + "_" + std::to_string(n) + ".PRN";
    if (name != expected) return fail("the print job is kept as " + name + " instead of " + expected);
    if (v.jobSeen && stem == v.stamp && bytes.compare(0, v.jobBytesSeen.size(), v.jobBytesSeen) != 0)
      return fail("the print job " + name + " does not begin with what the job held at the last key:\nfile: " +
                  printable(bytes) + "\nheld: " + printable(v.jobBytesSeen));
  }
  // A printout whose save was given up went to the printer all the same.
  bool sentRight = v.saveGivenUp ? sent.find(now.at(added.front())) != std::string::npos : sent == allJobs;
  // A printer given up while it stalled took the beginning of the job.
  // A job given up before it took part of its bytes too.
  if (printer_ == Printer::stalling)
    sentRight = sentRight || added.size() > 1 || v.saveGivenUp ||
                (sent.size() <= allJobs.size() && allJobs.compare(0, sent.size(), sent) == 0);
  if (printer_ != Printer::failing && !sentRight)
    return fail("the printer was sent other bytes (" + std::to_string(sent.size()) + ") than the jobs " +
                added.front() + ".. hold (" + std::to_string(allJobs.size()) + ")");
  const std::string& last = added.back();
  if (cameBack && printer_ == Printer::failing &&
      (!v.printerFailedTold ||
       v.printerFailedText.find(std::string(platform::PrintFolderName) + "/" + last) == std::string::npos))
    return fail("the failing printer was not told with the job's file " + last + ": row 23 '" +
                utf8FromCp437(v.printerFailedText) + "'");
  for (const std::string& name : added) {
    const std::string& bytes = now.at(name);
    if (std::string problem = jobProblem(bytes); !problem.empty())
      return fail(
          "the print job " + name + " of " + ListKindNames[static_cast<int>(v.list)] + " " +
          (v.list == ListKind::dateRange ? v.fromDate + "-" + v.toDate : std::to_string(v.month) + "/" + v.year) +
          " (paper '" + v.printer[11] + "', sheet length '" + v.printer[13] + "', top lines '" + v.printer[14] +
          "') is not whole: " + problem);
    ++stats_.jobsKept;
    ++stats_.jobsByList[static_cast<size_t>(v.list)];
    stats_.jobBytes += static_cast<long>(bytes.size());
    jobs_[name] = bytes;
  }
}

}  // namespace monkey
