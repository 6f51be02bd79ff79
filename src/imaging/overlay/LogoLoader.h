// Loading the logo file for the overlay: its pixels and how they are to be drawn.
#pragma once

#include <filesystem>

#include "imaging/Raster.h"
#include "imaging/overlay/BlendLogo.h"

namespace brixel {

struct LogoPicture {
  Raster pixels;  // empty: nothing to draw
  LogoMode mode = LogoMode::Blend;
};

// Reads the logo afresh (the user may replace the file between photos).
// - Unrecognised content: an empty logo, no error.
// - Missing or unreadable file: Error(Io) naming the path.
// - Damaged picture: the decoder's error, with the logo path in its text.
// - PNG: its own transparency (tRNS colour, palette alpha, alpha channel) in blend
//   mode; a PNG without transparency is drawn opaque.
// - BMP, GIF, JPEG: blend mode with every pixel opaque, except that a 32-bit BMP keeps
//   its fourth byte as alpha. A GIF's transparent colour is drawn as its colour.
// - WebP, HEIF, AVIF: their alpha in blend mode; without transparent pixels opaque.
LogoPicture LoadLogo(const std::filesystem::path& path);

}  // namespace brixel
