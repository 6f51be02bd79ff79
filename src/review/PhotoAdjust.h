// The photo editor's pixel arithmetic: contrast, brightness, black and white, crop.
#pragma once

#include <cstdint>

#include "imaging/Raster.h"

namespace brixel {

// 255 above 255, 0 below 0, otherwise v.
std::uint8_t ClampByte(std::int64_t v);

// The adjustments act on the blue, green and red byte of every pixel alike; alpha is
// kept. All arithmetic is integer, with division truncating toward zero. The slider
// range is -255..255; values outside it are applied as given.
//
// Contrast around the pivot 127: b > 127 -> b + ((b - 127) * v) / 255,
// otherwise b - ((127 - b) * v) / 255. A byte of 127 never changes.
void ApplyContrast(Raster& raster, int v);
// Brightness proportional to the distance from white: c + (v * (255 - c)) / 255, so
// white stays white also for negative v.
void ApplyBrightness(Raster& raster, int v);
// Grey = (77 R + 150 G + 29 B) >> 8 written to all three colour bytes.
void MakeGrey(Raster& raster);

// The shown picture after a slider move: a copy of `work` with contrast applied first,
// then brightness (done as one combined table pass, which gives the same bytes).
Raster RebuildAdjusted(const Raster& work, int contrast, int brightness);
// The same into an existing raster, reusing its memory: on a slider move the shown
// picture has the work picture's size already, so nothing is allocated and the whole
// rebuild is one read-table-write pass. `shown` must not be `work`.
void RebuildAdjustedInto(const Raster& work, int contrast, int brightness, Raster& shown);

// The editor's crop rectangle as the mouse drew it, in picture pixels. A 0 in any
// coordinate means there is no rectangle.
struct CropRect {
  std::int32_t start_x = 0;
  std::int32_t start_y = 0;
  std::int32_t end_x = 0;
  std::int32_t end_y = 0;
};

bool CropRectIsSet(const CropRect& rect);

// The block a rectangle selects, whichever corner it was drawn from.
struct CropBlock {
  std::int64_t left = 0;
  std::int64_t top = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
  friend bool operator==(const CropBlock&, const CropBlock&) = default;
};

// Top-left (min x, min y), size |end x - start x| x |end y - start y|.
CropBlock NormalizeCropRect(std::int32_t start_x, std::int32_t start_y, std::int32_t end_x, std::int32_t end_y);

// Copies the block out of `source`. Parts of the block outside the picture (a rectangle
// drawn past the right or bottom edge of a small picture) are opaque white. A block of
// zero width or height gives an empty raster. Throws Error(TooLarge) beyond the pixel limit.
Raster CropRaster(const Raster& source, const CropBlock& block);
Raster CropRaster(const Raster& source, const CropRect& rect);

inline constexpr std::uint32_t kCropOutsideColor = 0xFFFFFFFFu;  // opaque white

}  // namespace brixel
