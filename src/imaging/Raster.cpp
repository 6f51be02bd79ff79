// Sizing of rasters, with the pixel limit checked before allocation.
#include "imaging/Raster.h"

#include <string>

#include "common/Error.h"

namespace brixel {

// Sides are checked before the product, and || stops at the first failing test, so w * h is only
// computed with both sides at most 65,535 and fits in 64 bits. For example, 20,000 x 10,000 gives
// 200,000,000 pixels and throws TooLarge.
void CheckImageSize(std::int64_t w, std::int64_t h) {
  if (w < 0 || h < 0) {
    throw Error(ErrorCode::InvalidArgument, "Invalid picture size " + std::to_string(w) + " x " + std::to_string(h));
  }
  if (w > kMaxImageSide || h > kMaxImageSide || w * h > kMaxImagePixels) {
    throw Error(ErrorCode::TooLarge,
                "Picture is too large (" + std::to_string(w) + " x " + std::to_string(h) + " pixels)",
                {"brixel::Raster", BRIXEL_TR_NOOP("brixel::Raster", "De foto is te groot (%1 x %2 pixels)"),
                 {std::to_string(w), std::to_string(h)}});
  }
}

Raster::Raster(int w, int h) { Resize(w, h); }

void Raster::Resize(int w, int h) {
  // The check comes first, so a negative or oversized size throws before any allocation and leaves
  // width, height and pixels as they were.
  CheckImageSize(w, h);
  pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  width = w;
  height = h;
}

}  // namespace brixel
