// Turning a JPEG photo a quarter turn without decoding and re-encoding its pixels.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace brixel {

// The photo's bytes turned a quarter turn clockwise from how it is shown (its EXIF
// orientation taken into account). When the picture's sides are whole multiples of its
// block size the blocks themselves are turned (libjpeg-turbo's perfect transform): every
// metadata block is kept, the orientation becomes 1 and the EXIF pixel sizes follow the
// turn. Otherwise the pixel data stays byte for byte as it is and only the EXIF
// orientation changes (an EXIF block is added when there is none). Throws
// Error(CorruptPicture) for data that cannot be turned either way.
std::vector<std::uint8_t> TurnJpegQuarterClockwise(std::span<const std::uint8_t> jpeg);

}  // namespace brixel
