// A decoded raster served to the resampler row by row, as its decoder would: lets a picture
// that is already in memory go through the same streaming draw as a fresh decode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "imaging/ImageDecoder.h"
#include "imaging/Raster.h"

namespace brixel::resample {

class RasterRows final : public ImageDecoder {
 public:
  explicit RasterRows(const Raster& raster) : raster_(raster) {
    width_ = raster.width;
    height_ = raster.height;
  }
  void ReadRows(std::uint32_t* dst, std::ptrdiff_t stride, int count) override {
    const auto row_bytes = static_cast<std::size_t>(width_) * sizeof(std::uint32_t);
    for (int r = 0; r < count && next_ < height_; ++r, ++next_) std::memcpy(dst + r * stride, raster_.Row(next_), row_bytes);
  }

 private:
  const Raster& raster_;
  int next_ = 0;
};

}  // namespace brixel::resample
