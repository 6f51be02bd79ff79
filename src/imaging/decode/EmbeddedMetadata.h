// What a picture file carries besides its pixels that changes how they are to be shown.
#pragma once

#include <cstdint>
#include <vector>

namespace brixel::decode {

// Filled by the decoders that can read it, for the code that turns pictures upright
// and converts their colours; the decoders themselves only hand it on.
struct EmbeddedMetadata {
  // The embedded ICC profile, byte for byte; empty when the file has none.
  std::vector<std::uint8_t> icc_profile;
  // The EXIF data as a TIFF structure (starting "II*\0" or "MM\0*"), the form a JPEG
  // holds after "Exif\0\0"; empty when the file has none or it is malformed.
  std::vector<std::uint8_t> exif;
  // True when the decoder has already turned the rows the way the file says (HEIF's
  // irot/imir transforms): the EXIF orientation tag must then not be applied again.
  bool orientation_applied = false;
};

}  // namespace brixel::decode
