// Turning and saving WebP and AVIF results with a new encode at their profile's quality.
#include "review/ReencodedResult.h"

#include <string>
#include <vector>

#include "common/AtomicFile.h"
#include "common/Error.h"
#include "imaging/ImageDecoder.h"
#include "imaging/ImageKind.h"
#include "imaging/encode/OutputEncoder.h"
#include "review/Rotation.h"

namespace brixel {

std::optional<OutputFormat> ReencodedFormatOf(std::span<const std::uint8_t> bytes) {
  switch (ProbeImageBytes(bytes.data(), bytes.size())) {
    case ikWebp: return OutputFormat::Webp;
    case ikAvif: return OutputFormat::Avif;
    default: return std::nullopt;
  }
}

Raster RotateReencodedPhotoFile(const std::filesystem::path& path, int quality) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
  const std::optional<OutputFormat> format = ReencodedFormatOf(bytes);
  if (!format) {
    throw Error(ErrorCode::InvalidArgument, path.string() + " is not a WebP or AVIF picture",
                {"brixel::ReencodedResult", BRIXEL_TR_NOOP("brixel::ReencodedResult", "%1 is geen WebP- of AVIF-foto"),
                 {path.string()}});
  }
  Raster turned;
  std::vector<std::uint8_t> encoded;
  try {
    turned = QuarterTurnClockwise(DecodeImage(bytes));
    // The file's own metadata, all of it: the profile's policy made it already.
    encoded = EncodeOutputPicture(turned, {*format, quality, 0}, bytes, MetadataPolicy::All).bytes;
  } catch (const Error& e) {
    throw e.AboutFile(path);
  }
  WriteFileAtomically(path, encoded);
  return turned;
}

void SaveReencodedPicture(const Raster& raster, const std::filesystem::path& path, OutputFormat format, int quality,
                          const SaveMetadataSource& metadata) {
  std::vector<std::uint8_t> photo;
  if (!metadata.photo.empty() && metadata.policy != MetadataPolicy::None) {
    try {
      photo = ReadFileBytes(metadata.photo);
    } catch (const Error&) {
      photo.clear();  // the photo went away meanwhile: the edit itself is what matters
    }
  }
  std::vector<std::uint8_t> encoded;
  try {
    encoded = EncodeOutputPicture(raster, {format, quality, 0}, photo, metadata.policy).bytes;
  } catch (const Error& e) {
    throw e.AboutFile(path);
  }
  WriteFileAtomically(path, encoded);
}

}  // namespace brixel
