// The error an encoder throws when it cannot make its file.
#pragma once

#include <string>

#include "common/Error.h"

namespace brixel {

// `message` is the English text; `format` ("JPEG") and the encoder's own `detail` are
// worded for a person.
inline Error EncodeFailure(const std::string& message, const char* format, const std::string& detail) {
  return Error(ErrorCode::Io, message,
               {"brixel::EncodeFailure", BRIXEL_TR_NOOP("brixel::EncodeFailure", "Kan de %1 niet maken (%2)"),
                {format, detail}});
}

// The picture is made, but its metadata (EXIF, XMP) cannot be added to the `format` file.
inline Error MetadataFailure(const std::string& message, const char* format) {
  return Error(ErrorCode::Io, message,
               {"brixel::EncodeFailure",
                BRIXEL_TR_NOOP("brixel::EncodeFailure", "Kan de metagegevens niet aan de %1 toevoegen"), {format}});
}

}  // namespace brixel
