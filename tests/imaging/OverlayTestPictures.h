// Small pictures made by the overlay tests: PNGs of every transparency kind, GIFs with a
// transparent colour, 32-bit BMPs, and raster helpers.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "imaging/Raster.h"

namespace brixel::test {

struct PngColor {
  std::uint8_t red = 0, green = 0, blue = 0;
};

// A PNG described sample by sample. `samples` holds, row by row, the channel values of
// each pixel in the file's own bit depth (a palette index for colour type 3).
struct PngPicture {
  int width = 0;
  int height = 0;
  int color_type = 2;  // PNG colour type 0, 2, 3, 4 or 6
  int bit_depth = 8;
  bool interlaced = false;
  std::vector<std::uint16_t> samples{};
  std::vector<PngColor> palette{};
  std::vector<std::uint8_t> palette_alpha{};  // tRNS of a palette PNG
  std::optional<std::uint16_t> trns_gray{};   // tRNS of colour type 0
  std::optional<std::vector<std::uint16_t>> trns_rgb{};  // tRNS of colour type 2 (r, g, b)
};
std::vector<std::uint8_t> EncodePng(const PngPicture& picture);

// A one-frame GIF with the given palette (2..256 entries) and pixel indices; with
// `transparent_index` set, a graphic control extension marks that index transparent.
std::vector<std::uint8_t> EncodeGif(int width, int height, const std::vector<PngColor>& palette,
                                    const std::vector<std::uint8_t>& indices, std::optional<int> transparent_index);

// A bottom-up 32-bit BI_RGB BMP whose fourth byte per pixel is the pixel's alpha.
std::vector<std::uint8_t> EncodeBmp32(const Raster& argb);

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

// A raster whose pixels come from fn(x, y).
Raster MakeRaster(int width, int height, const std::function<std::uint32_t(int, int)>& fn);
// A varied, opaque "photo" with no pure white pixel, so that text and logos show.
Raster MakePhoto(int width, int height);

}  // namespace brixel::test
