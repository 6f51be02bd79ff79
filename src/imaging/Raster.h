// The 32-bit ARGB raster every part of the image engine works on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace brixel {

// Largest picture we decode. Checked against the header before any pixel memory is
// allocated, so a hostile header cannot make us reserve gigabytes.
inline constexpr std::int64_t kMaxImagePixels = 150'000'000;  // 600 MB as ARGB
inline constexpr int kMaxImageSide = 65'535;

// One pixel is a uint32_t 0xAARRGGBB. On little-endian machines its bytes lie in memory
// as B, G, R, A, which is libjpeg-turbo's JCS_EXT_BGRA layout, so JPEG rows decode and
// encode straight into and out of a raster without a conversion pass.
struct Raster {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // row-major, stride == width

  Raster() = default;
  // Sizes the raster; throws brixel::Error(TooLarge) beyond the limits above and
  // InvalidArgument for negative sides. Pixel contents are unspecified.
  Raster(int w, int h);
  void Resize(int w, int h);

  bool Empty() const { return width <= 0 || height <= 0; }
  std::uint32_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width); }
  const std::uint32_t* Row(int y) const {
    return pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
  }
  std::uint32_t& At(int x, int y) { return Row(y)[x]; }
  std::uint32_t At(int x, int y) const { return Row(y)[x]; }
};

inline constexpr std::uint32_t MakeArgb(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (std::uint32_t{a} << 24) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | std::uint32_t{b};
}
inline constexpr std::uint8_t AlphaOf(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 24); }
inline constexpr std::uint8_t RedOf(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 16); }
inline constexpr std::uint8_t GreenOf(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 8); }
inline constexpr std::uint8_t BlueOf(std::uint32_t p) { return static_cast<std::uint8_t>(p); }

// Throws TooLarge when w x h exceeds the limits; used by decoders before allocating.
void CheckImageSize(std::int64_t w, std::int64_t h);

}  // namespace brixel
