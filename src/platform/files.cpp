#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/fatal.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

char fold(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool sameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

bool wildMatch(const char* p, const char* s) {
  for (; *p; ++p, ++s) {
    if (*p == '*') {
      for (const char* t = s;; ++t) {
        if (wildMatch(p + 1, t)) return true;
        if (!*t) return false;
      }
    }
    if (!*s) return false;
    if (*p != '?' && fold(*p) != fold(*s)) return false;
  }
  return !*s;
}

template <class Match>
std::optional<std::string> firstRegular(Match match) {
  std::error_code ec;
  for (fs::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;  // hidden
    std::error_code sec;
    if (!it->is_regular_file(sec)) continue;
    if (match(name)) return name;
  }
  return std::nullopt;
}

std::error_code lastError() { return {errno, std::generic_category()}; }

std::error_code writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    done += static_cast<size_t>(n);
  }
  return {};
}

}  // namespace

std::optional<std::string> findFile(const std::string& name) {
  if (name.find('/') != std::string::npos) return std::nullopt;
  return firstRegular([&](const std::string& n) { return sameName(n, name); });
}

bool fileMatching(const std::string& pattern) {
  // As on the old drives, "*.*" means every name, with or without a dot.
  if (pattern == "*.*") return firstRegular([](const std::string&) { return true; }).has_value();
  return firstRegular([&](const std::string& n) { return wildMatch(pattern.c_str(), n.c_str()); }).has_value();
}

std::optional<std::string> readFile(const std::string& name) {
  auto found = findFile(name);
  if (!found) return std::nullopt;
  std::ifstream in(*found, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::error_code writeFileAtomic(const std::string& name, const std::string& bytes) {
  std::string target = findFile(name).value_or(name);
  std::string temp = target + ".neu~";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return lastError();
  std::error_code ec = writeAll(fd, bytes);
  if (!ec && ::fsync(fd) != 0) ec = lastError();
  if (::close(fd) != 0 && !ec) ec = lastError();
  if (!ec && ::rename(temp.c_str(), target.c_str()) != 0) ec = lastError();
  if (ec) ::unlink(temp.c_str());
  return ec;
}

std::error_code appendToFile(const std::string& name, const std::string& bytes) {
  std::string target = findFile(name).value_or(name);
  int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (fd < 0) return lastError();
  std::error_code ec = writeAll(fd, bytes);
  if (!ec && ::fsync(fd) != 0) ec = lastError();
  if (::close(fd) != 0 && !ec) ec = lastError();
  return ec;
}

bool deleteFile(const std::string& name) {
  auto found = findFile(name);
  if (!found) return true;
  return ::unlink(found->c_str()) == 0;
}

void saveFileOrFail(const std::string& name, const std::string& bytes) {
  if (auto ec = writeFileAtomic(name, bytes)) fatalFileWrite(name, ec);
}

}  // namespace platform
