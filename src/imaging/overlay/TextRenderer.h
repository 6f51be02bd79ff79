// Drawing one line of white, bold, anti-aliased text onto a canvas.
#pragma once

#include <string_view>

#include "imaging/Raster.h"

namespace brixel {

// Point size to pixels at 96 dots per inch, rounded to the nearest whole pixel.
int PointsToPixels(int points);

// The line box of a text at `pixel_size` (the em size): the sum of the glyph advances,
// and the ascender and descender of the font, in whole pixels.
struct TextLineMetrics {
  int advance_width = 0;
  int ascent = 0;   // from the top of the line box down to the baseline
  int descent = 0;  // from the baseline down to the bottom of the line box
};
TextLineMetrics MeasureTextLine(std::string_view utf8, int pixel_size);

// Draws `utf8` as one line whose line box starts at (left, top): the ascender line lies
// at `top` and the pen starts at `left`. Only glyph pixels change; each moves toward
// white by the glyph's coverage. Everything past the canvas edges is cut off. A pixel
// size below 1 draws nothing. Throws Error(Font) when no font can be opened.
// Safe to call from several threads at once (each thread has its own FreeType face).
void DrawTextLine(Raster& canvas, int left, int top, std::string_view utf8, int pixel_size);

}  // namespace brixel
