// Laying the rows of a decoder with alpha over a background colour.
#include "imaging/decode/ComposedDecoder.h"

#include <utility>

#include "imaging/Raster.h"

namespace brixel::decode {

// Fully opaque pixels pass through unchanged, and fully transparent ones take the background, with
// its alpha forced to 255.
std::uint32_t ComposeOver(std::uint32_t pixel, std::uint32_t background) {
  const std::uint32_t a = AlphaOf(pixel);
  if (a == 255) return pixel;
  if (a == 0) return background | 0xFF000000u;
  // (c * a + b * (255 - a)) / 255, rounded: the exact blend in integers.
  auto mix = [a](std::uint32_t c, std::uint32_t b) {
    const std::uint32_t t = c * a + b * (255 - a) + 128;
    // Adding t >> 8 and shifting by 8 divides by 255 for t up to 255 * 255 + 128; for c = 255, b =
    // 0, a = 128, t = 32768 gives 128.
    return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
  };
  return MakeArgb(255, mix(RedOf(pixel), RedOf(background)), mix(GreenOf(pixel), GreenOf(background)),
                  mix(BlueOf(pixel), BlueOf(background)));
}

ComposedDecoder::ComposedDecoder(std::unique_ptr<ImageDecoder> inner, std::uint32_t background)
    : inner_(std::move(inner)), background_(background) {
  width_ = inner_->Width();
  height_ = inner_->Height();
}

void ComposedDecoder::ReduceWhileDecoding(int min_width, int min_height) {
  inner_->ReduceWhileDecoding(min_width, min_height);
  // Reducing may change the inner size, and ReadRows blends width_ pixels a row, so both are taken
  // again.
  width_ = inner_->Width();
  height_ = inner_->Height();
}

void ComposedDecoder::ReadRows(std::uint32_t* dst, std::ptrdiff_t stride, int count) {
  // The inner decoder fills the rows first; the blend then runs in place.
  inner_->ReadRows(dst, stride, count);
  for (int r = 0; r < count; ++r) {
    std::uint32_t* row = dst + r * stride;
    for (int x = 0; x < width_; ++x) row[x] = ComposeOver(row[x], background_);
  }
}

}  // namespace brixel::decode
