// Size arithmetic for decoders that throws instead of wrapping around.
#pragma once

#include <cstdint>

#include "common/Error.h"

namespace brixel::decode {

// A header can claim any numbers; a product that wraps would let a tiny allocation
// stand in for a huge picture, so every size a decoder derives goes through these.
inline std::uint64_t CheckedMul(std::uint64_t a, std::uint64_t b) {
  std::uint64_t result = 0;
  if (__builtin_mul_overflow(a, b, &result)) {
    throw Error(ErrorCode::TooLarge, "Picture size is out of range",
                {"brixel::CheckedSize", BRIXEL_TR_NOOP("brixel::CheckedSize", "De afmetingen van de foto zijn te groot")});
  }
  return result;
}

inline std::uint64_t CheckedAdd(std::uint64_t a, std::uint64_t b) {
  std::uint64_t result = 0;
  if (__builtin_add_overflow(a, b, &result)) {
    throw Error(ErrorCode::TooLarge, "Picture size is out of range",
                {"brixel::CheckedSize", BRIXEL_TR_NOOP("brixel::CheckedSize", "De afmetingen van de foto zijn te groot")});
  }
  return result;
}

}  // namespace brixel::decode
