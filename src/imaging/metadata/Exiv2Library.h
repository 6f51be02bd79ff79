// Exiv2 set-up before any thread uses it, and the small helpers every Exiv2 user here shares.
#pragma once

#include <cstdint>
#include <vector>

namespace Exiv2 {
class BasicIo;
class ExifData;
}  // namespace Exiv2

namespace brixel::metadata {

// Silences Exiv2's own warnings on stderr (damaged metadata is handled by the caller)
// and gives its XMP toolkit a lock, which it needs once photos are handled on several
// threads. Cheap after the first call; call before any other Exiv2 use.
void PrepareExiv2();

// The whole contents of an Exiv2 image's data (after writeMetadata: the rewritten file).
std::vector<std::uint8_t> ContentsOf(Exiv2::BasicIo& io);

// The orientation tag (1..8); 1 when it is missing or not one of those.
int OrientationOf(const Exiv2::ExifData& exif);

}  // namespace brixel::metadata
