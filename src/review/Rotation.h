// Turning a picture a quarter turn clockwise, in memory and in its own file.
#pragma once

#include <filesystem>

#include "imaging/Raster.h"

namespace brixel {

// A W x H raster becomes H x W: the pixel at column x, row y goes to column H - 1 - y,
// row x. The source's bottom-left corner becomes the result's top-left corner.
Raster QuarterTurnClockwise(const Raster& source);

// Turns the photo a quarter turn clockwise from how it is shown and writes it back over
// the same path in its own format. A JPEG is never decoded and re-encoded: its blocks or
// its EXIF orientation are turned (TurnJpegQuarterClockwise), so its pixels and metadata
// survive any number of turns. PNG is decoded (upright) and written as PNG (with alpha
// when the photo has any transparent pixel), BMP as 24-bit BMP. The new file is complete
// before it replaces the old one, so a failed write leaves the photo as it was. A GIF is
// refused (it would need a palette reduction), so are HEIF, WebP and AVIF photos (no
// encoder for them) and a file of no known kind; the errors name the file, which stays
// untouched. Returns the turned picture as shown, for the preview.
Raster RotatePhotoFile(const std::filesystem::path& path);

}  // namespace brixel
