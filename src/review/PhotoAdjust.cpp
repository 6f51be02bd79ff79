// Contrast, brightness and grey as 256-entry tables: the rule is per byte, so a whole
// 24-megapixel photo costs three table look-ups per pixel on every slider move.
#include "review/PhotoAdjust.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace brixel {
namespace {

using ByteTable = std::array<std::uint8_t, 256>;

// 64-bit products: the rules are exact 32-bit arithmetic for the slider range, and
// the wider type keeps any other v from overflowing instead of wrapping.
ByteTable ContrastTable(int v) {
  ByteTable table{};
  for (std::int64_t b = 0; b < 256; ++b) {
    const std::int64_t moved = b > 127 ? b + ((b - 127) * v) / 255 : b - ((127 - b) * v) / 255;
    table[static_cast<std::size_t>(b)] = ClampByte(moved);
  }
  return table;
}

ByteTable BrightnessTable(int v) {
  ByteTable table{};
  for (std::int64_t c = 0; c < 256; ++c) {
    table[static_cast<std::size_t>(c)] = ClampByte(c + (v * (255 - c)) / 255);
  }
  return table;
}

// dst may be src: every pixel is read before it is written.
void ApplyTable(const std::uint32_t* src, std::uint32_t* dst, std::size_t count, const ByteTable& t) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t p = src[i];
    dst[i] = (p & 0xFF000000u) | (std::uint32_t{t[RedOf(p)]} << 16) | (std::uint32_t{t[GreenOf(p)]} << 8) |
             std::uint32_t{t[BlueOf(p)]};
  }
}

void ApplyTable(Raster& raster, const ByteTable& t) {
  ApplyTable(raster.pixels.data(), raster.pixels.data(), raster.pixels.size(), t);
}

}  // namespace

std::uint8_t ClampByte(std::int64_t v) {
  return static_cast<std::uint8_t>(std::clamp<std::int64_t>(v, 0, 255));
}

void ApplyContrast(Raster& raster, int v) { ApplyTable(raster, ContrastTable(v)); }

void ApplyBrightness(Raster& raster, int v) { ApplyTable(raster, BrightnessTable(v)); }

void MakeGrey(Raster& raster) {
  for (std::uint32_t& p : raster.pixels) {
    const std::uint32_t g = (77u * RedOf(p) + 150u * GreenOf(p) + 29u * BlueOf(p)) >> 8;
    p = (p & 0xFF000000u) | (g << 16) | (g << 8) | g;
  }
}

void RebuildAdjustedInto(const Raster& work, int contrast, int brightness, Raster& shown) {
  const ByteTable c = ContrastTable(contrast);
  const ByteTable b = BrightnessTable(brightness);
  ByteTable combined{};
  for (std::size_t i = 0; i < combined.size(); ++i) combined[i] = b[c[i]];
  shown.Resize(work.width, work.height);
  ApplyTable(work.pixels.data(), shown.pixels.data(), work.pixels.size(), combined);
}

Raster RebuildAdjusted(const Raster& work, int contrast, int brightness) {
  Raster shown;
  RebuildAdjustedInto(work, contrast, brightness, shown);
  return shown;
}

bool CropRectIsSet(const CropRect& rect) {
  return rect.start_x != 0 && rect.start_y != 0 && rect.end_x != 0 && rect.end_y != 0;
}

CropBlock NormalizeCropRect(std::int32_t start_x, std::int32_t start_y, std::int32_t end_x, std::int32_t end_y) {
  // 64-bit so that |end - start| cannot overflow for any 32-bit coordinates.
  const std::int64_t sx = start_x, sy = start_y, ex = end_x, ey = end_y;
  return CropBlock{std::min(sx, ex), std::min(sy, ey), ex > sx ? ex - sx : sx - ex, ey > sy ? ey - sy : sy - ey};
}

Raster CropRaster(const Raster& source, const CropBlock& block) {
  CheckImageSize(block.width, block.height);
  Raster out(static_cast<int>(block.width), static_cast<int>(block.height));
  std::fill(out.pixels.begin(), out.pixels.end(), kCropOutsideColor);

  // The part of the block that lies on the picture, in block coordinates.
  const std::int64_t x_begin = std::max<std::int64_t>(0, -block.left);
  const std::int64_t x_end = std::min<std::int64_t>(block.width, source.width - block.left);
  const std::int64_t y_begin = std::max<std::int64_t>(0, -block.top);
  const std::int64_t y_end = std::min<std::int64_t>(block.height, source.height - block.top);
  if (x_begin >= x_end) return out;
  for (std::int64_t y = y_begin; y < y_end; ++y) {
    const std::uint32_t* src = source.Row(static_cast<int>(block.top + y)) + (block.left + x_begin);
    std::memcpy(out.Row(static_cast<int>(y)) + x_begin, src,
                static_cast<std::size_t>(x_end - x_begin) * sizeof(std::uint32_t));
  }
  return out;
}

Raster CropRaster(const Raster& source, const CropRect& rect) {
  return CropRaster(source, NormalizeCropRect(rect.start_x, rect.start_y, rect.end_x, rect.end_y));
}

}  // namespace brixel
