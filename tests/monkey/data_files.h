#pragma once
// The data folder as the monkey reads it behind the program's back: the data
// files and their whole shape, what the program holds as file text, the
// print jobs' names, and the few text helpers the checks share.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/machine.h"
#include "trips/trip_record.h"

namespace monkey {

namespace fs = std::filesystem;

inline const std::vector<std::string> DataFiles = {"FARBE.DAT", "TEXT.DAT", "TEXT1.DAT", "DRUCKER.DAT", "STAMM4.DAT"};

using FileSet = std::map<std::string, std::optional<std::string>>;

std::optional<std::string> bytesOf(const fs::path& path);
bool isVehicleHistory(const std::string& name);
bool isTripFile(const std::string& name);
FileSet filesIn(const fs::path& dir);
bool isSaveLeftover(const std::string& name);
std::vector<std::string> leftovers(const fs::path& dir);

std::string masterText(const MasterData& master);
std::string textFor(const std::string& file, const App& app);
std::string missingFileText(const std::string& file);
bool holdsWhatTheProgramHolds(const std::string& file, const std::string& bytes, const App& app);
std::string shapeProblem(const std::string& file, const std::string& bytes);

bool sameMasterData(const MasterData& a, const MasterData& b);
float kmOf(const std::string& text);
std::string returnOf(const TripRecord& r);
std::string namedReturn(const MasterData& m);
float odometerOf(const MasterData& m);

std::string padded(const std::string& text, size_t width);
std::string trim(const std::string& text);
std::string valueOf(const std::string& shown);
std::string sortableDate(const std::string& date);
std::string printable(const std::optional<std::string>& bytes);

std::string stampOf(const platform::DateTime& t);
bool isJobName(const std::string& name);

}  // namespace monkey
