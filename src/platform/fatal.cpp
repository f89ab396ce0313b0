#include "platform/fatal.h"

namespace platform {

void fatal(const std::string& cause) { throw Fatal(cause); }

void fatalFileWrite(const std::string& file, std::error_code reason) {
  fatal("Die Datei " + file + " konnte nicht geschrieben werden: " + reason.message());
}

}  // namespace platform
