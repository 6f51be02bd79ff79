// Probing, decoding and choosing the drawing mode of the logo file.
#include "imaging/overlay/LogoLoader.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/Error.h"
#include "imaging/ImageDecoder.h"
#include "imaging/ImageKind.h"
#include "imaging/encode/PngEncoder.h"
#include "imaging/overlay/PngWithAlpha.h"

namespace brixel {

namespace {

void MakeOpaque(Raster& raster) {
  for (std::uint32_t& pixel : raster.pixels) pixel |= 0xFF000000u;
}

// The decoder gives a BMP's fourth byte as alpha. Many programs write 32-bit BMPs with
// that byte simply left 0; taken as alpha such a logo would never show, so a fourth byte
// that is 0 everywhere counts as unused.
void KeepBmpAlphaUnlessUnused(Raster& raster) {
  const bool all_zero =
      std::all_of(raster.pixels.begin(), raster.pixels.end(), [](std::uint32_t p) { return AlphaOf(p) == 0; });
  if (all_zero) MakeOpaque(raster);
}

}  // namespace

LogoPicture LoadLogo(const std::filesystem::path& path) {
  LogoPicture logo;
  ImageKind kind = ikNone;
  std::vector<std::uint8_t> bytes;
  try {
    kind = ProbeImageFile(path);
    if (kind == ikNone) return logo;
    bytes = ReadFileBytes(path);
  } catch (const Error& error) {
    // The file layer's text names the path; say that it is the logo, not the photo.
    throw Error(error.Code(), std::string("Cannot use the logo: ") + error.what(),
                {"brixel::LogoLoader", BRIXEL_TR_NOOP("brixel::LogoLoader", "Kan het logo niet gebruiken: %1"),
                 {ErrorWords(error)}});
  }
  try {
    logo.pixels = DecodeImage(bytes);
  } catch (const Error& error) {
    throw Error(error.Code(), "Cannot use the logo " + path.string() + ": " + error.what(),
                {"brixel::LogoLoader", BRIXEL_TR_NOOP("brixel::LogoLoader", "Kan het logo %1 niet gebruiken: %2"),
                 {path.string(), ErrorWords(error)}});
  }

  switch (kind) {
    case ikPng: {
      // Read again for the transparency the PNG declares. The bytes are those already
      // read and decoded once, so a failure here is unexpected; it leaves the logo out.
      bool has_alpha = false;
      try {
        ReadPngWithAlpha(logo.pixels, bytes, has_alpha);
      } catch (const Error&) {
        logo.pixels = Raster();
      }
      logo.mode = has_alpha ? LogoMode::Blend : LogoMode::Opaque;
      break;
    }
    case ikBmp:
      KeepBmpAlphaUnlessUnused(logo.pixels);
      logo.mode = LogoMode::Blend;
      break;
    case ikWebp:
    case ikHeif:
    case ikAvif:
      // Their alpha is real (255 where the file has none), as a PNG's is.
      logo.mode = HasTransparentPixel(logo.pixels) ? LogoMode::Blend : LogoMode::Opaque;
      break;
    default:
      MakeOpaque(logo.pixels);
      logo.mode = LogoMode::Blend;
      break;
  }
  return logo;
}

}  // namespace brixel
