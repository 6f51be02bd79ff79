// Orientation and colour conversion between a decoder and its reader.
#include "imaging/decode/UprightDecoder.h"

#include <cstring>
#include <utility>

#include "imaging/Orientation.h"

namespace brixel::decode {

// A disabled orientation counts as 1 (as stored), so only the colour transform can then cause
// wrapping.
std::unique_ptr<ImageDecoder> MakeUpright(std::unique_ptr<ImageDecoder> stored, bool apply_orientation) {
  const EmbeddedData& embedded = stored->Embedded();
  const int orientation = apply_orientation ? ExifOrientation(embedded.exif) : 1;
  std::shared_ptr<const SrgbTransform> transform = TransformToSrgb(embedded.icc, ProfiledPixels::Bgra);
  // With orientation 1 and no transform, wrapping would change nothing. Any UprightDecoder made
  // here with orientation 1 therefore always has a transform, which DecodeRows relies on.
  if (orientation == 1 && !transform) return stored;
  return std::make_unique<UprightDecoder>(std::move(stored), orientation, std::move(transform));
}

UprightDecoder::UprightDecoder(std::unique_ptr<ImageDecoder> stored, int orientation,
                               std::shared_ptr<const SrgbTransform> transform)
    : stored_(std::move(stored)), orientation_(orientation), transform_(std::move(transform)) {
  // The embedded data is copied so that callers of the wrapper still see the ICC and EXIF bytes.
  embedded_ = stored_->Embedded();
  TakeSidesFromStored();
}

void UprightDecoder::TakeSidesFromStored() {
  // When the orientation swaps sides, a stored 4000x3000 picture is 3000x4000 upright.
  const bool swaps = OrientationSwapsSides(orientation_);
  width_ = swaps ? stored_->Height() : stored_->Width();
  height_ = swaps ? stored_->Width() : stored_->Height();
}

void UprightDecoder::ReduceWhileDecoding(int min_width, int min_height) {
  if (OrientationSwapsSides(orientation_)) {
    // The upright box is turned the same way. For example, an upright 300x400 box reaches the
    // stored decoder as 400x300.
    stored_->ReduceWhileDecoding(min_height, min_width);
  } else {
    stored_->ReduceWhileDecoding(min_width, min_height);
  }
  // The stored decoder may now report reduced sides, so the upright sides are read again.
  TakeSidesFromStored();
}

void UprightDecoder::DecodeRows(std::uint32_t* dst, std::ptrdiff_t stride, int count) {
  if (orientation_ == 1) {
    // Rows stream straight through and are converted in place. The transform is not null-checked,
    // which holds for wrappers made by MakeUpright.
    stored_->ReadRows(dst, stride, count);
    for (int i = 0; i < count; ++i) transform_->Apply(dst + i * stride, dst + i * stride, width_);
    return;
  }
  if (upright_.Empty()) {
    // A turned or mirrored picture needs every stored row before any upright row is known, so the
    // whole picture is decoded on the first call.
    Raster stored(stored_->Width(), stored_->Height());
    stored_->ReadRows(stored.pixels.data(), stored.width, stored.height);
    if (transform_) {
      // Colour is converted before turning, so each pixel is converted once, whatever the
      // orientation.
      for (int y = 0; y < stored.height; ++y) transform_->Apply(stored.Row(y), stored.Row(y), stored.width);
    }
    upright_ = ApplyOrientation(stored, orientation_);
  }
  for (int i = 0; i < count; ++i) {
    // Later calls copy from the kept upright copy, starting at next_row_.
    std::memcpy(dst + i * stride, upright_.Row(next_row_ + i),
                static_cast<std::size_t>(width_) * sizeof(std::uint32_t));
  }
}

}  // namespace brixel::decode
