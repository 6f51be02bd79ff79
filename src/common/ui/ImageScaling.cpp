// Pictures for the screen: core rasters as QImages and the one resampling step the
// previews and thumbnails use (the engine's Lanczos-3 resampler).
#include "common/ui/ImageScaling.h"

#include <QFile>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "imaging/ImageDecoder.h"
#include "imaging/ImageKind.h"
#include "imaging/decode/ComposedDecoder.h"
#include "imaging/resample/DrawScaled.h"

namespace brixel {

namespace {

// Serves the rows of an ARGB32 QImage to the resampler as a decoder would.
class ImageRowSource : public ImageDecoder {
 public:
  explicit ImageRowSource(const QImage& image) : image_(image) {
    width_ = image_.width();
    height_ = image_.height();
  }
  void ReadRows(std::uint32_t* dst, std::ptrdiff_t stride, int count) override {
    const auto row_bytes = static_cast<std::size_t>(width_) * sizeof(std::uint32_t);
    for (int r = 0; r < count && next_ < height_; ++r, ++next_) {
      std::memcpy(dst + r * stride, image_.constScanLine(next_), row_bytes);
    }
  }

 private:
  const QImage& image_;
  int next_ = 0;
};

// Previews and thumbnails show a picture's transparent parts over a light neutral grey: a
// transparent pixel's own colour is often black, and a white or a black logo stays
// visible on grey.
constexpr std::uint32_t kPreviewBackground = 0xFFD9D9D9u;

QImage DrawToSize(ImageDecoder& source, QSize size) {
  Raster canvas(size.width(), size.height());
  resample::DrawScaled(source, {0, 0, size.width(), size.height()}, kPreviewBackground, canvas);
  return RasterToImage(canvas);
}

}  // namespace

QImage RasterToImage(const Raster& raster) {
  if (raster.Empty()) return {};
  QImage image(raster.width, raster.height, QImage::Format_ARGB32);
  if (image.isNull()) return {};
  const auto row_bytes = static_cast<std::size_t>(raster.width) * sizeof(std::uint32_t);
  for (int y = 0; y < raster.height; ++y) {
    std::memcpy(image.scanLine(y), raster.Row(y), row_bytes);
  }
  return image;
}

QSize FittedSize(QSize picture, QSize box) {
  if (picture.isEmpty() || box.isEmpty()) return {};
  const double scale = std::min(static_cast<double>(box.width()) / picture.width(),
                                static_cast<double>(box.height()) / picture.height());
  const int w = std::max(1, static_cast<int>(std::lround(picture.width() * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(picture.height() * scale)));
  return {std::min(w, box.width()), std::min(h, box.height())};
}

QImage ResampleImage(const QImage& picture, QSize size) {
  if (picture.isNull() || size.isEmpty()) return {};
  if (picture.size() == size) return picture;
  const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
  ImageRowSource source(argb);
  return DrawToSize(source, size);
}

QImage ScaleToFit(const QImage& picture, QSize box) {
  return ResampleImage(picture, FittedSize(picture.size(), box));
}

QImage LoadReducedPicture(const QString& path, QSize max_box) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(std::filesystem::path(QFile::encodeName(path).toStdString()));
  return ReducedPictureOfBytes(bytes, max_box);
}

QImage ReducedPictureOfBytes(std::span<const std::uint8_t> bytes, QSize max_box) {
  const ImageKind kind = ProbeImageBytes(bytes.data(), bytes.size());
  // Every kind composed over the background, PNG and GIF too: the pipelines keep their
  // transparent pixels' colour, but a screen picture shows what the picture looks like.
  const auto decoder = std::make_unique<decode::ComposedDecoder>(OpenDecoder(kind, bytes), kPreviewBackground);
  const QSize picture(decoder->Width(), decoder->Height());
  // Straight from the decoder's rows into the reduced size: no full-size frame is kept.
  // Shrink-on-load first (a JPEG decodes at 1/2, 1/4 or 1/8 when that still leaves the
  // shown size), then the Lanczos step to the exact size.
  const QSize size = (picture.width() > max_box.width() || picture.height() > max_box.height())
                         ? FittedSize(picture, max_box)
                         : picture;
  decoder->ReduceWhileDecoding(size.width(), size.height());
  return DrawToSize(*decoder, size);
}

}  // namespace brixel
