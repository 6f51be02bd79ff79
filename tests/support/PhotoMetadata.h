// Writing and reading photo metadata in test fixtures, with Exiv2.
#pragma once

#include <cstdint>
#include <exiv2/exiv2.hpp>
#include <functional>
#include <string>
#include <vector>

namespace brixel::test {

using Bytes = std::vector<std::uint8_t>;

struct PhotoMetadata {
  Exiv2::ExifData exif;
  Exiv2::XmpData xmp;
  Exiv2::IptcData iptc;
  Bytes icc;
};

// The picture (JPEG or PNG) with its metadata changed by `edit` (which starts from what
// the picture holds) and written back by Exiv2.
Bytes EditMetadata(const Bytes& picture, const std::function<void(PhotoMetadata&)>& edit);

// What Exiv2 reads from the picture.
PhotoMetadata ReadMetadata(const Bytes& picture);

// The picture with an ICC profile embedded as is (APP2 chunks or iCCP), unchecked, so
// broken profiles can be embedded too.
Bytes WithIccProfile(const Bytes& picture, const Bytes& profile);

// A TIFF structure (as in a JPEG's APP1 after "Exif\0\0" or a PNG eXIf chunk) holding `exif`.
Bytes ExifBlock(const Exiv2::ExifData& exif);

// A PNG with a chunk inserted right after IHDR (length and CRC computed).
Bytes InsertPngChunk(const Bytes& png, const std::string& type, const Bytes& data);

// The bytes of a JPEG from its first SOS marker on: the entropy-coded pixel data.
Bytes JpegScanData(const Bytes& jpeg);

// The orientation tag, or 0 when there is none.
int OrientationTag(const Bytes& picture);

Bytes FileBytes(const std::string& path);

}  // namespace brixel::test
