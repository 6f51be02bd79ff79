// Writing a raster as an uncompressed 24-bit Windows bitmap in memory.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/Raster.h"

namespace brixel {

// Bottom-up 24-bit BMP with a BITMAPINFOHEADER, rows padded to four bytes, 96 dpi.
// Alpha is dropped. Throws Error(InvalidArgument) for an empty raster.
std::vector<std::uint8_t> EncodeBmp(const Raster& raster);

}  // namespace brixel
