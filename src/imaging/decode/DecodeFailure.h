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
  throw Error(ErrorCode::CorruptPicture, text);
}

}  // namespace brixel::decode
