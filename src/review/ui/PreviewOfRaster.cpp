// A preview-sized picture of a full-size raster.
#include "review/ui/PreviewOfRaster.h"

#include "common/ui/ImageScaling.h"

namespace brixel {

QImage PreviewOfRaster(const Raster& raster, int max_side) {
  if (raster.Empty()) return {};
  if (raster.width <= max_side && raster.height <= max_side) return RasterToImage(raster);
  // Read straight from the raster's memory: a full-size copy of a large photo is only
  // needed for a moment and costs more than the reduction itself.
  const QImage full(reinterpret_cast<const uchar*>(raster.pixels.data()), raster.width, raster.height,
                    static_cast<qsizetype>(raster.width) * 4, QImage::Format_ARGB32);
  return ScaleToFit(full, QSize(max_side, max_side));
}

}  // namespace brixel
