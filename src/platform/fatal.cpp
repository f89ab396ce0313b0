/*
 * Ends the program by throwing Fatal, with an exit status that depends on the function called, and
 * words system error codes in German for such messages.
 */
#include "platform/fatal.h"

#include <cerrno>

namespace platform {

void fatal(const std::string& cause) { throw Fatal(cause); }

void refuseToStart(const std::string& cause) { throw Fatal(cause, CouldNotStart); }

std::string germanReason(std::error_code reason) {
  // Only in these two categories is the value an errno number; elsewhere the same number can mean
  // something else, so the category's own message is used.
  if (reason.category() != std::generic_category() && reason.category() != std::system_category())
    return reason.message();
  switch (reason.value()) {
    case ENOSPC: return "Kein Platz mehr auf dem Datenträger";
    case EDQUOT: return "Speicher-Kontingent überschritten";
    case EACCES:
    case EPERM: return "Keine Berechtigung";
    case EROFS: return "Datenträger ist schreibgeschützt";
    case ENOENT: return "Datei oder Verzeichnis nicht vorhanden";
    case ENOTDIR: return "Kein Verzeichnis";
    case EISDIR: return "Ist ein Verzeichnis";
    // The readers in files.cpp return invalid_argument, which is EINVAL, for a path that is
    // neither a folder nor a regular file.
    case EINVAL: return "Keine gewöhnliche Datei";
    case EIO: return "Ein-/Ausgabefehler";
    case EMFILE:
    case ENFILE: return "Zu viele offene Dateien";
    case ENAMETOOLONG: return "Dateiname zu lang";
    case EBUSY: return "Gerät oder Datei belegt";
    case EEXIST: return "Eine Datei dieses Namens ist schon da";
    case ENXIO: return "Gerät nicht bereit";
    case EPIPE: return "Niemand liest mehr, was gesendet wird";
    case ENOMEM: return "Nicht genug Arbeitsspeicher";
    default: return reason.message();
  }
}

void fatalFileRead(const std::string& file, std::error_code reason) {
  refuseToStart("Die Datei " + file + " konnte nicht gelesen werden: " + germanReason(reason));
}

}  // namespace platform
