#pragma once
// Shared by the fuzz targets: the input as a string_view and a check that
// ends the run with a short message, so that libFuzzer keeps the input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

inline std::string_view bytesOf(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "broken invariant: %s\n", what);
  std::abort();
}

// What every stored text item must be: no control byte (the screen and the
// printer would act on it) and no double quote (the quoted line would end early).
inline bool isCleanItem(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) < 32 || c == '"') return false;
  return true;
}

}  // namespace fuzz
