// Base of the four decoders: row bookkeeping and "unusable after the first error".
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "common/Error.h"
#include "imaging/ImageDecoder.h"

namespace brixel::decode {

// A decoder whose state is undefined after a failure (libjpeg and libpng after a
// longjmp, a half-walked RLE stream) must never hand out rows again, so the first
// error is remembered and thrown by every later call.
class GuardedDecoder : public ImageDecoder {
 public:
  void ReadRows(std::uint32_t* dst, std::ptrdiff_t stride, int count) final;

 protected:
  // Decodes rows next_row_ .. next_row_ + count - 1; count >= 1 and within the picture.
  virtual void DecodeRows(std::uint32_t* dst, std::ptrdiff_t stride, int count) = 0;
  // DecodeRows for a decoder that holds the whole picture, `width_` pixels a row.
  void CopyFrameRows(const std::uint32_t* frame, std::uint32_t* dst, std::ptrdiff_t stride, int count) const;
  int next_row_ = 0;

 private:
  std::optional<Error> failure_;
};

}  // namespace brixel::decode
