// Telling the picture kinds apart by their first bytes, never by the file name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>

namespace brixel {

// Stored and compared as numbers: new kinds are only ever added at the end.
enum ImageKind : std::uint8_t {
  ikNone = 0,  // not recognised; nothing can be loaded
  ikBmp = 1,
  ikGif = 2,
  ikJpeg = 3,
  ikPng = 4,
  ikHeif = 5,  // HEIF still image (HEIC from phones): ftyp brand heic, heix, mif1 or msf1
  ikWebp = 6,  // "RIFF", a 4-byte size, "WEBP"
  ikAvif = 7,  // ftyp brand avif or avis (or mif1/msf1 that lists one of them)
};

// How many bytes from the start the probe looks at, at most.
inline constexpr std::size_t kProbeBytes = 64;

// Looks at the first bytes from the stream's current position: GIF, JPEG, PNG and BMP
// first, in that order, then the ISO media brands (HEIF, AVIF) and WebP. Never fails on
// short or strange data; the stream is left exactly where it was on entry (its error
// state cleared).
ImageKind ProbeImage(std::istream& stream);

// Same on a memory buffer (the pipelines read the whole file first).
ImageKind ProbeImageBytes(const std::uint8_t* data, std::size_t size);

// Opens the file read-only and probes it. A file that cannot be opened throws
// brixel::Error(Io) naming the path.
ImageKind ProbeImageFile(const std::filesystem::path& path);

// The kind's usual name for messages: "BMP", "GIF", "JPEG", "PNG", "HEIF", "WebP", "AVIF";
// "unknown" for ikNone.
const char* ImageKindName(ImageKind kind);

}  // namespace brixel
