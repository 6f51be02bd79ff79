// Quarter turn of rasters and the in-place rewrite of a turned photo file.
#include "review/Rotation.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/AtomicFile.h"
#include "common/Error.h"
#include "imaging/ImageDecoder.h"
#include "imaging/ImageKind.h"
#include "imaging/encode/BmpEncoder.h"
#include "imaging/encode/PngEncoder.h"
#include "review/JpegQuarterTurn.h"

namespace brixel {
namespace {

// A turn reads rows and writes columns. Working in square tiles keeps both the source
// rows and the destination rows of one tile in cache; a plain row loop would touch a
// new destination cache line for every pixel of a 6000-pixel-wide photo.
constexpr int kTile = 64;

std::vector<std::uint8_t> EncodeInKind(const Raster& raster, ImageKind kind) {
  switch (kind) {
    case ikPng:
      return EncodePng(raster, HasTransparentPixel(raster));
    case ikBmp:
      return EncodeBmp(raster);
    default:
      break;
  }
  throw Error(ErrorCode::InvalidArgument, "Unsupported picture kind for writing");
}

}  // namespace

Raster QuarterTurnClockwise(const Raster& source) {
  Raster result(source.height, source.width);
  const int w = source.width;
  const int h = source.height;
  for (int y0 = 0; y0 < h; y0 += kTile) {
    const int y1 = std::min(h, y0 + kTile);
    for (int x0 = 0; x0 < w; x0 += kTile) {
      const int x1 = std::min(w, x0 + kTile);
      for (int y = y0; y < y1; ++y) {
        const std::uint32_t* src = source.Row(y);
        const int dst_x = h - 1 - y;
        for (int x = x0; x < x1; ++x) result.Row(x)[dst_x] = src[x];
      }
    }
  }
  return result;
}

Raster RotatePhotoFile(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
  const ImageKind kind = ProbeImageBytes(bytes.data(), bytes.size());
  if (kind == ikGif || kind == ikHeif || kind == ikWebp || kind == ikAvif) {
    // No writer here for these kinds: a GIF would need a palette reduction, and HEIF,
    // WebP and AVIF encoders are not part of the program.
    throw Error(ErrorCode::InvalidArgument,
                path.string() + ": " + ImageKindName(kind) + " photos cannot be rotated; convert it first",
                {"brixel::Rotation",
                 BRIXEL_TR_NOOP("brixel::Rotation", "%1: %2-foto's kunnen niet worden gedraaid; converteer de foto eerst"),
                 {path.string(), ImageKindName(kind)}});
  }
  if (kind != ikJpeg && kind != ikPng && kind != ikBmp) {
    throw Error(ErrorCode::NotAPicture, path.string() + " is not a picture that can be rotated",
                {"brixel::Rotation", BRIXEL_TR_NOOP("brixel::Rotation", "%1 is geen foto die kan worden gedraaid"),
                 {path.string()}});
  }

  Raster turned;
  std::vector<std::uint8_t> encoded;
  try {
    if (kind == ikJpeg) {
      // Never re-encoded: the camera's pixels and metadata stay as they are.
      encoded = TurnJpegQuarterClockwise(bytes);
      turned = DecodeImage(encoded);
    } else {
      turned = QuarterTurnClockwise(DecodeImage(std::span<const std::uint8_t>(bytes)));
      encoded = EncodeInKind(turned, kind);
    }
  } catch (const Error& e) {
    // Decoder and encoder texts do not know the file; the user needs to.
    throw e.AboutFile(path);
  }
  WriteFileAtomically(path, encoded);
  return turned;
}

}  // namespace brixel
