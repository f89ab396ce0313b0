#include "monkey/data_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "master/master_data.h"
#include "master/master_file.h"
#include "master/master_test_support.h"
#include "master/text_tables.h"
#include "master/vehicle_history.h"
#include "print/printer_settings.h"
#include "ui/colours.h"
#include "util/cp437.h"
#include "util/textnum.h"

namespace monkey {

std::optional<std::string> bytesOf(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool isVehicleHistory(const std::string& name) {
  return name.size() == 12 && name.rfind("KFZ_", 0) == 0 && name.substr(8) == ".DAT";
}

// REIS<year>.DAT, the year four digits.
bool isTripFile(const std::string& name) {
  if (name.size() != 12 || name.rfind("REIS", 0) != 0 || name.substr(8) != ".DAT") return false;
  for (size_t i = 4; i < 8; ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

// The data files, vehicle histories and trip files of the folder, read past
// the program's file functions so that no planned fault is used up here.
FileSet filesIn(const fs::path& dir) {
  FileSet files;
  for (const std::string& name : DataFiles) files[name] = bytesOf(dir / name);
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (isVehicleHistory(name) || isTripFile(name)) files[name] = bytesOf(entry.path());
  }
  return files;
}

// The running state of the master data: the items, the counters and the last return.
bool sameMasterData(const MasterData& a, const MasterData& b) {
  return a.item == b.item && a.km.businessKmEarlier == b.km.businessKmEarlier &&
         a.km.privateKmEarlier == b.km.privateKmEarlier && a.km.businessKmCurrent == b.km.businessKmCurrent &&
         a.km.privateKmCurrent == b.km.privateKmCurrent && a.lastReturnDate == b.lastReturnDate &&
         a.lastReturnTime == b.lastReturnTime;
}

std::string padded(const std::string& text, size_t width) {
  std::string out = text.substr(0, std::min(width, text.size()));
  out.resize(width, ' ');
  return out;
}

// A km text of the master data or a trip as the program reads it.
float kmOf(const std::string& text) { return static_cast<float>(textToNumber(text)); }

std::string trim(const std::string& text) {
  const size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// A field's value as the program takes it: without the blanks at its end.
std::string valueOf(const std::string& shown) { return shown.substr(0, shown.find_last_not_of(' ') + 1); }

// A trip's return, and the last return the master data name, alike.
std::string returnOf(const TripRecord& r) { return r.returnDate + " " + r.returnTime; }
std::string namedReturn(const MasterData& m) { return padded(m.lastReturnDate, 8) + " " + padded(m.lastReturnTime, 5); }

// takeoverKm + businessKmCurrent + privateKmCurrent: where the odometer stood
// at the last stored trip.
float odometerOf(const MasterData& m) {
  return kmOf(m[item::takeoverKm]) + m.km.businessKmCurrent + m.km.privateKmCurrent;
}

std::string masterText(const MasterData& master) {
  MasterData copy = master;
  return masterDataFileText(copy);
}

// The file's text for what the program holds.
std::string textFor(const std::string& file, const App& app) {
  if (file == "FARBE.DAT") return colourFileText(app.colours);
  if (file == "TEXT.DAT") return textFileContent(app.texts, TextTable::Purpose);
  if (file == "TEXT1.DAT") return textFileContent(app.texts, TextTable::Cost);
  if (file == "DRUCKER.DAT") return printerFileText(app.printer);
  return masterText(app.master);
}

// What the program takes when the file is missing, as the file's text.
std::string missingFileText(const std::string& file) {
  if (file == "FARBE.DAT") return colourFileText(ColourScheme{});
  if (file == "TEXT.DAT") return textFileContent(TextTables{}, TextTable::Purpose);
  if (file == "TEXT1.DAT") return textFileContent(TextTables{}, TextTable::Cost);
  if (file == "DRUCKER.DAT") return printerFileText(PrinterSettings{});
  return masterText(MasterData{});
}

// The program shows middle field colour 0 as 10 and keeps 10 from then on,
// leaving FARBE.DAT as it is; everything else must match byte for byte.
bool holdsWhatTheProgramHolds(const std::string& file, const std::string& bytes, const App& app) {
  if (file != "FARBE.DAT") return bytes == textFor(file, app);
  ColourScheme stored = coloursFromText(bytes);
  if (stored.middleField == 0) stored.middleField = 10;
  return colourFileText(stored) == textFor(file, app);
}

namespace {

bool allQuoted(const std::vector<std::string>& lines) {
  for (const std::string& l : lines)
    if (l.size() < 2 || l.front() != '"' || l.back() != '"') return false;
  return true;
}

}  // namespace

// Empty when the file has the whole shape the program writes it in: the
// number of lines, CR LF at the end, and read back and written again it
// gives the very same bytes.
std::string shapeProblem(const std::string& file, const std::string& bytes) {
  if (isVehicleHistory(file))
    return bytes.size() % VehicleRecord::Size == 0 ? "" : "length is no whole number of 72-byte records";
  if (isTripFile(file))
    return bytes.size() % TripRecord::Size == 0 ? "" : "length is no whole number of 570-byte records";
  const std::vector<std::string> lines = linesOf(bytes);
  const size_t crlf = [&] {
    size_t n = 0;
    for (size_t p = 0; (p = bytes.find("\r\n", p)) != std::string::npos; p += 2) ++n;
    return n;
  }();
  size_t expected = 0;
  std::string again;
  bool quoted = true;
  if (file == "FARBE.DAT") {
    expected = 1;
    again = colourFileText(coloursFromText(bytes));
    quoted = false;
  } else if (file == "TEXT.DAT") {
    expected = 28;
    again = textFileContent(textTablesFromFiles(bytes, std::nullopt), TextTable::Purpose);
  } else if (file == "TEXT1.DAT") {
    expected = 14;
    again = textFileContent(textTablesFromFiles(std::nullopt, bytes), TextTable::Cost);
  } else if (file == "DRUCKER.DAT") {
    expected = 20;
    again = printerFileText(printerSettingsFromText(bytes));
  } else {
    expected = 44;
    again = masterFileText(masterDataFromFile(bytes, "STAMM4.DAT"), MasterData::ItemCount);
    quoted = false;
  }
  if (lines.size() != expected || crlf != expected || bytes.size() < 2 || bytes.substr(bytes.size() - 2) != "\r\n")
    return std::to_string(lines.size()) + " lines and " + std::to_string(crlf) + " line ends instead of " +
           std::to_string(expected) + " lines each ended by CR LF";
  if (quoted && !allQuoted(lines)) return "a line is not quoted";
  if (again != bytes) return "read back and written again it differs";
  return "";
}

// What a save leaves only while it runs: the file being written, the whole
// one not yet under its name, the drive test.
bool isSaveLeftover(const std::string& name) {
  return name.ends_with(".neu~") || name.ends_with(".ganz~") || name == "LIKE-WOW.MAN";
}

// Leftovers of a save: none may be there while the program waits for a key.
std::vector<std::string> leftovers(const fs::path& dir) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (isSaveLeftover(name)) found.push_back(name);
  }
  return found;
}

std::string printable(const std::optional<std::string>& bytes) {
  if (!bytes) return "(no file)";
  std::string out = utf8FromCp437(*bytes);
  if (out.size() > 400) out = out.substr(0, 400) + "...";
  return out;
}

// dd.mm.yy as yymmdd, so that two dates of a year compare as text.
std::string sortableDate(const std::string& date) {
  if (date.size() != 8) return date;
  return date.substr(6, 2) + date.substr(3, 2) + date.substr(0, 2);
}

// A time as a job's name has it: yyyy-mm-dd_hhmmss.
std::string stampOf(const platform::DateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

// yyyy-mm-dd_hhmmss.PRN, or with _2, _3 ... before the ending.
bool isJobName(const std::string& name) {
  static const std::string shape = "dddd-dd-dd_dddddd";
  if (name.size() < shape.size() + 4 || name.substr(name.size() - 4) != ".PRN") return false;
  for (size_t i = 0; i < shape.size(); ++i)
    if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(name[i])) : name[i] != shape[i]) return false;
  const std::string suffix = name.substr(shape.size(), name.size() - 4 - shape.size());
  if (suffix.empty()) return true;
  if (suffix.size() < 2 || suffix[0] != '_' || suffix[1] == '0' || suffix == "_1") return false;
  for (size_t i = 1; i < suffix.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(suffix[i]))) return false;
  return true;
}

}  // namespace monkey
