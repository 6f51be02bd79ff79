// The reason a file operation failed, for a person: the common causes worded for the
// windows, the system's own (English) text for the rest.
#pragma once

#include <cerrno>
#include <cstring>

#include "common/UserMessage.h"

namespace brixel {

inline UserValue SystemErrorWords(int err) {
  static constexpr char kWords[] = "brixel::SystemError";
  switch (err) {
    case ENOENT:
      return UserMessage{kWords, BRIXEL_TR_NOOP("brixel::SystemError", "het bestand of de map bestaat niet")};
    case EACCES:
    case EPERM:
      return UserMessage{kWords, BRIXEL_TR_NOOP("brixel::SystemError", "toegang geweigerd")};
    case ENOSPC:
    case EDQUOT:
      return UserMessage{kWords, BRIXEL_TR_NOOP("brixel::SystemError", "de schijf is vol")};
    case EROFS:
      return UserMessage{kWords, BRIXEL_TR_NOOP("brixel::SystemError", "de schijf is alleen-lezen")};
    case EISDIR:
      return UserMessage{kWords, BRIXEL_TR_NOOP("brixel::SystemError", "dit is een map, geen bestand")};
    case ENOTDIR:
      return UserMessage{kWords, BRIXEL_TR_NOOP("brixel::SystemError", "een deel van het pad is geen map")};
    case EIO:
      return UserMessage{kWords, BRIXEL_TR_NOOP("brixel::SystemError", "lees- of schrijffout op de schijf")};
    case ENAMETOOLONG:
      return UserMessage{kWords, BRIXEL_TR_NOOP("brixel::SystemError", "de naam is te lang")};
    default:
      return std::strerror(err);
  }
}

}  // namespace brixel
