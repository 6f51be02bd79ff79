// Source-over and opaque drawing of a logo raster onto the canvas.
#include "imaging/overlay/BlendLogo.h"

#include <algorithm>

namespace brixel {

namespace {

inline constexpr int kLogoMargin = 10;

// Rounds to the nearest value: 200 x 100 = 20000 gives (20000 + 127) / 255 = 78.
std::uint32_t DivideBy255Rounded(std::uint32_t value) { return (value + 127) / 255; }

// With logo alpha 255 and master 128: weight 128 and keep 127. A logo red of 200 over a canvas red
// of 0 gives (25600 + 127) / 255 = 100. A weight of 0 leaves the canvas pixel untouched.
std::uint32_t BlendPixel(std::uint32_t canvas, std::uint32_t logo, std::uint32_t master_alpha) {
  const std::uint32_t weight = DivideBy255Rounded(AlphaOf(logo) * master_alpha);
  if (weight == 0) return canvas;
  const std::uint32_t keep = 255 - weight;
  auto mix = [&](std::uint8_t over, std::uint8_t under) {
    return static_cast<std::uint8_t>(DivideBy255Rounded(over * weight + under * keep));
  };
  // The canvas pixel's own alpha is carried over, not blended.
  return MakeArgb(AlphaOf(canvas), mix(RedOf(logo), RedOf(canvas)), mix(GreenOf(logo), GreenOf(canvas)),
                  mix(BlueOf(logo), BlueOf(canvas)));
}

}  // namespace

void DrawLogoAt(Raster& canvas, const Raster& logo, int x, int y, LogoMode mode, std::uint32_t master_alpha) {
  if (canvas.Empty() || logo.Empty()) return;
  // Clamped so that weight stays within 0..255.
  master_alpha = std::min<std::uint32_t>(master_alpha, 255);
  // Clip in 64-bit so that extreme positions cannot overflow.
  const std::int64_t first_x = std::max<std::int64_t>(0, x);
  const std::int64_t first_y = std::max<std::int64_t>(0, y);
  const std::int64_t end_x = std::min<std::int64_t>(canvas.width, std::int64_t{x} + logo.width);
  const std::int64_t end_y = std::min<std::int64_t>(canvas.height, std::int64_t{y} + logo.height);
  // Nothing to draw when the logo lies wholly off the canvas.
  if (first_x >= end_x || first_y >= end_y) return;

  for (std::int64_t cy = first_y; cy < end_y; ++cy) {
    std::uint32_t* dst = canvas.Row(static_cast<int>(cy));
    // cy - y is never negative because first_y is at least y; the same holds for cx - x.
    const std::uint32_t* src = logo.Row(static_cast<int>(cy - y));
    for (std::int64_t cx = first_x; cx < end_x; ++cx) {
      const std::uint32_t over = src[cx - x];
      std::uint32_t& under = dst[cx];
      if (mode == LogoMode::Opaque) {
        // Colour bytes are replaced; the canvas alpha byte is kept.
        under = (under & 0xFF000000u) | (over & 0x00FFFFFFu);
      } else {
        under = BlendPixel(under, over, master_alpha);
      }
    }
  }
}

void DrawLogoBottomRight(Raster& canvas, const Raster& logo, LogoMode mode, std::uint32_t master_alpha) {
  // A 1600x1200 canvas with a 200x100 logo gives x = 1390 and y = 1090. A logo wider than the
  // canvas gives a negative x, which DrawLogoAt clips.
  const std::int64_t x = std::int64_t{canvas.width} - logo.width - kLogoMargin;
  const std::int64_t y = std::int64_t{canvas.height} - logo.height - kLogoMargin;
  // Both sides are at most kMaxImageSide, so x and y fit in an int.
  DrawLogoAt(canvas, logo, static_cast<int>(x), static_cast<int>(y), mode, master_alpha);
}

}  // namespace brixel
