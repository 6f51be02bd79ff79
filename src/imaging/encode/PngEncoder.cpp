// PNG output through libpng, built in memory so the file can be written atomically.
#include "imaging/encode/PngEncoder.h"

#include <png.h>

#include <cstdio>
#include <string>

#include "common/Error.h"
#include "imaging/encode/EncodeFailure.h"

namespace brixel {
namespace {

struct PngWriteState {
  std::vector<std::uint8_t>* out = nullptr;
  char message[256] = {};
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* state = static_cast<PngWriteState*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", message ? message : "unknown error");
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void OnPngWrite(png_structp png, png_bytep data, png_size_t length) {
  auto* state = static_cast<PngWriteState*>(png_get_io_ptr(png));
  bool failed = false;
  try {
    state->out->insert(state->out->end(), data, data + length);
  } catch (...) {
    failed = true;
  }
  // Raised outside the catch block: png_error jumps away and must not skip the
  // clean-up of an exception in flight.
  if (failed) png_error(png, "out of memory");
}

void OnPngFlush(png_structp) {}

// The only function holding a setjmp. Nothing with a destructor lives in it, so the
// long jump of an error skips no clean-up; `row` is a buffer of the caller.
bool WritePngImage(png_structp png, png_infop info, const Raster& raster, bool keep_alpha, png_bytep row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(raster.width), static_cast<png_uint_32>(raster.height), 8,
               keep_alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < raster.height; ++y) {
    const std::uint32_t* src = raster.Row(y);
    png_bytep dst = row;
    for (int x = 0; x < raster.width; ++x) {
      const std::uint32_t p = src[x];
      *dst++ = RedOf(p);
      *dst++ = GreenOf(p);
      *dst++ = BlueOf(p);
      if (keep_alpha) *dst++ = AlphaOf(p);
    }
    png_write_row(png, row);
  }
  png_write_end(png, info);
  return true;
}

struct PngWriteHandles {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngWriteHandles() {
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
  }
};

}  // namespace

bool HasTransparentPixel(const Raster& raster) {
  for (std::uint32_t p : raster.pixels) {
    if (AlphaOf(p) != 0xFF) return true;
  }
  return false;
}

std::vector<std::uint8_t> EncodePng(const Raster& raster, bool keep_alpha) {
  if (raster.Empty()) throw Error(ErrorCode::InvalidArgument, "Cannot write an empty picture as PNG");

  std::vector<std::uint8_t> out;
  std::vector<png_byte> row(static_cast<std::size_t>(raster.width) * (keep_alpha ? 4 : 3));
  PngWriteState state;
  state.out = &out;

  PngWriteHandles handles;
  handles.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
  if (!handles.png) throw EncodeFailure("Unable to encode PNG: out of memory", "PNG", "out of memory");
  handles.info = png_create_info_struct(handles.png);
  if (!handles.info) throw EncodeFailure("Unable to encode PNG: out of memory", "PNG", "out of memory");
  png_set_write_fn(handles.png, &state, OnPngWrite, OnPngFlush);

  if (!WritePngImage(handles.png, handles.info, raster, keep_alpha, row.data())) {
    throw EncodeFailure(std::string("Unable to encode PNG: ") + state.message, "PNG", state.message);
  }
  return out;
}

}  // namespace brixel
