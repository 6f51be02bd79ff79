// The inner loops of the resampler: a weighted sum of pixels along a row, and of whole rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/resample/LanczosWeights.h"

namespace brixel::resample {

// The horizontal taps of an axis laid out for the row blend: each output's fixed-point taps
// (AxisWeights::FixedTaps) padded with zeros to a whole number of blocks of eight.
struct ColumnTaps {
  int blocks = 0;                  // blocks of eight taps per output
  int fixed_bits = 14;
  std::vector<int> first;          // first source pixel of each output
  std::vector<std::int16_t> taps;  // output i's taps at [i * blocks * 8, (i + 1) * blocks * 8)

  explicit ColumnTaps(const AxisWeights& axis);
  int OutputCount() const { return static_cast<int>(first.size()); }
  // Pixels a row must have readable past its end: the padding taps read them, at weight 0.
  int Overhang() const { return blocks * 8; }
};

// Horizontal blend of a row of ARGB pixels (readable up to Overhang() pixels past its end):
// out[4 i + c] = sum over the taps of output i of tap * channel c, divided by 2^fixed_bits.
// The sums are exact integers, so every processor gives the same result. Two rows blended
// in one call share the work of fetching and spreading the taps; `second` may be null.
void BlendColumns(const std::uint32_t* row, float* out, const std::uint32_t* second, float* second_out,
                  const ColumnTaps& taps);

// Vertical blend of rows of floats: out[j] = sum over k < count of weights[k] * lines[k][j],
// for j < n, summed in k order with separate multiplies and adds on every processor.
void BlendLines(const float* const* lines, const float* weights, int count, std::size_t n, float* out);

// Which inner loops run: the fastest this processor supports, or the plain C++ ones on
// every processor. Both give the same bits; tests switch to check exactly that.
enum class KernelSet { Fastest, Plain };
void UseKernels(KernelSet set);

// Rounds blended B, G, R, A floats (4 per pixel) to opaque pixels.
void ToPixels(const float* channels, int pixels, std::uint32_t* out);

}  // namespace brixel::resample
