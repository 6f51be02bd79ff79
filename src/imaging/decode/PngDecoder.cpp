// libpng driven PNG decoding into B,G,R,A rows, without gamma correction.
#include "imaging/decode/PngDecoder.h"

#include <png.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/Error.h"
#include "imaging/Raster.h"
#include "imaging/decode/DecodeFailure.h"

static_assert(std::endian::native == std::endian::little,
              "B,G,R,A bytes are 0xAARRGGBB only on little endian");

namespace brixel::decode {

struct PngDecoder::State {
  png_structp png;
  png_infop info;
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos;
  char message[200];
};

namespace {

constexpr char kKind[] = "PNG";
constexpr std::uint8_t kSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
// Ancillary chunks libpng may allocate for (text, suggested palettes) say nothing about
// the pixels; libpng skips them unread. The ICC profile (iCCP) and EXIF (eXIf) are read.
constexpr png_byte kIgnoredChunks[] = "iTXt\0tEXt\0zTXt\0sPLT";
constexpr int kIgnoredChunkCount = 4;
constexpr png_alloc_size_t kChunkMemoryLimit = 8u * 1024u * 1024u;

std::uint32_t LoadBigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void OnRead(png_structp png, png_bytep out, std::size_t length) {
  auto* s = static_cast<PngDecoder::State*>(png_get_io_ptr(png));
  if (length > s->size - s->pos) png_error(png, "file is truncated");
  std::memcpy(out, s->data + s->pos, length);
  s->pos += length;
}

void OnError(png_structp png, png_const_charp message) {
  auto* s = static_cast<PngDecoder::State*>(png_get_error_ptr(png));
  std::snprintf(s->message, sizeof s->message, "%s", message != nullptr ? message : "unknown error");
  png_longjmp(png, 1);
}

// Warnings are the benign problems (a damaged ancillary chunk that is then dropped);
// the pixels are unaffected.
void OnWarning(png_structp, png_const_charp) {}

// The guarded call groups: each holds its own setjmp and nothing with a destructor,
// since longjmp skips C++ clean-up.
bool GuardedReadInfo(PngDecoder::State* s, int* passes) {
  png_structp png = s->png;
  png_infop info = s->info;
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, s, OnRead);
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  png_set_chunk_malloc_max(png, kChunkMemoryLimit);
  png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kIgnoredChunks, kIgnoredChunkCount);
  png_read_info(png, info);

  const int color_type = png_get_color_type(png, info);
  const int bit_depth = png_get_bit_depth(png, info);
  const bool has_trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (color_type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (color_type == PNG_COLOR_TYPE_GRAY && bit_depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (has_trns) png_set_tRNS_to_alpha(png);
  if (bit_depth == 16) png_set_scale_16(png);
  if (color_type == PNG_COLOR_TYPE_GRAY || color_type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_bgr(png);
  if ((color_type & PNG_COLOR_MASK_ALPHA) == 0 && !has_trns) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  *passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  return true;
}

// The profile and EXIF block found before the pixels. libpng has already dropped (with a
// warning) a profile it found damaged.
void ReadEmbedded(PngDecoder::State* s, EmbeddedData& embedded) {
  png_charp name = nullptr;
  int compression = 0;
  png_bytep profile = nullptr;
  png_uint_32 profile_size = 0;
  if (png_get_iCCP(s->png, s->info, &name, &compression, &profile, &profile_size) != 0 && profile != nullptr) {
    embedded.icc.assign(profile, profile + profile_size);
  }
  png_bytep exif = nullptr;
  png_uint_32 exif_size = 0;
  if (png_get_eXIf_1(s->png, s->info, &exif_size, &exif) != 0 && exif != nullptr) {
    embedded.exif.assign(exif, exif + exif_size);
  }
}

bool GuardedReadRows(PngDecoder::State* s, std::uint32_t* dst, std::ptrdiff_t stride, int count) {
  if (setjmp(png_jmpbuf(s->png))) return false;
  for (int i = 0; i < count; ++i)
    png_read_row(s->png, reinterpret_cast<png_bytep>(dst + i * stride), nullptr);
  return true;
}

bool GuardedReadImage(PngDecoder::State* s, png_bytepp rows) {
  if (setjmp(png_jmpbuf(s->png))) return false;
  png_read_image(s->png, rows);
  return true;
}

}  // namespace

PngDecoder::PngDecoder(std::span<const std::uint8_t> data) : state_(new State()) {
  // IHDR is always the first chunk, at a fixed place; its size is checked here so that
  // a hostile header is refused before libpng exists.
  if (data.size() < 8 || std::memcmp(data.data(), kSignature, 8) != 0)
    ThrowDamaged(kKind, "no PNG signature");
  if (data.size() < 8 + 8 + 13) ThrowDamaged(kKind, "file is truncated in the header");
  if (std::memcmp(data.data() + 12, "IHDR", 4) != 0) ThrowDamaged(kKind, "first chunk is not IHDR");
  const std::uint32_t ihdr_width = LoadBigEndian32(data.data() + 16);
  const std::uint32_t ihdr_height = LoadBigEndian32(data.data() + 20);
  CheckImageSize(ihdr_width, ihdr_height);

  State* s = state_.get();
  s->data = data.data();
  s->size = data.size();
  s->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, s, OnError, OnWarning);
  if (s->png == nullptr) throw OutOfMemory("Not enough memory to decode a PNG picture");
  s->info = png_create_info_struct(s->png);
  if (s->info == nullptr) throw OutOfMemory("Not enough memory to decode a PNG picture");

  int passes = 1;
  if (!GuardedReadInfo(s, &passes)) ThrowLibraryError();
  const std::uint32_t width = png_get_image_width(s->png, s->info);
  const std::uint32_t height = png_get_image_height(s->png, s->info);
  if (width != ihdr_width || height != ihdr_height || width == 0 || height == 0) {
    ThrowDamaged(kKind, "inconsistent picture size");
  }
  if (png_get_channels(s->png, s->info) != 4 || png_get_bit_depth(s->png, s->info) != 8 ||
      png_get_rowbytes(s->png, s->info) != std::size_t{width} * 4) {
    ThrowDamaged(kKind, "unexpected output layout");
  }
  width_ = static_cast<int>(width);
  height_ = static_cast<int>(height);
  interlaced_ = passes > 1;
  ReadEmbedded(s, embedded_);
}

void PngDecoder::StateDeleter::operator()(State* state) const {
  if (state->png != nullptr) png_destroy_read_struct(&state->png, &state->info, nullptr);
  delete state;
}

void PngDecoder::ThrowLibraryError() const { ThrowDamaged(kKind, state_->message); }

void PngDecoder::DecodeRows(std::uint32_t* dst, std::ptrdiff_t stride, int count) {
  const std::size_t width = static_cast<std::size_t>(width_);
  if (!interlaced_) {
    if (!GuardedReadRows(state_.get(), dst, stride, count)) ThrowLibraryError();
    return;
  }
  if (!frame_) {
    // Left uninitialised: the seven passes together write every pixel.
    frame_.reset(new std::uint32_t[width * static_cast<std::size_t>(height_)]);
    std::vector<png_bytep> rows(static_cast<std::size_t>(height_));
    for (std::size_t y = 0; y < rows.size(); ++y)
      rows[y] = reinterpret_cast<png_bytep>(frame_.get() + y * width);
    if (!GuardedReadImage(state_.get(), rows.data())) ThrowLibraryError();
  }
  CopyFrameRows(frame_.get(), dst, stride, count);
}

}  // namespace brixel::decode
