// Writing a raster as an AVIF in memory with libavif, with EXIF and XMP.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/Raster.h"
#include "imaging/metadata/OutputMetadata.h"

namespace brixel {

// The AV1 encoder and speed used for every output; chosen by measurement (see the .cpp).
inline constexpr int kAvifSpeed = 6;

// libavif's quantizer (0 best .. 63 worst) of a quality 0..100, as avifenc's --quality
// maps it in later libavif versions, so "quality 80" means the same in both.
int AvifQuantizerOfQuality(int quality);

// Opaque 8-bit YUV 4:2:0 AVIF, full range, tagged as sRGB by its colour description
// (no ICC profile), at `quality` 0..100, with the blocks as its EXIF and XMP items.
// Throws Error(InvalidArgument) for an empty raster and Error(Io) when libavif fails.
std::vector<std::uint8_t> EncodeAvif(const Raster& canvas, int quality, const MetadataBlocks& blocks = {});

}  // namespace brixel
