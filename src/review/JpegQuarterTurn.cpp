// Lossless quarter turns of JPEG photos: TurboJPEG's block transform or the EXIF orientation.
#include "review/JpegQuarterTurn.h"

#include <turbojpeg.h>

#include <exiv2/exiv2.hpp>
#include <memory>
#include <string>

#include "common/Error.h"
#include "imaging/Orientation.h"
#include "imaging/metadata/Exiv2Library.h"

namespace brixel {
namespace {

// Deleter for the TurboJPEG transform handle, so the handle is destroyed on every exit, including
// the throws below.
struct TurboJpegCloser {
  void operator()(void* handle) const { tjDestroy(handle); }
};

// Deleter for the output buffer that tjTransform allocates; TurboJPEG buffers are released with
// tjFree.
struct TurboJpegBuffer {
  void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

// The block transform that turns stored pixels into the way `orientation` shows them.
TJXOP TransformFor(int orientation) {
  // Orientation 1, and any value outside 2..8, needs no block transform and gives TJXOP_NONE.
  switch (orientation) {
    case 2:
      return TJXOP_HFLIP;
    case 3:
      return TJXOP_ROT180;
    case 4:
      return TJXOP_VFLIP;
    case 5:
      return TJXOP_TRANSPOSE;
    case 6:
      return TJXOP_ROT90;
    case 7:
      return TJXOP_TRANSVERSE;
    case 8:
      return TJXOP_ROT270;
    default:
      return TJXOP_NONE;
  }
}

// Parses the metadata of an in-memory JPEG. A null image becomes CorruptPicture; an Exiv2
// exception from readMetadata reaches the caller's catch.
Exiv2::Image::AutoPtr OpenMetadata(std::span<const std::uint8_t> jpeg) {
  metadata::PrepareExiv2();
  auto image = Exiv2::ImageFactory::open(jpeg.data(), static_cast<long>(jpeg.size()));
  if (image.get() == nullptr) throw Error(ErrorCode::CorruptPicture, "JPEG metadata cannot be read");
  image->readMetadata();
  return image;
}

// Writes `orientation` into EXIF (and into XMP when that says one too).
void SetOrientation(Exiv2::Image& image, int orientation) {
  // Exiv2's operator[] adds the key when it is missing, so EXIF always ends up with the tag, while
  // XMP is only updated when it already has one.
  image.exifData()["Exif.Image.Orientation"] = static_cast<std::uint16_t>(orientation);
  Exiv2::XmpData& xmp = image.xmpData();
  if (xmp.findKey(Exiv2::XmpKey("Xmp.tiff.Orientation")) != xmp.end()) {
    xmp["Xmp.tiff.Orientation"] = std::to_string(orientation);
  }
}

// Once a transform swaps width and height, the stored pixel dimensions would be stale. Each pair,
// EXIF and XMP, is swapped only when both of its fields exist.
void SwapSizeFields(Exiv2::Image& image) {
  Exiv2::ExifData& exif = image.exifData();
  const auto x = exif.findKey(Exiv2::ExifKey("Exif.Photo.PixelXDimension"));
  const auto y = exif.findKey(Exiv2::ExifKey("Exif.Photo.PixelYDimension"));
  if (x != exif.end() && y != exif.end()) {
    const long width = x->toLong();
    const long height = y->toLong();
    exif["Exif.Photo.PixelXDimension"] = static_cast<std::uint32_t>(height);
    exif["Exif.Photo.PixelYDimension"] = static_cast<std::uint32_t>(width);
  }
  Exiv2::XmpData& xmp = image.xmpData();
  const auto xx = xmp.findKey(Exiv2::XmpKey("Xmp.exif.PixelXDimension"));
  const auto xy = xmp.findKey(Exiv2::XmpKey("Xmp.exif.PixelYDimension"));
  if (xx != xmp.end() && xy != xmp.end()) {
    const std::string width = xx->toString();
    const std::string height = xy->toString();
    xmp["Xmp.exif.PixelXDimension"] = height;
    xmp["Xmp.exif.PixelYDimension"] = width;
  }
}

// The block transform of the whole picture, markers copied.
std::vector<std::uint8_t> TransformBlocks(void* handle, std::span<const std::uint8_t> jpeg, TJXOP op) {
  tjtransform transform{};
  transform.op = op;
  // With TJXOPT_PERFECT, TurboJPEG fails rather than drop partial edge blocks; this path is only
  // taken when the picture has whole blocks.
  transform.options = TJXOPT_PERFECT;
  unsigned char* out = nullptr;
  unsigned long out_size = 0;
  const int failed = tjTransform(handle, jpeg.data(), static_cast<unsigned long>(jpeg.size()), 1, &out,
                                 &out_size, &transform, 0);
  // Takes ownership before the failure check, so a buffer is freed on the error path as well.
  const std::unique_ptr<unsigned char, TurboJpegBuffer> owned(out);
  if (failed != 0) {
    throw Error(ErrorCode::CorruptPicture,
                std::string("JPEG picture cannot be turned: ") + tjGetErrorStr2(handle));
  }
  return std::vector<std::uint8_t>(out, out + out_size);
}

}  // namespace

// Uses a lossless pixel transform when the picture divides into whole MCU blocks, and otherwise
// only rewrites the orientation tag.
std::vector<std::uint8_t> TurnJpegQuarterClockwise(std::span<const std::uint8_t> jpeg) {
  const std::unique_ptr<void, TurboJpegCloser> handle(tjInitTransform());
  // A null handle from tjInitTransform is reported as lack of memory.
  if (!handle) throw Error(ErrorCode::TooLarge, "Not enough memory to turn a JPEG picture");
  int width = 0, height = 0, sampling = 0, colour_space = 0;
  if (tjDecompressHeader3(handle.get(), jpeg.data(), static_cast<unsigned long>(jpeg.size()), &width, &height,
                          &sampling, &colour_space) != 0) {
    throw Error(ErrorCode::CorruptPicture, std::string("JPEG picture: ") + tjGetErrorStr2(handle.get()));
  }
  // For example, 4:2:0 sampling has 16x16 MCUs, so a 1000x750 picture leaves 750 % 16 = 14 rows in
  // a partial block and takes the tag-only path.
  const bool whole_blocks = sampling >= 0 && sampling < TJ_NUMSAMP && width % tjMCUWidth[sampling] == 0 &&
                            height % tjMCUHeight[sampling] == 0;

  try {
    Exiv2::Image::AutoPtr original = OpenMetadata(jpeg);
    const int turned = OrientationAfterQuarterTurn(metadata::OrientationOf(original->exifData()));
    if (!whole_blocks) {
      // Pixels untouched; every viewer and our own decoder honour the tag.
      SetOrientation(*original, turned);
      original->writeMetadata();
      return metadata::ContentsOf(original->io());
    }
    // The blocks are transformed into the orientation the picture is meant to be shown in. The tag
    // is then reset to 1 below, so viewers do not turn it a second time.
    const std::vector<std::uint8_t> blocks = turned == 1
                                                 ? std::vector<std::uint8_t>(jpeg.begin(), jpeg.end())
                                                 : TransformBlocks(handle.get(), jpeg, TransformFor(turned));
    Exiv2::Image::AutoPtr result = OpenMetadata(blocks);
    // Without EXIF or XMP there is no tag to reset, so the transformed bytes are returned as they
    // are.
    if (result->exifData().empty() && result->xmpData().empty()) return blocks;
    SetOrientation(*result, 1);
    if (OrientationSwapsSides(turned)) SwapSizeFields(*result);
    result->writeMetadata();
    return metadata::ContentsOf(result->io());
  } catch (const Exiv2::AnyError& e) {
    // Any Exiv2 failure in either path is reported as CorruptPicture.
    throw Error(ErrorCode::CorruptPicture, std::string("JPEG metadata cannot be rewritten: ") + e.what());
  }
}

}  // namespace brixel
