// Writing a raster as a PNG file image in memory, with or without its alpha channel.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/Raster.h"

namespace brixel {

// True when any pixel is not fully opaque; decides whether a PNG keeps its alpha.
bool HasTransparentPixel(const Raster& raster);

// 8-bit RGB (or RGBA with `keep_alpha`) PNG, non-interlaced, zlib's default level.
// Throws Error(InvalidArgument) for an empty raster and Error(Io) when libpng fails.
std::vector<std::uint8_t> EncodePng(const Raster& raster, bool keep_alpha);

}  // namespace brixel
