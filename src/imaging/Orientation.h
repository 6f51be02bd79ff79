// EXIF orientation: reading the tag, showing a picture upright, and composing turns.
#pragma once

#include <cstdint>
#include <span>

#include "imaging/Raster.h"

namespace brixel {

// The orientation (1..8) in an EXIF block's TIFF structure; 1 when the block is empty,
// damaged, has no orientation or an invalid one.
int ExifOrientation(std::span<const std::uint8_t> tiff);

// Whether showing a picture with this orientation swaps its width and height (5 to 8).
inline constexpr bool OrientationSwapsSides(int orientation) { return orientation >= 5 && orientation <= 8; }

// The picture as orientation `orientation` says to show it (1 or an invalid value: a copy).
Raster ApplyOrientation(const Raster& stored, int orientation);

// The orientation that shows the picture a quarter turn clockwise from how
// `orientation` shows it: 1 -> 6 -> 3 -> 8 -> 1, and 2 -> 7 -> 4 -> 5 -> 2 for mirrored ones.
int OrientationAfterQuarterTurn(int orientation);

}  // namespace brixel
