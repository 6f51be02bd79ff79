// A decoder whose rows come out composed over a background colour.
#pragma once

#include <cstdint>
#include <memory>

#include "imaging/ImageDecoder.h"

namespace brixel::decode {

// Wraps another decoder: every pixel is laid over the opaque `background` by its alpha
// (straight alpha, rounded to nearest), so transparent parts show the background and
// every row it hands out is opaque.
class ComposedDecoder final : public ImageDecoder {
 public:
  ComposedDecoder(std::unique_ptr<ImageDecoder> inner, std::uint32_t background);
  void ReadRows(std::uint32_t* dst, std::ptrdiff_t stride, int count) override;
  void ReduceWhileDecoding(int min_width, int min_height) override;

 private:
  std::unique_ptr<ImageDecoder> inner_;
  std::uint32_t background_;
};

// One pixel of straight alpha over an opaque colour.
std::uint32_t ComposeOver(std::uint32_t pixel, std::uint32_t background);

}  // namespace brixel::decode
