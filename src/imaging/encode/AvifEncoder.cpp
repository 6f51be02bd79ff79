// AVIF through libavif: one AV1 still frame, sRGB colour description, EXIF and XMP items.
#include "imaging/encode/AvifEncoder.h"

#include <avif/avif.h>

#include <algorithm>
#include <memory>
#include <string>

#include "common/Error.h"
#include "imaging/encode/EncodeFailure.h"

namespace brixel {
namespace {

struct ImageDestroy {
  void operator()(avifImage* image) const { avifImageDestroy(image); }
};
struct EncoderDestroy {
  void operator()(avifEncoder* encoder) const { avifEncoderDestroy(encoder); }
};
struct RWDataFree {
  void operator()(avifRWData* data) const { avifRWDataFree(data); }
};

[[noreturn]] void Fail(const char* what, avifResult result) {
  const std::string detail = std::string(what) + ": " + avifResultToString(result);
  throw EncodeFailure("Unable to encode the AVIF (" + detail + ")", "AVIF", detail);
}

}  // namespace

int AvifQuantizerOfQuality(int quality) {
  quality = std::clamp(quality, 0, 100);
  return ((100 - quality) * 63 + 50) / 100;
}

std::vector<std::uint8_t> EncodeAvif(const Raster& canvas, int quality, const MetadataBlocks& blocks) {
  if (canvas.Empty()) throw Error(ErrorCode::InvalidArgument, "Cannot encode an empty picture as AVIF");
  const std::unique_ptr<avifImage, ImageDestroy> image(
      avifImageCreate(static_cast<std::uint32_t>(canvas.width), static_cast<std::uint32_t>(canvas.height), 8,
                      AVIF_PIXEL_FORMAT_YUV420));
  if (!image) throw EncodeFailure("Unable to encode the AVIF (out of memory)", "AVIF", "out of memory");
  // The pixels are sRGB already (decoders convert embedded profiles): say so by the
  // colour description rather than by an ICC profile.
  image->colorPrimaries = AVIF_COLOR_PRIMARIES_BT709;
  image->transferCharacteristics = AVIF_TRANSFER_CHARACTERISTICS_SRGB;
  image->matrixCoefficients = AVIF_MATRIX_COEFFICIENTS_BT601;
  image->yuvRange = AVIF_RANGE_FULL;

  avifRGBImage rgb;
  avifRGBImageSetDefaults(&rgb, image.get());
  // The raster's pixels lie in memory as B, G, R, A; the alpha byte is not looked at.
  rgb.format = AVIF_RGB_FORMAT_BGRA;
  rgb.ignoreAlpha = AVIF_TRUE;
  rgb.depth = 8;
  rgb.pixels = reinterpret_cast<std::uint8_t*>(const_cast<std::uint32_t*>(canvas.pixels.data()));
  rgb.rowBytes = static_cast<std::uint32_t>(canvas.width) * 4;
  if (const avifResult result = avifImageRGBToYUV(image.get(), &rgb); result != AVIF_RESULT_OK) {
    Fail("colour conversion", result);
  }
  if (!blocks.exif_tiff.empty()) avifImageSetMetadataExif(image.get(), blocks.exif_tiff.data(), blocks.exif_tiff.size());
  if (!blocks.xmp_packet.empty()) {
    avifImageSetMetadataXMP(image.get(), reinterpret_cast<const std::uint8_t*>(blocks.xmp_packet.data()),
                            blocks.xmp_packet.size());
  }

  const std::unique_ptr<avifEncoder, EncoderDestroy> encoder(avifEncoderCreate());
  if (!encoder) throw EncodeFailure("Unable to encode the AVIF (out of memory)", "AVIF", "out of memory");
  // libaom at speed 6: of the three encoders Debian's libavif links, it gave the smallest
  // files with the best PSNR; speed 8 is a third faster for 1 to 5 % more bytes and less
  // PSNR, rav1e is larger and no faster, SVT-AV1 fails on these pictures in this libavif
  // (bench/README.md has the table). One thread: photos are converted in parallel already.
  encoder->codecChoice = AVIF_CODEC_CHOICE_AOM;
  encoder->speed = kAvifSpeed;
  encoder->maxThreads = 1;
  encoder->minQuantizer = encoder->maxQuantizer = AvifQuantizerOfQuality(quality);

  avifRWData output = AVIF_DATA_EMPTY;
  const std::unique_ptr<avifRWData, RWDataFree> output_guard(&output);
  if (const avifResult result = avifEncoderWrite(encoder.get(), image.get(), &output); result != AVIF_RESULT_OK) {
    Fail("encoder", result);
  }
  return std::vector<std::uint8_t>(output.data, output.data + output.size);
}

}  // namespace brixel
