// The plain conversion pipeline: probe, decode, fit, Lanczos draw on the background, JPEG.
#include "imaging/ResizeImage.h"

#include <system_error>
#include <utility>

#include "common/AtomicFile.h"
#include "common/Color.h"
#include "common/Error.h"
#include "imaging/ConvertPhoto.h"
#include "imaging/ImageDecoder.h"
#include "imaging/ImageKind.h"
#include "imaging/metadata/OutputMetadata.h"
#include "imaging/resample/DrawScaled.h"

namespace brixel {
namespace {

std::vector<std::uint8_t> ReadWholeStream(std::istream& source) {
  std::vector<std::uint8_t> bytes;
  constexpr std::size_t kChunk = 1 << 20;
  for (;;) {
    const std::size_t used = bytes.size();
    bytes.resize(used + kChunk);
    source.read(reinterpret_cast<char*>(bytes.data() + used), static_cast<std::streamsize>(kChunk));
    bytes.resize(used + static_cast<std::size_t>(source.gcount()));
    if (!source) break;
  }
  if (source.bad()) throw Error(ErrorCode::Io, "Unable to read the source picture");
  return bytes;
}

// The absolute path with "." and ".." resolved and symbolic links followed as far as the
// path exists, so "photos/../photos/a.jpg" and a link to it compare equal.
std::filesystem::path Normalised(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::weakly_canonical(path, error);
  if (error) full = std::filesystem::absolute(path, error).lexically_normal();
  return full;
}

}  // namespace

Error SameFileError(const std::filesystem::path& target) {
  return Error(ErrorCode::SameFile, target.string() + " is the source photo itself", target,
               "the target is the source photo itself",
               {"brixel::ResizeImage", BRIXEL_TR_NOOP("brixel::ResizeImage", "%1 is de originele foto zelf"),
                {target.string()}},
               {"brixel::ResizeImage", BRIXEL_TR_NOOP("brixel::ResizeImage", "het doelbestand is de originele foto zelf")});
}

bool IsSourcePhotoItself(const std::filesystem::path& source, const std::filesystem::path& target) {
  return IsSameFile(source, target) || Normalised(source) == Normalised(target);
}

Raster RenderFittedCanvas(std::span<const std::uint8_t> source, int width, int height, std::int32_t color,
                          const DecodeOptions& decode, bool shrink_on_load, bool never_enlarge) {
  const ImageKind kind = ProbeImageBytes(source.data(), source.size());
  if (kind == ikNone) {
    throw Error(ErrorCode::NotAPicture, "not a recognised picture (BMP, GIF, JPEG, PNG, HEIF, WebP or AVIF)",
                {"brixel::ImageDecoder",
                 BRIXEL_TR_NOOP("brixel::ImageDecoder", "geen foto die Brixel kent (BMP, GIF, JPEG, PNG, HEIF, WebP of AVIF)")});
  }
  const std::uint32_t background = ColorValueToArgb(color);
  const std::unique_ptr<ImageDecoder> decoder = OpenDecoderOver(kind, source, background, decode);
  const FitResult fit = ComputeFit(decoder->Width(), decoder->Height(), width, height, never_enlarge);
  if (shrink_on_load) decoder->ReduceWhileDecoding(fit.right - fit.left, fit.bottom - fit.top);
  Raster canvas(fit.canvas_width, fit.canvas_height);
  resample::DrawScaled(*decoder, {fit.left, fit.top, fit.right, fit.bottom}, background, canvas);
  return canvas;
}

void ResizeImage(std::istream& source, std::ostream& target, int width, int height, std::int32_t color,
                 int quality) {
  const std::vector<std::uint8_t> bytes = ReadWholeStream(source);
  const std::vector<std::uint8_t> jpeg = EncodeJpeg(RenderFittedCanvas(bytes, width, height, color), quality);
  // Written in one piece only now that the whole JPEG exists.
  target.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
  if (!target) throw Error(ErrorCode::Io, "Unable to write the JPEG data");
}

void ConvertFile(const std::filesystem::path& source, const std::filesystem::path& target,
                 const ConvertBytes& convert) {
  // Read first, so that a missing or unreadable source is reported as such, also when
  // its path is the target's (a missing file is never "the source itself").
  const std::vector<std::uint8_t> bytes = ReadFileBytes(source);
  // Refused before anything is written: replacing the photo with its own conversion
  // would lose the original.
  if (IsSourcePhotoItself(source, target)) {
    throw SameFileError(target);
  }
  std::vector<std::uint8_t> jpeg;
  try {
    jpeg = convert(bytes);
  } catch (const Error& error) {
    // Decoder and encoder messages speak of "the picture"; the caller needs to know which.
    throw error.AboutFile(source);
  }
  WriteFileAtomically(target, jpeg);
}

std::vector<std::uint8_t> EncodeOutput(const Raster& canvas, int quality, std::span<const std::uint8_t> source,
                                       MetadataPolicy policy) {
  return WithSourceMetadata(EncodeJpeg(canvas, quality), source, policy, canvas.width, canvas.height);
}

void ResizeImageFile(const std::filesystem::path& source, const std::filesystem::path& target, int width,
                     int height, std::int32_t color, int quality, const SourceHandling& handling) {
  ConvertFile(source, target, [&](std::span<const std::uint8_t> bytes) {
    const Raster canvas =
        RenderFittedCanvas(bytes, width, height, color, {handling.apply_orientation}, handling.fast_resize);
    return EncodeOutput(canvas, quality, bytes, handling.metadata);
  });
}

}  // namespace brixel
