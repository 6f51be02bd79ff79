// libpng reading of PNG logos with their tRNS colour, palette alpha or alpha channel.
#include "imaging/overlay/PngWithAlpha.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/Error.h"
#include "imaging/ImageDecoder.h"

namespace brixel {

namespace {

// Where libpng reads from and where it leaves its error text. Plain data only: it lives
// across setjmp/longjmp.
struct PngSession {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t position = 0;
  char message[200] = {};
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* session = static_cast<PngSession*>(png_get_io_ptr(png));
  if (length > session->size - session->position) png_error(png, "unexpected end of data");
  std::memcpy(out, session->data + session->position, length);
  session->position += length;
}

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* session = static_cast<PngSession*>(png_get_error_ptr(png));
  std::strncpy(session->message, message != nullptr ? message : "unknown error", sizeof session->message - 1);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

struct PngReader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngReader() { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); }
};

// What the header and the tRNS chunk say, and the row size after our transformations.
struct PngLayout {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int color_type = 0;
  bool has_trns = false;
  int palette_entries_below_255 = 0;
  png_color single_transparent = {0, 0, 0};  // colour of the one palette entry below 255
  png_size_t row_bytes = 0;
};

// Reads the header and sets up decoding to 8-bit RGBA. The tRNS chunk is expanded by
// libpng into an alpha channel: for colour types 0 and 2 it compares each pixel with the
// transparent colour at the file's own bit depth (before 16-bit samples are cut to 8),
// so two colours that differ only in their low byte are not confused.
// Holds no C++ object across setjmp.
bool ReadLayout(PngReader* reader, PngLayout* layout) {
  png_structp png = reader->png;
  png_infop info = reader->info;
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  layout->width = png_get_image_width(png, info);
  layout->height = png_get_image_height(png, info);
  layout->color_type = png_get_color_type(png, info);
  layout->has_trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (layout->has_trns && layout->color_type == PNG_COLOR_TYPE_PALETTE) {
    png_bytep alphas = nullptr;
    int alpha_count = 0;
    png_colorp palette = nullptr;
    int palette_count = 0;
    png_get_tRNS(png, info, &alphas, &alpha_count, nullptr);
    png_get_PLTE(png, info, &palette, &palette_count);
    for (int i = 0; i < alpha_count && i < palette_count; ++i) {
      if (alphas[i] < 255) {
        ++layout->palette_entries_below_255;
        layout->single_transparent = palette[i];
      }
    }
  }
  png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, tRNS to alpha
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // opaque alpha where the file has none
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  layout->row_bytes = png_get_rowbytes(png, info);
  return true;
}

bool ReadPixels(PngReader* reader, png_bytepp rows) {
  if (setjmp(png_jmpbuf(reader->png))) return false;
  png_read_image(reader->png, rows);
  return true;
}

[[noreturn]] void ThrowCorrupt(const PngSession& session) {
  throw Error(ErrorCode::CorruptPicture, std::string("Damaged PNG picture: ") + session.message);
}

}  // namespace

void ReadPngWithAlpha(Raster& logo, std::span<const std::uint8_t> png, bool& has_alpha) {
  logo = Raster();
  has_alpha = false;

  PngSession session;
  session.data = png.data();
  session.size = png.size();
  if (png.size() < 8 || png_sig_cmp(png.data(), 0, 8) != 0) {
    throw Error(ErrorCode::CorruptPicture, "Damaged PNG picture: no PNG signature");
  }
  PngReader reader;
  reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &session, OnPngError, OnPngWarning);
  if (reader.png == nullptr) throw Error(ErrorCode::CorruptPicture, "Cannot start the PNG decoder");
  reader.info = png_create_info_struct(reader.png);
  if (reader.info == nullptr) throw Error(ErrorCode::CorruptPicture, "Cannot start the PNG decoder");
  png_set_read_fn(reader.png, &session, ReadFromMemory);

  PngLayout layout;
  if (!ReadLayout(&reader, &layout)) ThrowCorrupt(session);
  CheckImageSize(layout.width, layout.height);
  const std::size_t width = layout.width;
  if (layout.row_bytes != width * 4) {
    throw Error(ErrorCode::CorruptPicture, "Damaged PNG picture: unexpected row layout");
  }
  std::vector<png_byte> rgba(layout.row_bytes * layout.height);
  std::vector<png_bytep> rows(layout.height);
  for (png_uint_32 y = 0; y < layout.height; ++y) rows[y] = rgba.data() + y * layout.row_bytes;
  if (!ReadPixels(&reader, rows.data())) ThrowCorrupt(session);

  const bool single_palette_colour =
      layout.color_type == PNG_COLOR_TYPE_PALETTE && layout.palette_entries_below_255 == 1;
  Raster result(static_cast<int>(layout.width), static_cast<int>(layout.height));
  for (std::size_t i = 0; i < result.pixels.size(); ++i) {
    const png_byte* p = rgba.data() + i * 4;
    std::uint8_t alpha = p[3];
    if (single_palette_colour) {
      // One transparent palette entry marks a colour, whatever its alpha value says
      // (1 to 254 included): every pixel of that colour disappears, all others stay.
      const png_color& c = layout.single_transparent;
      alpha = (p[0] == c.red && p[1] == c.green && p[2] == c.blue) ? 0 : 255;
    }
    result.pixels[i] = MakeArgb(alpha, p[0], p[1], p[2]);
  }

  switch (layout.color_type) {
    case PNG_COLOR_TYPE_GRAY_ALPHA:
    case PNG_COLOR_TYPE_RGB_ALPHA:
      has_alpha = true;
      break;
    case PNG_COLOR_TYPE_PALETTE:
      has_alpha = layout.palette_entries_below_255 > 0;
      break;
    default:
      has_alpha = layout.has_trns;
      break;
  }
  logo = std::move(result);
}

void ReadPngWithAlpha(Raster& logo, std::istream& png, bool& has_alpha) {
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
  ReadPngWithAlpha(logo, bytes, has_alpha);
}

void LoadPngWithAlpha(Raster& logo, const std::filesystem::path& path, bool& has_alpha) noexcept {
  try {
    ReadPngWithAlpha(logo, ReadFileBytes(path), has_alpha);
  } catch (...) {
    // The logo was already decoded once by the pipeline; if this second reading fails
    // the logo is simply left out.
    logo = Raster();
    has_alpha = false;
  }
}

}  // namespace brixel
