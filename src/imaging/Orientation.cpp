// EXIF orientation read with Exiv2, and the eight ways of showing a raster.
#include "imaging/Orientation.h"

#include <algorithm>
#include <exiv2/exiv2.hpp>

#include "imaging/metadata/Exiv2Library.h"

namespace brixel {
namespace {

// The turn reads rows and writes columns (or the other way round); square tiles keep both
// in cache.
constexpr int kTile = 64;

// Where the shown pixel (x, y) lies in the stored w x h picture.
template <int kOrientation>
void Gather(const Raster& stored, Raster& shown) {
  const int w = stored.width;
  const int h = stored.height;
  for (int y0 = 0; y0 < shown.height; y0 += kTile) {
    const int y1 = std::min(shown.height, y0 + kTile);
    for (int x0 = 0; x0 < shown.width; x0 += kTile) {
      const int x1 = std::min(shown.width, x0 + kTile);
      for (int y = y0; y < y1; ++y) {
        std::uint32_t* out = shown.Row(y);
        for (int x = x0; x < x1; ++x) {
          int sx = x, sy = y;
          if constexpr (kOrientation == 2) sx = w - 1 - x;
          if constexpr (kOrientation == 3) sx = w - 1 - x, sy = h - 1 - y;
          if constexpr (kOrientation == 4) sy = h - 1 - y;
          if constexpr (kOrientation == 5) sx = y, sy = x;
          if constexpr (kOrientation == 6) sx = y, sy = h - 1 - x;
          if constexpr (kOrientation == 7) sx = w - 1 - y, sy = h - 1 - x;
          if constexpr (kOrientation == 8) sx = w - 1 - y, sy = x;
          out[x] = stored.At(sx, sy);
        }
      }
    }
  }
}

}  // namespace

int ExifOrientation(std::span<const std::uint8_t> tiff) {
  if (tiff.empty()) return 1;
  metadata::PrepareExiv2();
  try {
    Exiv2::ExifData exif;
    Exiv2::ExifParser::decode(exif, tiff.data(), static_cast<std::uint32_t>(tiff.size()));
    return metadata::OrientationOf(exif);
  } catch (...) {
    // A damaged EXIF block says nothing reliable about the orientation.
    return 1;
  }
}

Raster ApplyOrientation(const Raster& stored, int orientation) {
  if (orientation < 2 || orientation > 8) return stored;
  Raster shown = OrientationSwapsSides(orientation) ? Raster(stored.height, stored.width)
                                                    : Raster(stored.width, stored.height);
  switch (orientation) {
    case 2:
      Gather<2>(stored, shown);
      break;
    case 3:
      Gather<3>(stored, shown);
      break;
    case 4:
      Gather<4>(stored, shown);
      break;
    case 5:
      Gather<5>(stored, shown);
      break;
    case 6:
      Gather<6>(stored, shown);
      break;
    case 7:
      Gather<7>(stored, shown);
      break;
    default:
      Gather<8>(stored, shown);
      break;
  }
  return shown;
}

int OrientationAfterQuarterTurn(int orientation) {
  // Each orientation is a number of clockwise quarter turns after an optional mirror;
  // one more turn adds one to the count and keeps the mirror.
  switch (orientation) {
    case 6:
      return 3;
    case 3:
      return 8;
    case 8:
      return 1;
    case 2:
      return 7;
    case 7:
      return 4;
    case 4:
      return 5;
    case 5:
      return 2;
    default:
      return 6;  // 1 and anything invalid (shown as 1)
  }
}

}  // namespace brixel
