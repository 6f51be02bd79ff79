// The overlay steps between the fit and the encoding: text first, then the logo.
#include "imaging/overlay/ApplyOverlay.h"

#include <string>

#include "common/Error.h"
#include "imaging/overlay/BlendLogo.h"
#include "imaging/overlay/LogoLoader.h"
#include "imaging/overlay/TextRenderer.h"

namespace brixel {

namespace {

inline constexpr int kTextLeft = 5;
inline constexpr int kTextTop = 5;
// Far above any size a photo caption needs; keeps a mistyped size from making FreeType
// render glyph bitmaps of gigabytes.
inline constexpr int kMaxFontPoints = 1000;

}  // namespace

void ApplyOverlay(Raster& canvas, const OverlayOptions& overlay) {
  if (overlay.add_text) {
    if (overlay.font_size > kMaxFontPoints) {
      throw Error(ErrorCode::InvalidArgument, "Font size " + std::to_string(overlay.font_size) +
                                                  " is too large (at most " + std::to_string(kMaxFontPoints) +
                                                  " points)");
    }
    DrawTextLine(canvas, kTextLeft, kTextTop, overlay.text, PointsToPixels(overlay.font_size));
  }
  if (overlay.add_logo) {
    const LogoPicture logo = LoadLogo(overlay.logo_path);
    DrawLogoBottomRight(canvas, logo.pixels, logo.mode, overlay.master_alpha);
  }
}

}  // namespace brixel
