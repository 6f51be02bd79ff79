// A preview-sized picture of a full-size raster (the photo just turned, for instance).
#pragma once

#include <QImage>

#include "imaging/Raster.h"

namespace brixel {

// The raster reduced to fit a `max_side` square when it is larger (aspect kept), else
// copied as it is. The result owns its pixels.
QImage PreviewOfRaster(const Raster& raster, int max_side);

}  // namespace brixel
