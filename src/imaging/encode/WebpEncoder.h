// Writing a raster as a lossy WebP in memory, with EXIF and XMP chunks.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/Raster.h"
#include "imaging/metadata/OutputMetadata.h"

namespace brixel {

// libwebp's effort setting used for every output (0 fastest .. 6 smallest); see the .cpp.
inline constexpr int kWebpMethod = 2;

// Lossy, opaque WebP (alpha dropped) at `quality` 0..100, which may have a fraction: a
// size budget searches it in quarter steps. Throws Error(InvalidArgument) for an empty
// raster and Error(Io) when libwebp fails.
std::vector<std::uint8_t> EncodeWebp(const Raster& canvas, float quality);

// `webp` with the blocks as its EXIF and XMP chunks (an extended VP8X file); unchanged
// when the blocks are empty. Throws Error(Io) when libwebp's muxer fails.
std::vector<std::uint8_t> WithWebpMetadata(std::vector<std::uint8_t> webp, const MetadataBlocks& blocks);

}  // namespace brixel
