#pragma once
// Files the tests compare with: the fixtures of the source tree, read whole,
// and print jobs split into their lines.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// tests/trips/fixtures and tests/lists/fixtures.
std::filesystem::path tripFixtures();
std::filesystem::path listFixtures();

// The bytes of a file; empty when there is none.
std::string fileBytes(const std::filesystem::path& file);
// A file of tests/trips/fixtures.
std::string tripFixture(const char* name);

// DRUCKER.DAT with the default settings but the items given.
std::string printerFileWith(const std::map<int, std::string>& items);

// A print job split at its CR LF. jobLines leaves out an empty piece after
// the last CR LF; jobPieces keeps it, so that a job ending in control bytes
// and one ending in CR LF tell apart.
std::vector<std::string> jobLines(const std::string& job);
std::vector<std::string> jobPieces(const std::string& job);

// "" when the two jobs are the same bytes, otherwise the first line that
// differs, both ways, as UTF-8 for the failure message.
std::string firstDifference(const std::string& got, const std::string& want);
