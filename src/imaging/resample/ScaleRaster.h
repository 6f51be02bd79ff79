// A whole raster Lanczos-3 scaled to another size.
#pragma once

#include "imaging/Raster.h"

namespace brixel::resample {

// `source` drawn into a new raster of `width` x `height` (DrawScaled, opaque). The same
// size gives a copy.
Raster ScaleRaster(const Raster& source, int width, int height);

}  // namespace brixel::resample
