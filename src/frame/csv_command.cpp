#include "frame/csv_command.h"

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/settings.h"
#include "lists/trip_csv.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "trips/trip_file.h"

namespace {

int failed(const std::string& what, std::error_code reason) {
  std::fprintf(stderr, "zelvan: %s: %s\n", what.c_str(), platform::germanReason(reason).c_str());
  return 1;
}

// A record of nothing but blanks is a gap left in the file, not a trip.
bool isBlankRecord(std::string_view record) { return record.find_first_not_of(' ') == std::string_view::npos; }

std::vector<TripRecord> tripsOf(const TripFile& file) {
  std::vector<TripRecord> trips;
  for (int n = 1; n <= file.recordCount(); ++n) {
    TripRecord trip = readTripRecord(file, n);
    if (!isBlankRecord(tripRecordBytes(trip))) trips.push_back(std::move(trip));
  }
  return trips;
}

// The CSV file must never take the place of the trips it is made of; a name
// without a folder is found in the data folder without regard to case, as
// the save finds it.
bool wouldReplace(const std::string& target, const std::string& tripFile) {
  if (platform::sameFile(target, tripFile)) return true;
  const std::optional<std::string> found = platform::findFile(target);
  return found && platform::sameFile(*found, tripFile);
}

}  // namespace

int CsvCommand(const std::string& year, const std::optional<std::string>& csvFile) {
  // The column names carry the currency of the settings, and the program
  // does not start on a settings file with a fault.
  const SettingsRead settings = loadSettings();
  if (settings.refused()) {
    std::fprintf(stderr, "zelvan: %s\n", settings.refusal.c_str());
    return 1;
  }
  const std::optional<std::string> name = tripFileName(year);
  if (!name) {
    std::fprintf(stderr, "zelvan: \"%s\" ist kein Jahr mit vier Ziffern (etwa 1991).\n", year.c_str());
    return 1;
  }
  const platform::FileRead read = platform::readDataFile(*name);
  const std::string readFailure = "Die Reisedatei \"" + *name + "\" kann nicht gelesen werden";
  if (read.missing()) return failed(readFailure, std::make_error_code(std::errc::no_such_file_or_directory));
  if (read.error) return failed(readFailure, read.error);
  const std::string tripFile = platform::findFile(*name).value_or(*name);
  const std::string target = csvFile.value_or("REIS" + year + ".csv");
  if (wouldReplace(target, tripFile)) {
    std::fprintf(stderr, "zelvan: Die CSV-Datei wäre die Reisedatei \"%s\" selbst.\n", tripFile.c_str());
    return 1;
  }
  const std::vector<TripRecord> trips = tripsOf(TripFile{*name, *read.bytes, {}});
  if (const std::error_code ec =
          platform::writeFileAtomic(target, tripsCsv(trips, std::stoi(year), settings.settings.currency)))
    return failed("Die CSV-Datei \"" + target + "\" kann nicht geschrieben werden", ec);
  std::printf("%zu %s in \"%s\" geschrieben.\n", trips.size(), trips.size() == 1 ? "Reise" : "Reisen", target.c_str());
  if (std::fflush(stdout) != 0) {
    const std::error_code reason(errno, std::generic_category());
    std::fprintf(stderr, "zelvan: Ausgabe fehlgeschlagen: %s\n", platform::germanReason(reason).c_str());
    return 2;
  }
  return 0;
}
