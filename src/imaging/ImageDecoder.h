// Row-by-row decoding of BMP, GIF, JPEG, PNG, HEIF, WebP and AVIF into ARGB rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "imaging/ImageKind.h"
#include "imaging/Raster.h"

namespace brixel {

// A decoder delivers the picture's rows strictly from top to bottom, so the resampler
// can consume them as they come and no full-size frame needs to exist for JPEG and
// non-interlaced PNG. Uncompressed BMP rows (bottom-up too) are converted straight
// from the file bytes. Kinds that cannot stream (interlaced PNG, GIF, RLE BMP) decode
// into an internal buffer on the first call and serve rows from it.
//
// The header is validated (and the pixel limit checked) when the decoder is made.
// Pixel alpha: PNG gives its real alpha (tRNS expanded); a 32-bit BMP gives its fourth
// byte (or its alpha bit-field mask), except a plain 32-bit BMP whose fourth bytes are
// all 0 (unused, as most writers leave them), which is opaque; every other pixel is
// opaque (255). A GIF's transparent index keeps its palette colour, opaque. WebP, HEIF
// and AVIF give their real alpha.
// After the first error a decoder is unusable; every later call throws again.
class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Decodes the next `count` rows into dst; row r goes to dst + r * stride (pixels).
  // Throws brixel::Error(CorruptPicture) naming the format when the data is damaged or
  // truncated; never returns rows padded with made-up pixels.
  virtual void ReadRows(std::uint32_t* dst, std::ptrdiff_t stride, int count) = 0;

 protected:
  int width_ = 0;
  int height_ = 0;
};

// Makes the decoder for `kind`; the bytes must outlive it. Throws NotAPicture for
// ikNone, CorruptPicture for a damaged header, TooLarge beyond the pixel limit.
std::unique_ptr<ImageDecoder> OpenDecoder(ImageKind kind, std::span<const std::uint8_t> data);

// The decoder as the pipelines and previews draw it on `background` (0xAARRGGBB): the
// kinds whose transparency is meant to be seen (WebP, HEIF, AVIF) come composed over the
// background; the others are as OpenDecoder gives them (their transparent pixels keep
// their colour).
std::unique_ptr<ImageDecoder> OpenDecoderOver(ImageKind kind, std::span<const std::uint8_t> data,
                                              std::uint32_t background);

// Probes and decodes a whole picture into a raster (logos, previews, rotation, editor).
Raster DecodeImage(std::span<const std::uint8_t> data);

// Reads a whole file into memory. Throws Error(Io) naming the path.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path);

// Reads and decodes a file; errors name the path.
Raster DecodeImageFile(const std::filesystem::path& path);

}  // namespace brixel
