// Writers for the small PNG, GIF and BMP pictures of the overlay tests.
#include "OverlayTestPictures.h"

#include <gif_lib.h>
#include <png.h>

#include <csetjmp>
#include <fstream>
#include <stdexcept>

namespace brixel::test {

namespace {

// libpng's write callback: appends each chunk of output to the vector registered through
// png_set_write_fn.
void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Samples per pixel for each PNG colour type: grey 1, RGB 3, palette index 1, grey with alpha 2.
// Any other type, such as 6, is counted as 4.
int ChannelsOf(int color_type) {
  switch (color_type) {
    case 0: return 1;
    case 2: return 3;
    case 3: return 1;
    case 4: return 2;
    default: return 4;
  }
}

// Packs one row of samples into PNG bytes (big-endian 16-bit, MSB-first below 8 bits).
std::vector<png_byte> PackRow(const PngPicture& p, int y) {
  const int channels = ChannelsOf(p.color_type);
  const std::size_t count = static_cast<std::size_t>(p.width) * channels;
  const std::uint16_t* row = p.samples.data() + count * y;
  // Rounds the byte count up. For example, four 2-bit samples take (8 + 7) / 8 = 1 byte.
  std::vector<png_byte> bytes((count * p.bit_depth + 7) / 8);
  for (std::size_t i = 0; i < count; ++i) {
    if (p.bit_depth == 16) {
      bytes[2 * i] = static_cast<png_byte>(row[i] >> 8);
      bytes[2 * i + 1] = static_cast<png_byte>(row[i]);
    } else if (p.bit_depth == 8) {
      bytes[i] = static_cast<png_byte>(row[i]);
    } else {
      const std::size_t bit = i * p.bit_depth;
      // Below 8 bits the first sample goes in the highest bits, and |= relies on the zero-filled
      // vector. With depth 2, samples {0, 1, 2, 1} shift by 6, 4, 2 and 0, giving 0x19.
      bytes[bit / 8] |= static_cast<png_byte>(row[i] << (8 - p.bit_depth - bit % 8));
    }
  }
  return bytes;
}

// Takes only raw pointers, so the frame marked by setjmp holds no objects with destructors for a
// libpng error longjmp to skip.
bool WritePng(png_structp png, png_infop info, const PngPicture* p, png_bytepp rows, png_colorp palette,
              png_color_16p trns_color) {
  // A libpng error jumps back here with a nonzero value, and the function reports failure.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, p->width, p->height, p->bit_depth, p->color_type,
               p->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!p->palette.empty()) png_set_PLTE(png, info, palette, static_cast<int>(p->palette.size()));
  // Palette alphas take precedence; a tRNS colour is written only when there are none.
  if (!p->palette_alpha.empty()) {
    png_set_tRNS(png, info, const_cast<png_bytep>(p->palette_alpha.data()),
                 static_cast<int>(p->palette_alpha.size()), nullptr);
  } else if (trns_color != nullptr) {
    png_set_tRNS(png, info, nullptr, 0, trns_color);
  }
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

// All rows are packed before writing and the vectors outlive WritePng, so the row pointers stay
// valid. The write struct is destroyed on both success and failure before any throw.
std::vector<std::uint8_t> EncodePng(const PngPicture& p) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, AppendToVector, nullptr);

  std::vector<std::vector<png_byte>> packed;
  for (int y = 0; y < p.height; ++y) packed.push_back(PackRow(p, y));
  std::vector<png_bytep> rows;
  for (auto& row : packed) rows.push_back(row.data());
  std::vector<png_color> palette;
  for (const PngColor& c : p.palette) palette.push_back({c.red, c.green, c.blue});
  png_color_16 trns{};
  png_color_16p trns_pointer = nullptr;
  // A grey transparent value takes precedence over an RGB one when both are set.
  if (p.trns_gray) {
    trns.gray = *p.trns_gray;
    trns_pointer = &trns;
  } else if (p.trns_rgb) {
    trns.red = (*p.trns_rgb)[0];
    trns.green = (*p.trns_rgb)[1];
    trns.blue = (*p.trns_rgb)[2];
    trns_pointer = &trns;
  }
  const bool ok = WritePng(png, info, &p, rows.data(), palette.data(), trns_pointer);
  png_destroy_write_struct(&png, &info);
  if (!ok) throw std::runtime_error("test PNG could not be written");
  return out;
}

