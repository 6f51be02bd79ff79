// Carrying a photo's EXIF, XMP and IPTC over to a picture made from it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "imaging/metadata/MetadataPolicy.h"

namespace brixel {

// Returns `output` (a JPEG or PNG made from `source`, upright, `width` x `height`, with no
// metadata of its own) with the source's EXIF, XMP and IPTC as `policy` allows: the
// orientation set to 1, the pixel size fields set to the output's, the EXIF thumbnail
// (a picture of the source, no longer of the output) left out, and for NoLocation every GPS
// field and the location fields of XMP and IPTC left out. The source is parsed once, from
// the bytes already in memory. A source without metadata, damaged metadata or metadata
// that does not fit the output gives `output` unchanged: the pixels always come through.
std::vector<std::uint8_t> WithSourceMetadata(std::vector<std::uint8_t> output,
                                             std::span<const std::uint8_t> source, MetadataPolicy policy,
                                             int width, int height);

// The same selection of the source's metadata as blocks for containers that store them
// as chunks (WebP, AVIF): the EXIF as a TIFF structure (byte order mark first, no "Exif"
// header) and the XMP packet. IPTC has no place in those files and is left out. Empty
// blocks when nothing is kept or the metadata cannot be read.
struct MetadataBlocks {
  std::vector<std::uint8_t> exif_tiff;
  std::string xmp_packet;
  bool Empty() const { return exif_tiff.empty() && xmp_packet.empty(); }
};
MetadataBlocks SourceMetadataBlocks(std::span<const std::uint8_t> source, MetadataPolicy policy, int width,
                                    int height);

}  // namespace brixel
