// The error a decoder throws when a picture's data is damaged or truncated.
#pragma once

#include <string>
#include <string_view>

#include "common/Error.h"

namespace brixel::decode {

// "<Kind> data is damaged: <detail>"; the pipeline puts the file name in front.
[[noreturn]] inline void ThrowDamaged(std::string_view kind, std::string_view detail) {
  std::string text;
  text.reserve(kind.size() + detail.size() + 20);
  text.append(kind).append(" data is damaged: ").append(detail);
  throw Error(ErrorCode::CorruptPicture, text,
              {"brixel::DecodeFailure",
               BRIXEL_TR_NOOP("brixel::DecodeFailure", "De %1-gegevens zijn beschadigd: %2"),
               {std::string(kind), std::string(detail)}});
}

// A picture that needs more memory to decode than there is; `message` says which.
inline Error OutOfMemory(const std::string& message) {
  return Error(ErrorCode::TooLarge, message,
              {"brixel::DecodeFailure",
               BRIXEL_TR_NOOP("brixel::DecodeFailure", "Er is niet genoeg geheugen om de foto te lezen")});
}

}  // namespace brixel::decode
