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
//
// A decoder also hands over what the file says about showing its pixels: the EXIF block
// (for the orientation) and the ICC profile, as found in the header. OpenDecoder turns
// those into an upright sRGB picture in one place (UprightDecoder), so a decoder only
// fills `embedded_`: JPEG from APP1 and APP2, PNG from eXIf and iCCP, WebP from its EXIF
// and ICCP chunks, HEIF and AVIF their ICC profile alone. A decoder whose library has
// already turned the pixels (libheif applies the HEIF irot/imir boxes, which are the
// file's way up rather than its EXIF tag) leaves `exif` empty, and one whose library has
// already converted the colours leaves `icc` empty.
struct EmbeddedData {
  std::vector<std::uint8_t> exif;  // TIFF structure of the EXIF block (starts "II*" or "MM*"); empty if none
  std::vector<std::uint8_t> icc;   // ICC profile of RGB pixels; empty if none (or already applied)
};

class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;
  int Width() const { return width_; }
  int Height() const { return height_; }
  const EmbeddedData& Embedded() const { return embedded_; }
  // Decodes the next `count` rows into dst; row r goes to dst + r * stride (pixels).
  // Throws brixel::Error(CorruptPicture) naming the format when the data is damaged or
  // truncated; never returns rows padded with made-up pixels.
  virtual void ReadRows(std::uint32_t* dst, std::ptrdiff_t stride, int count) = 0;
  // Shrink-on-load, for previews, thumbnails and the fast conversion: lets the decoder
  // deliver a smaller picture while decoding, never smaller than min_width x min_height
  // (in the sides Width and Height give now). Only before the first ReadRows; Width and
  // Height then give the reduced size. JPEG reduces by 2, 4 or 8 (ShrinkDenominator);
  // kinds that cannot reduce while decoding stay at full size.
  virtual void ReduceWhileDecoding(int /*min_width*/, int /*min_height*/) {}

 protected:
  int width_ = 0;
  int height_ = 0;
  EmbeddedData embedded_;
};

// How OpenDecoder prepares the pixels for showing.
struct DecodeOptions {
  // Turn and mirror the picture as its EXIF orientation asks; off shows the stored pixels.
  bool apply_orientation = true;
};

// Makes the decoder for `kind`; the bytes must outlive it. Its rows are the picture as
// it is meant to be seen: upright by its EXIF orientation (Width and Height are the
// upright sides) and in sRGB when it carries a colour profile. Throws NotAPicture for
// ikNone, CorruptPicture for a damaged header, TooLarge beyond the pixel limit.
std::unique_ptr<ImageDecoder> OpenDecoder(ImageKind kind, std::span<const std::uint8_t> data,
                                          const DecodeOptions& options = {});

// The decoder as the pipelines and previews draw it on `background` (0xAARRGGBB): the
// kinds whose transparency is meant to be seen (PNG screenshots and exports, WebP, HEIF,
// AVIF) come composed over the background; the others are as OpenDecoder gives them (a
// GIF's transparent colour keeps its colour).
std::unique_ptr<ImageDecoder> OpenDecoderOver(ImageKind kind, std::span<const std::uint8_t> data,
                                              std::uint32_t background, const DecodeOptions& options = {});

// Probes and decodes a whole picture into a raster (logos, previews, rotation, editor).
Raster DecodeImage(std::span<const std::uint8_t> data, const DecodeOptions& options = {});

// Reads a whole file into memory. Throws Error(Io) naming the path.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path);

// Reads and decodes a file; errors name the path.
Raster DecodeImageFile(const std::filesystem::path& path);

}  // namespace brixel
