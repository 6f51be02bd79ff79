// A whole raster Lanczos-3 scaled to another size, through the decoder-fed resampler.
#include "imaging/resample/ScaleRaster.h"

#include <cstring>

#include "imaging/ImageDecoder.h"
#include "imaging/resample/DrawScaled.h"

namespace brixel::resample {
namespace {

// Serves a raster's rows to the resampler as a decoder would.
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

}  // namespace

Raster ScaleRaster(const Raster& source, int width, int height) {
  Raster scaled(width, height);
  RasterRows rows(source);
  DrawScaled(rows, {0, 0, width, height}, 0xFF000000u, scaled);
  return scaled;
}

}  // namespace brixel::resample
