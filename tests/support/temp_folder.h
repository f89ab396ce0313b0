#pragma once
// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes.
#include <filesystem>
#include <string>

class TempFolder {
 public:
  // The folder's name is `what` and a unique ending.
  explicit TempFolder(const std::string& what);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // A file in the folder (raw bytes), written whole or read whole; reading
  // a file that is not there gives nothing.
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;

 private:
  std::filesystem::path path_;
};
