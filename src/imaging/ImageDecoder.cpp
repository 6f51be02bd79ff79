// Choosing the decoder for a picture kind, and whole-picture and whole-file decoding.
#include "imaging/ImageDecoder.h"

#include <new>
#include <string>
#include <utility>

#include "common/Error.h"
#include "imaging/decode/BmpDecoder.h"
#include "imaging/decode/ComposedDecoder.h"
#include "imaging/decode/GifDecoder.h"
#include "imaging/decode/HeifDecoder.h"
#include "imaging/decode/JpegDecoder.h"
#include "imaging/decode/PngDecoder.h"
#include "imaging/decode/ReadOnlyFile.h"
#include "imaging/decode/UprightDecoder.h"
#include "imaging/decode/WebpDecoder.h"

namespace brixel {
namespace {

// A picture at the pixel limit stored as 32-bit BMP takes 600 MB; anything much larger
// cannot be a picture we would decode, and reading it would only exhaust memory.
constexpr std::uint64_t kMaxFileBytes = 1024ull * 1024ull * 1024ull;

// Maps each kind to its own decoder; HEIF and AVIF share one decoder that is told which of the two
// it reads, while ikNone, or any value outside the enum, leaves the switch and reaches the throw
// below.
std::unique_ptr<ImageDecoder> OpenStoredDecoder(ImageKind kind, std::span<const std::uint8_t> data) {
  switch (kind) {
    case ikBmp:
      return std::make_unique<decode::BmpDecoder>(data);
    case ikGif:
      return std::make_unique<decode::GifDecoder>(data);
    case ikJpeg:
      return std::make_unique<decode::JpegDecoder>(data);
    case ikPng:
      return std::make_unique<decode::PngDecoder>(data);
    case ikHeif:
    case ikAvif:
      return std::make_unique<decode::HeifDecoder>(kind, data);
    case ikWebp:
      return std::make_unique<decode::WebpDecoder>(data);
    case ikNone:
      break;
  }
  throw Error(ErrorCode::NotAPicture, "Not a BMP, GIF, JPEG, PNG, HEIF, WebP or AVIF picture",
              {"brixel::ImageDecoder",
               BRIXEL_TR_NOOP("brixel::ImageDecoder", "Geen BMP-, GIF-, JPEG-, PNG-, HEIF-, WebP- of AVIF-foto")});
}

}  // namespace

std::unique_ptr<ImageDecoder> OpenDecoder(ImageKind kind, std::span<const std::uint8_t> data,
                                          const DecodeOptions& options) {
  // The stored decoder is wrapped here so that every caller of OpenDecoder gets rows already
  // turned by the EXIF orientation, or the stored rows when `apply_orientation` is off.
  return decode::MakeUpright(OpenStoredDecoder(kind, data), options.apply_orientation);
}

std::unique_ptr<ImageDecoder> OpenDecoderOver(ImageKind kind, std::span<const std::uint8_t> data,
                                              std::uint32_t background, const DecodeOptions& options) {
  std::unique_ptr<ImageDecoder> decoder = OpenDecoder(kind, data, options);
  // Only these four kinds are composed over the background; BMP, GIF and JPEG decoders come back
  // unwrapped, so any alpha a 32-bit BMP carries stays in its pixels.
  if (kind == ikPng || kind == ikWebp || kind == ikHeif || kind == ikAvif) {
    return std::make_unique<decode::ComposedDecoder>(std::move(decoder), background);
  }
  return decoder;
}

Raster DecodeImage(std::span<const std::uint8_t> data, const DecodeOptions& options) {
  const ImageKind kind = ProbeImageBytes(data.data(), data.size());
  const std::unique_ptr<ImageDecoder> decoder = OpenDecoder(kind, data, options);
  Raster raster;
  try {
    // Allocation failure becomes a TooLarge error with the sides, rather than a bare
    // std::bad_alloc reaching the caller.
    raster.Resize(decoder->Width(), decoder->Height());
  } catch (const std::bad_alloc&) {
    const std::string width = std::to_string(decoder->Width()), height = std::to_string(decoder->Height());
    throw Error(ErrorCode::TooLarge, "Not enough memory for a picture of " + width + " x " + height + " pixels",
                {"brixel::ImageDecoder",
                 BRIXEL_TR_NOOP("brixel::ImageDecoder", "Er is niet genoeg geheugen voor een foto van %1 x %2 pixels"),
                 {width, height}});
  }
  // All rows are read in one call with a stride of the raster's width, so the rows lie end to end
  // in `pixels`.
  decoder->ReadRows(raster.pixels.data(), raster.width, raster.height);
  return raster;
}

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  decode::ReadOnlyFile file(path);
  const std::uint64_t size_hint = file.SizeHint();
  auto too_large = [&] {
    return Error(ErrorCode::TooLarge, "Cannot read " + path.string() + ": file is too large for a picture",
                 path, "the file is too large for a picture",
                 {"brixel::ImageDecoder",
                  BRIXEL_TR_NOOP("brixel::ImageDecoder", "Kan %1 niet lezen: het bestand is te groot voor een foto"),
                  {path.string()}},
                 {"brixel::ImageDecoder",
                  BRIXEL_TR_NOOP("brixel::ImageDecoder", "het bestand is te groot voor een foto")});
  };
  // A hint already above 1 GiB is refused before any buffer is reserved.
  if (size_hint > kMaxFileBytes) throw too_large();

  // Room for the one extra read that finds the end, so that read never reallocates.
  constexpr std::size_t kChunk = 64 * 1024;
  std::vector<std::uint8_t> bytes;
  // For a hint of 100000 bytes the reserve is 165536, so the first extra chunk of 65536 fits
  // without reallocating; a pipe with a hint of 0 reserves one chunk.
  bytes.reserve(static_cast<std::size_t>(size_hint) + kChunk);
  bytes.resize(static_cast<std::size_t>(size_hint));
  // When the read fills the buffer, more may follow; a shorter read (the file shrank) skips the
  // loop and is trimmed below.
  std::size_t used = file.Read(bytes.data(), bytes.size());
  if (used == bytes.size()) {
    // The file may have grown, or not know its size at all (a pipe): read on to the end.
    for (;;) {
      bytes.resize(used + kChunk);
      const std::size_t got = file.Read(bytes.data() + used, kChunk);
      used += got;
      if (got < kChunk) break;
      // Checked only after a full chunk, so up to one chunk past the 1 GiB limit can be read
      // before the refusal.
      if (used > kMaxFileBytes) throw too_large();
    }
  }
  // Drops the unfilled tail of the last chunk.
  bytes.resize(used);
  return bytes;
}

Raster DecodeImageFile(const std::filesystem::path& path) {
  // Errors from reading already name the path, so only decoding errors are passed through
  // AboutFile below.
  const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
  try {
    return DecodeImage(bytes);
  } catch (const Error& e) {
    throw e.AboutFile(path);
  }
}

}  // namespace brixel
