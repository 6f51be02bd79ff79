// Drawing a decoded picture, Lanczos-3 scaled, into a rectangle of a canvas.
#pragma once

#include <cstdint>

#include "imaging/ImageDecoder.h"
#include "imaging/Raster.h"

namespace brixel::resample {

// A rectangle of the canvas; right and bottom exclusive, any side may lie outside it.
struct DestRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// Draws the whole picture of `source` into `rect` (clipped to the canvas) with opaque
// transfer, and fills the canvas outside the rectangle with `background`. Output alpha is
// 255 everywhere. Only the canvas pixels inside the rectangle are computed, from source
// rows and columns that reach them; each row is blended horizontally as it arrives from
// the decoder and only a ring of those small rows is kept, so no full-size frame is held.
// All of the source's rows are read, so a damaged tail fails whatever part is shown.
// When the rectangle has the source's size the pixels are copied unchanged.
void DrawScaled(ImageDecoder& source, const DestRect& rect, std::uint32_t background, Raster& canvas);

}  // namespace brixel::resample
