// giflib driven decoding of a GIF's first image into ARGB rows.
#include "imaging/decode/GifDecoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "common/Error.h"
#include "imaging/Raster.h"
#include "imaging/decode/DecodeFailure.h"

namespace brixel::decode {

struct GifDecoder::State {
  GifFileType* gif = nullptr;
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
  std::size_t pos = 0;
};

namespace {

constexpr char kKind[] = "GIF";
constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;

// giflib's input callback. A short count makes giflib fail with a read error, which
// is how a truncated file becomes an error instead of a picture with missing rows.
int OnRead(GifFileType* gif, GifByteType* out, int length) {
  auto* s = static_cast<GifDecoder::State*>(gif->UserData);
  if (length <= 0) return 0;
  const std::size_t n = std::min(static_cast<std::size_t>(length), s->size - s->pos);
  std::memcpy(out, s->data + s->pos, n);
  s->pos += n;
  return static_cast<int>(n);
}

std::string ErrorText(int code) {
  const char* text = GifErrorString(code);
  return text != nullptr ? text : "error " + std::to_string(code);
}

}  // namespace

void GifDecoder::StateDeleter::operator()(State* state) const {
  if (state->gif != nullptr) {
    int ignored = 0;
    DGifCloseFile(state->gif, &ignored);
  }
  delete state;
}

GifDecoder::GifDecoder(std::span<const std::uint8_t> data) : state_(new State()) {
  State* s = state_.get();
  s->data = data.data();
  s->size = data.size();
  int open_error = 0;
  s->gif = DGifOpen(s, OnRead, &open_error);
  if (s->gif == nullptr) ThrowDamaged(kKind, ErrorText(open_error));
  GifFileType* gif = s->gif;

  // Walk the records to the first image descriptor, skipping extensions. What
  // follows that image (further frames, comments, the trailer) is never looked at.
  for (;;) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &record) != GIF_OK) ThrowLibraryError();
    if (record == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(gif) != GIF_OK) ThrowLibraryError();
      break;
    }
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) != GIF_OK) ThrowLibraryError();
      while (block != nullptr) {
        if (DGifGetExtensionNext(gif, &block) != GIF_OK) ThrowLibraryError();
      }
      continue;
    }
    ThrowDamaged(kKind, "file contains no image");
  }

  const GifImageDesc& image = gif->Image;
  if (image.Width <= 0 || image.Height <= 0) ThrowDamaged(kKind, "image has no pixels");
  image_left_ = image.Left;
  image_top_ = image.Top;
  image_width_ = image.Width;
  image_height_ = image.Height;
  interlaced_ = image.Interlace;

  const std::int64_t right = std::int64_t{image.Left} + image.Width;
  const std::int64_t bottom = std::int64_t{image.Top} + image.Height;
  if (gif->SWidth <= 0 || gif->SHeight <= 0 || image.Left < 0 || image.Top < 0 || right > gif->SWidth ||
      bottom > gif->SHeight) {
    width_ = image_width_;
    height_ = image_height_;
    image_left_ = 0;
    image_top_ = 0;
  } else {
    width_ = gif->SWidth;
    height_ = gif->SHeight;
  }
  CheckImageSize(width_, height_);

  // Indices beyond the colour map, and every index of a file without one, are black.
  palette_.fill(kOpaqueBlack);
  const ColorMapObject* map = image.ColorMap != nullptr ? image.ColorMap : gif->SColorMap;
  if (map != nullptr && map->Colors != nullptr) {
    const int entries = std::clamp(map->ColorCount, 0, 256);
    for (int i = 0; i < entries; ++i) {
      palette_[i] = MakeArgb(255, map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
    }
  }
  const ColorMapObject* screen_map = gif->SColorMap;
  if (screen_map != nullptr && screen_map->Colors != nullptr && gif->SBackGroundColor >= 0 &&
      gif->SBackGroundColor < screen_map->ColorCount) {
    const GifColorType& c = screen_map->Colors[gif->SBackGroundColor];
    background_ = MakeArgb(255, c.Red, c.Green, c.Blue);
  }
}

void GifDecoder::ThrowLibraryError() const { ThrowDamaged(kKind, ErrorText(state_->gif->Error)); }

void GifDecoder::DecodeFrame() {
  const std::size_t width = static_cast<std::size_t>(width_);
  const std::size_t pixels = width * static_cast<std::size_t>(height_);
  const bool covers_screen = image_width_ == width_ && image_height_ == height_;
  // Only a screen the image does not cover needs the background colour first;
  // otherwise every pixel is about to be written.
  frame_.reset(new std::uint32_t[pixels]);
  if (!covers_screen) std::fill_n(frame_.get(), pixels, background_);

  std::vector<GifPixelType> line(static_cast<std::size_t>(image_width_));
  auto decode_line = [&](int row) {
    if (DGifGetLine(state_->gif, line.data(), image_width_) != GIF_OK) ThrowLibraryError();
    std::uint32_t* out = frame_.get() + static_cast<std::size_t>(image_top_ + row) * width + image_left_;
    for (int x = 0; x < image_width_; ++x) out[x] = palette_[line[x]];
  };
  if (interlaced_) {
    // Four passes: every 8th row from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
    static constexpr int kStart[4] = {0, 4, 2, 1};
    static constexpr int kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
      for (int row = kStart[pass]; row < image_height_; row += kStep[pass]) decode_line(row);
    }
  } else {
    for (int row = 0; row < image_height_; ++row) decode_line(row);
  }
}

void GifDecoder::DecodeRows(std::uint32_t* dst, std::ptrdiff_t stride, int count) {
  if (!frame_) DecodeFrame();
  CopyFrameRows(frame_.get(), dst, stride, count);
}

}  // namespace brixel::decode