namespace {

// giflib's output callback: appends the bytes to the vector passed to EGifOpen and returns length
// to report all of them written.
int AppendGifBytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

}  // namespace

std::vector<std::uint8_t> EncodeGif(int width, int height, const std::vector<PngColor>& palette,
                                    const std::vector<std::uint8_t>& indices, std::optional<int> transparent_index) {
  std::vector<std::uint8_t> out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, AppendGifBytes, &error);
  if (gif == nullptr) throw std::runtime_error("test GIF could not be started");
  // The colour map size is the smallest power of two that is at least 2 and holds the palette; for
  // example, 3 colours need 4.
  int map_size = 2;
  while (map_size < static_cast<int>(palette.size())) map_size *= 2;
  ColorMapObject* map = GifMakeMapObject(map_size, nullptr);
  for (std::size_t i = 0; i < palette.size(); ++i) {
    map->Colors[i] = GifColorType{palette[i].red, palette[i].green, palette[i].blue};
  }
  bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK;
  // The graphics control extension is written only when a transparent index is given, and before
  // the image descriptor.
  if (ok && transparent_index) {
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    gcb.TransparentColor = *transparent_index;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&gcb, extension);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK;
  }
  // Once ok is false, no further giflib writes happen, but the file is still closed and the map
  // freed before the throw.
  ok = ok && EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < height; ++y) {
    // indices must hold width * height entries, one row per line, in row order.
    auto* line = const_cast<GifPixelType*>(indices.data() + static_cast<std::size_t>(y) * width);
    ok = EGifPutLine(gif, line, width) == GIF_OK;
  }
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  if (!ok) throw std::runtime_error("test GIF could not be written");
  return out;
}

namespace {

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

// Writes a 14-byte file header and a 40-byte info header, so pixel data starts at byte 54. Rows
// run bottom-up, each pixel as B, G, R, A; 32-bit rows need no padding. For example, 200 x 100
// gives 80000 data bytes in an 80054-byte file.
std::vector<std::uint8_t> EncodeBmp32(const Raster& argb) {
  const std::uint32_t image_size = static_cast<std::uint32_t>(argb.width) * argb.height * 4;
  std::vector<std::uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  PutLe(out, 14 + 40 + image_size, 4);
  PutLe(out, 0, 4);
  PutLe(out, 14 + 40, 4);
  PutLe(out, 40, 4);  // BITMAPINFOHEADER
  PutLe(out, argb.width, 4);
  PutLe(out, argb.height, 4);  // positive: bottom-up
  PutLe(out, 1, 2);
  PutLe(out, 32, 2);
  PutLe(out, 0, 4);  // BI_RGB
  PutLe(out, image_size, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  // Starts at the last row because the positive height in the header marks bottom-up storage.
  for (int y = argb.height - 1; y >= 0; --y) {
    for (int x = 0; x < argb.width; ++x) {
      const std::uint32_t p = argb.At(x, y);
      out.push_back(BlueOf(p));
      out.push_back(GreenOf(p));
      out.push_back(RedOf(p));
      out.push_back(AlphaOf(p));
    }
  }
  return out;
}

// Truncates any existing file and throws if the open or the write failed.
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
}

// Fills row by row, calling fn(x, y) once per pixel.
Raster MakeRaster(int width, int height, const std::function<std::uint32_t(int, int)>& fn) {
  Raster raster(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) raster.At(x, y) = fn(x, y);
  }
  return raster;
}

// A fixed, opaque pattern. Red stays within 20..199, green within 30..189 and blue within 40..189,
// so pure white, pure blue or pure red logos always differ from it.
Raster MakePhoto(int width, int height) {
  return MakeRaster(width, height, [](int x, int y) {
    return MakeArgb(255, static_cast<std::uint8_t>(20 + (x * 7) % 180), static_cast<std::uint8_t>(30 + (y * 5) % 160),
                    static_cast<std::uint8_t>(40 + ((x + y) * 3) % 150));
  });
}

}  // namespace brixel::test
