// The one step after every decoder: EXIF orientation and colour profile applied to its rows.
#pragma once

#include <memory>

#include "imaging/ColorProfile.h"
#include "imaging/Raster.h"
#include "imaging/decode/GuardedDecoder.h"

namespace brixel::decode {

// Wraps `stored` when its embedded data asks for a turn or a colour conversion and
// returns it untouched otherwise, so a picture without either costs nothing extra.
// `apply_orientation` false leaves the stored orientation. Any decoder that fills
// EmbeddedData gets both.
std::unique_ptr<ImageDecoder> MakeUpright(std::unique_ptr<ImageDecoder> stored, bool apply_orientation);

// Rows in sRGB stream through as they come; a turned or mirrored picture is decoded
// whole on the first call and served from the upright copy.
class UprightDecoder final : public GuardedDecoder {
 public:
  UprightDecoder(std::unique_ptr<ImageDecoder> stored, int orientation,
                 std::shared_ptr<const SrgbTransform> transform);
  // The box is in upright sides; the stored decoder gets it turned with the picture.
  void ReduceWhileDecoding(int min_width, int min_height) override;

 private:
  void TakeSidesFromStored();
  void DecodeRows(std::uint32_t* dst, std::ptrdiff_t stride, int count) override;

  std::unique_ptr<ImageDecoder> stored_;
  int orientation_;
  std::shared_ptr<const SrgbTransform> transform_;
  Raster upright_;
};

}  // namespace brixel::decode
