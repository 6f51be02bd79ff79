// Stamping the text and the logo of the overlay pipeline onto a fitted canvas.
#pragma once

#include "imaging/Raster.h"
#include "imaging/ResizeImage.h"

namespace brixel {

// Draws the text line (when add_text) at the top-left corner (5, 5), then the logo
// (when add_logo) at the bottom-right corner, so where both meet the logo lies on top.
// The logo file is read on every call. Errors: Error(Font) when no font is installed,
// Error(InvalidArgument) for a font size beyond 1000 points, and the logo errors of
// LoadLogo (missing file, damaged picture). A font size below 1 point draws no text.
void ApplyOverlay(Raster& canvas, const OverlayOptions& overlay);

}  // namespace brixel
