/*
 * Makes a uniquely named folder and removes it again with its object.
 */
#include "support/temp_folder.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include "support/fixtures.h"

namespace fs = std::filesystem;

TempFolder::TempFolder(const std::string& what) {
  std::string pattern = (fs::temp_directory_path() / (what + "-XXXXXX")).string();
  // mkdtemp writes the unique ending over the Xs in the string itself, so pattern then holds the
  // real path.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp " + pattern);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // The error code keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void TempFolder::write(const std::string& name, const std::string& bytes) const {
  std::ofstream(path_ / name, std::ios::binary) << bytes;
}

std::string TempFolder::read(const std::string& name) const { return fileBytes(path_ / name); }
