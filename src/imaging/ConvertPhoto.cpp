// One photo into several outputs with a single decode.
#include "imaging/ConvertPhoto.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "common/Color.h"
#include "common/Error.h"
#include "imaging/ImageKind.h"
#include "imaging/overlay/ApplyOverlay.h"
#include "imaging/resample/DrawScaled.h"
#include "imaging/resample/RasterRows.h"

namespace brixel {
namespace {

// The canvases of the outputs that share one background colour, from one decode.
void RenderWithOneDecode(std::span<const std::uint8_t> source, ImageKind kind, std::int32_t color,
                         const std::vector<OutputSpec>& outputs, const std::vector<std::size_t>& members,
                         const SourceHandling& handling, std::vector<Raster>& canvases) {
  // The same colour is handed to the decoder and used as the fill around the fitted picture.
  const std::uint32_t background = ColorValueToArgb(color);
  const std::unique_ptr<ImageDecoder> decoder =
      OpenDecoderOver(kind, source, background, DecodeOptions{handling.apply_orientation});
  std::vector<FitResult> fits;
  // Starting at 1×1 keeps the reduction target above zero even when a fit covers no area.
  int needed_width = 1, needed_height = 1;
  // Fits are computed from the decoder's size before any reduction. The needed size is the largest
  // drawn area over all members of the group.
  for (const std::size_t i : members) {
    fits.push_back(ComputeFit(decoder->Width(), decoder->Height(), outputs[i].width, outputs[i].height,
                              outputs[i].never_enlarge));
    needed_width = std::max(needed_width, fits.back().right - fits.back().left);
    needed_height = std::max(needed_height, fits.back().bottom - fits.back().top);
  }
  // The fast mode reduces no further than the largest output needs.
  if (handling.fast_resize) decoder->ReduceWhileDecoding(needed_width, needed_height);
  Raster decoded(decoder->Width(), decoder->Height());
  // `decoded` is sized after `ReduceWhileDecoding`, so in fast mode it can be smaller than the
  // frame the fits were computed on.
  decoder->ReadRows(decoded.pixels.data(), decoded.width, decoded.height);
  for (std::size_t m = 0; m < members.size(); ++m) {
    const FitResult& fit = fits[m];
    Raster canvas(fit.canvas_width, fit.canvas_height);
    resample::RasterRows rows(decoded);
    resample::DrawScaled(rows, {fit.left, fit.top, fit.right, fit.bottom}, background, canvas);
    // Writing by the output's own index keeps canvases in request order, whatever order the groups
    // are rendered in.
    canvases[members[m]] = std::move(canvas);
  }
}

}  // namespace

// Returns one encoded file per entry of `outputs`, in the same order. An empty list returns an
// empty vector without probing the source. A single output streams, and several are decoded once
// per distinct background colour.
std::vector<EncodedOutput> ConvertPhotoBytes(std::span<const std::uint8_t> source,
                                             const std::vector<OutputSpec>& outputs,
                                             const OverlayOptions* overlay, const SourceHandling& handling) {
  std::vector<Raster> canvases(outputs.size());
  if (outputs.size() == 1) {
    // The streaming pipeline: no full-size frame of the photo is held.
    const OutputSpec& spec = outputs.front();
    canvases.front() = RenderFittedCanvas(source, spec.width, spec.height, spec.color,
                                          {handling.apply_orientation}, handling.fast_resize, spec.never_enlarge);
  } else if (!outputs.empty()) {
    // The kind is probed once and shared by every group's decoder.
    const ImageKind kind = ProbeImageBytes(source.data(), source.size());
    if (kind == ikNone) {
      throw Error(ErrorCode::NotAPicture, "not a recognised picture (BMP, GIF, JPEG, PNG, HEIF, WebP or AVIF)",
                  {"brixel::ImageDecoder",
                   BRIXEL_TR_NOOP("brixel::ImageDecoder", "geen foto die Brixel kent (BMP, GIF, JPEG, PNG, HEIF, WebP of AVIF)")});
    }
    std::vector<bool> done(outputs.size(), false);
    // For example, colours white, black, white give two decodes. Outputs 0 and 2 share the first,
    // and output 1 gets its own.
    for (std::size_t i = 0; i < outputs.size(); ++i) {
      if (done[i]) continue;
      std::vector<std::size_t> members;
      for (std::size_t j = i; j < outputs.size(); ++j) {
        // Colours are compared after conversion to ARGB, so two colour values that map to the same
        // ARGB share a decode.
        if (!done[j] && ColorValueToArgb(outputs[j].color) == ColorValueToArgb(outputs[i].color)) {
          members.push_back(j);
          done[j] = true;
        }
      }
      RenderWithOneDecode(source, kind, outputs[i].color, outputs, members, handling, canvases);
    }
  }
  std::vector<EncodedOutput> encoded;
  encoded.reserve(outputs.size());
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    // The overlay is drawn on each finished canvas only when a logo or text is asked for.
    if (overlay && (overlay->add_logo || overlay->add_text)) ApplyOverlay(canvases[i], *overlay);
    encoded.push_back(EncodeOutputPicture(canvases[i], outputs[i].encoding, source, handling.metadata));
    // Freeing each canvas once it is encoded lowers peak memory while the remaining outputs are
    // encoded.
    canvases[i] = Raster();  // the pixels are in the file now
  }
  return encoded;
}

}  // namespace brixel
