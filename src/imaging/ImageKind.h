// Telling the picture kinds apart by their first bytes, never by the file name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>

namespace brixel {

enum ImageKind : std::uint8_t {
  ikNone = 0,  // not recognised; nothing can be loaded
  ikBmp = 1,
  ikGif = 2,
  ikJpeg = 3,
  ikPng = 4,
};

// Looks at most 8 bytes from the stream's current position, in the order GIF, JPEG,
// PNG, BMP. Never fails on short or strange data; the stream is left exactly where it
// was on entry (its error state cleared).
ImageKind ProbeImage(std::istream& stream);

// Same on a memory buffer (the pipelines read the whole file first).
ImageKind ProbeImageBytes(const std::uint8_t* data, std::size_t size);

// Opens the file read-only and probes it. A file that cannot be opened throws
// brixel::Error(Io) naming the path.
ImageKind ProbeImageFile(const std::filesystem::path& path);

}  // namespace brixel
