// The overlay pipeline: the shared fit, then text and logo, then the JPEG encoding.
#include <iterator>
#include <vector>

#include "common/Error.h"
#include "imaging/ResizeImage.h"
#include "imaging/overlay/ApplyOverlay.h"

namespace brixel {

namespace {

// Both entry points share this path: fit the source to width by height, draw the text and logo
// onto that canvas, then encode. The overlay goes on after fitting, so it is drawn at output size
// and not scaled. It comes before encoding, so the JPEG contains it.
std::vector<std::uint8_t> ConvertWithOverlay(std::span<const std::uint8_t> source, int width, int height,
                                             std::int32_t color, const OverlayOptions& overlay, int quality,
                                             const SourceHandling& handling) {
  // The canvas is built from the source bytes alone, with handling deciding orientation and fast
  // resizing.
  Raster canvas =
      RenderFittedCanvas(source, width, height, color, {handling.apply_orientation}, handling.fast_resize);
  ApplyOverlay(canvas, overlay);
  return EncodeOutput(canvas, quality, source, handling.metadata);
}

}  // namespace

void ResizeImageWithOverlay(std::istream& source, std::ostream& target, int width, int height,
                            std::int32_t color, const OverlayOptions& overlay, int quality) {
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
  if (source.bad()) throw Error(ErrorCode::Io, "Unable to read the source picture");
  // The stream variant has no SourceHandling of its own: it always passes true and
  // MetadataPolicy::None.
  const std::vector<std::uint8_t> jpeg =
      ConvertWithOverlay(bytes, width, height, color, overlay, quality, {true, MetadataPolicy::None});
  // Written in one piece only now that the whole JPEG exists.
  target.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
  // A failed write only sets the stream's state, so this check is what turns it into Error(Io).
  if (!target) throw Error(ErrorCode::Io, "Unable to write the JPEG data");
}

void ResizeImageFileWithOverlay(const std::filesystem::path& source, const std::filesystem::path& target,
                                int width, int height, std::int32_t color, const OverlayOptions& overlay,
                                int quality, const SourceHandling& handling) {
  // The file variant hands the caller's handling through unchanged.
  ConvertFile(source, target, [&](std::span<const std::uint8_t> bytes) {
    return ConvertWithOverlay(bytes, width, height, color, overlay, quality, handling);
  });
}

}  // namespace brixel
