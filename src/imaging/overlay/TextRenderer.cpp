// FreeType rendering of the overlay text, with one FreeType library and face per thread.
#include "imaging/overlay/TextRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <cmath>
#include <cstdint>
#include <string>

#include "common/Error.h"
#include "imaging/overlay/OverlayFont.h"
#include "imaging/overlay/Utf8CodePoints.h"

namespace brixel {

namespace {

// FreeType objects must not be shared between threads, and conversions run on several
// threads at once, so every thread opens the font once and keeps it until it ends.
class ThreadFont {
 public:
  ~ThreadFont() {
    if (face_ != nullptr) FT_Done_Face(face_);
    if (library_ != nullptr) FT_Done_FreeType(library_);
  }

  FT_Face Face(int pixel_size) {
    if (face_ == nullptr) Open();
    if (pixel_size != current_size_) {
      if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixel_size)) != 0) {
        throw Error(ErrorCode::Font, "Cannot set the text size to " + std::to_string(pixel_size) + " pixels");
      }
      current_size_ = pixel_size;
    }
    return face_;
  }
  bool Embolden() const { return embolden_; }

 private:
  void Open() {
    const OverlayFontFile& font = FindOverlayFont();
    if (library_ == nullptr && FT_Init_FreeType(&library_) != 0) {
      library_ = nullptr;
      throw Error(ErrorCode::Font, "Cannot initialise FreeType to draw the text");
    }
    if (FT_New_Face(library_, font.path.c_str(), font.face_index, &face_) != 0) {
      face_ = nullptr;
      throw Error(ErrorCode::Font, "Cannot open the font file " + font.path);
    }
    embolden_ = font.embolden;
  }

  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  bool embolden_ = false;
  int current_size_ = 0;
};

ThreadFont& CurrentThreadFont() {
  thread_local ThreadFont font;
  return font;
}

int CeilPixels(FT_Pos value_26_6) { return static_cast<int>((value_26_6 + 63) >> 6); }

// Loads one glyph (outline, emboldened where the font has no bold face); false when the
// font cannot load it, in which case the glyph is skipped.
bool LoadGlyph(FT_Face face, FT_UInt glyph_index, bool embolden) {
  if (FT_Load_Glyph(face, glyph_index, FT_LOAD_DEFAULT) != 0) return false;
  if (embolden) FT_GlyphSlot_Embolden(face->glyph);
  return true;
}

// Walks the glyphs of a line, calling visit(glyph_slot, pen_x in 26.6 pixels) for each,
// until visit returns false.
template <typename Visit>
void LayOutLine(FT_Face face, bool embolden, const std::u32string& code_points, Visit visit) {
  std::int64_t pen_x = 0;
  FT_UInt previous = 0;
  const bool kerning = FT_HAS_KERNING(face);
  for (char32_t code_point : code_points) {
    const FT_UInt glyph_index = FT_Get_Char_Index(face, code_point);
    if (kerning && previous != 0 && glyph_index != 0) {
      FT_Vector delta{};
      if (FT_Get_Kerning(face, previous, glyph_index, FT_KERNING_DEFAULT, &delta) == 0) pen_x += delta.x;
    }
    previous = glyph_index;
    if (!LoadGlyph(face, glyph_index, embolden)) continue;
    if (!visit(face->glyph, pen_x)) return;
    pen_x += face->glyph->advance.x;
  }
}

// Moves a canvas pixel toward white by `coverage` (0..255), rounding to nearest.
std::uint32_t TowardWhite(std::uint32_t pixel, unsigned coverage) {
  auto lift = [coverage](unsigned channel) { return channel + ((255u - channel) * coverage + 127u) / 255u; };
  return MakeArgb(AlphaOf(pixel), static_cast<std::uint8_t>(lift(RedOf(pixel))),
                  static_cast<std::uint8_t>(lift(GreenOf(pixel))), static_cast<std::uint8_t>(lift(BlueOf(pixel))));
}

void DrawGlyphBitmap(Raster& canvas, const FT_Bitmap& bitmap, int x0, int y0) {
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.buffer == nullptr) return;
  const int rows = static_cast<int>(bitmap.rows);
  const int cols = static_cast<int>(bitmap.width);
  for (int r = 0; r < rows; ++r) {
    const int y = y0 + r;
    if (y < 0 || y >= canvas.height) continue;
    const unsigned char* coverage = bitmap.buffer + static_cast<std::ptrdiff_t>(r) * bitmap.pitch;
    std::uint32_t* row = canvas.Row(y);
    for (int c = 0; c < cols; ++c) {
      const int x = x0 + c;
      if (x < 0 || x >= canvas.width || coverage[c] == 0) continue;
      row[x] = TowardWhite(row[x], coverage[c]);
    }
  }
}

}  // namespace

int PointsToPixels(int points) {
  // points x 96 / 72 = points x 4 / 3 never falls exactly on a half, so the rounding
  // direction for halves does not matter here.
  return static_cast<int>(std::lround(static_cast<double>(points) * 96.0 / 72.0));
}

TextLineMetrics MeasureTextLine(std::string_view utf8, int pixel_size) {
  TextLineMetrics metrics;
  if (pixel_size < 1) return metrics;
  ThreadFont& font = CurrentThreadFont();
  FT_Face face = font.Face(pixel_size);
  metrics.ascent = CeilPixels(face->size->metrics.ascender);
  metrics.descent = CeilPixels(-face->size->metrics.descender);
  std::int64_t width = 0;
  LayOutLine(face, font.Embolden(), DecodeUtf8(utf8), [&](FT_GlyphSlot slot, std::int64_t pen_x) {
    width = pen_x + slot->advance.x;
    return true;
  });
  metrics.advance_width = static_cast<int>((width + 32) >> 6);
  return metrics;
}

void DrawTextLine(Raster& canvas, int left, int top, std::string_view utf8, int pixel_size) {
  if (pixel_size < 1 || canvas.Empty()) return;
  ThreadFont& font = CurrentThreadFont();
  FT_Face face = font.Face(pixel_size);
  const std::int64_t baseline = std::int64_t{top} + CeilPixels(face->size->metrics.ascender);
  // A glyph's ink may start a little left of its pen position; once the pen is this far
  // past the right edge nothing further can become visible.
  const std::int64_t stop_x = std::int64_t{canvas.width} + 2 * std::int64_t{pixel_size};
  LayOutLine(face, font.Embolden(), DecodeUtf8(utf8), [&](FT_GlyphSlot slot, std::int64_t pen_x) {
    const std::int64_t pen_pixel = std::int64_t{left} + ((pen_x + 32) >> 6);
    if (pen_pixel > stop_x) return false;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return true;
    const std::int64_t x0 = pen_pixel + slot->bitmap_left;
    const std::int64_t y0 = baseline - slot->bitmap_top;
    const bool off_canvas = x0 >= canvas.width || y0 >= canvas.height || x0 + slot->bitmap.width <= 0 ||
                            y0 + slot->bitmap.rows <= 0;
    if (off_canvas) return true;  // also keeps x0 and y0 within int range below
    DrawGlyphBitmap(canvas, slot->bitmap, static_cast<int>(x0), static_cast<int>(y0));
    return true;
  });
}

}  // namespace brixel
