// Laying a logo over the bottom-right corner of a canvas, blended or opaque.
#pragma once

#include <cstdint>

#include "imaging/Raster.h"

namespace brixel {

enum class LogoMode {
  Blend,   // each pixel weighted by its own alpha times the master alpha
  Opaque,  // logo pixels replace canvas pixels; the master alpha plays no part
};

// Draws `logo` unscaled with its top-left corner at (x, y) of the canvas, cut off at
// every canvas edge (x and y may be negative). Blend mode lays each pixel over the
// canvas with weight w = alpha x master_alpha / 255 (0..255, rounded): out = (logo x w +
// canvas x (255 - w)) / 255 per colour channel, rounded. master_alpha above 255 counts
// as 255. The canvas keeps its own alpha byte.
void DrawLogoAt(Raster& canvas, const Raster& logo, int x, int y, LogoMode mode, std::uint32_t master_alpha);

// Where the logo goes: its bottom-right corner 10 pixels in from the canvas's right and
// bottom edges, so X = canvas width - logo width - 10 and Y likewise.
void DrawLogoBottomRight(Raster& canvas, const Raster& logo, LogoMode mode, std::uint32_t master_alpha);

}  // namespace brixel
