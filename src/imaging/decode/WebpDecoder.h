// WebP decoder on libwebp: lossy, lossless, alpha, and the first frame of an animation.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "imaging/decode/GuardedDecoder.h"

namespace brixel::decode {

// The headers are read (and the size checked against the pixel limit) when the decoder
// is made; the pixels decode into a frame on the first ReadRows, since libwebp has no
// row-by-row interface for a whole file. Rows carry the picture's real alpha (255 where
// it has none). Of an animation the first frame is used, as libwebp composes it on the
// canvas: transparent where the frame does not cover it. The ICCP and EXIF chunks of an
// extended-format file are handed over as they are (libwebp applies neither).
class WebpDecoder final : public GuardedDecoder {
 public:
  explicit WebpDecoder(std::span<const std::uint8_t> data);
  // libwebp's scaled decode, to the sides ShrinkDenominator allows; the first frame of an
  // animation always decodes whole.
  void ReduceWhileDecoding(int min_width, int min_height) override;

 private:
  void DecodeRows(std::uint32_t* dst, std::ptrdiff_t stride, int count) override;
  void DecodeFrame();
  void DecodeStill();
  void DecodeFirstAnimationFrame();

  std::span<const std::uint8_t> data_;
  bool animated_ = false;
  int stored_width_ = 0, stored_height_ = 0;  // the picture's own size; width_ and height_ may be reduced
  std::unique_ptr<std::uint32_t[]> frame_;
};

}  // namespace brixel::decode
