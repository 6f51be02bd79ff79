// A whole raster Lanczos-3 scaled to another size, through the decoder-fed resampler.
#include "imaging/resample/ScaleRaster.h"

#include "imaging/resample/DrawScaled.h"
#include "imaging/resample/RasterRows.h"

namespace brixel::resample {

Raster ScaleRaster(const Raster& source, int width, int height) {
  Raster scaled(width, height);
  RasterRows rows(source);
  DrawScaled(rows, {0, 0, width, height}, 0xFF000000u, scaled);
  return scaled;
}

}  // namespace brixel::resample
