// Lanczos-3 filter weights of one axis, computed once per output row or column.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace brixel::resample {

// sinc(x) * sinc(x / 3) for |x| < 3, 0 beyond; sinc(x) = sin(pi x) / (pi x), sinc(0) = 1.
double Lanczos3(double x);

// For output positions first_output .. first_output + output_count - 1 of an axis scaled from
// source_size to dest_size pixels: output i reads source pixels first[i] .. first[i] + count[i] - 1
// with the weights at Taps(i). Weights sum to 1 for every output, so a flat colour stays flat.
//
// The same weights also come in fixed point for the integer row blend: FixedTaps(i) are the
// weights times 2^fixed_bits, rounded, summing to exactly 2^fixed_bits. fixed_bits is as large
// as 16-bit taps allow (every tap within +-32767, so two taps times a byte fit the 32-bit
// pair sums of the vector unit), at most 21 so that a full sum of bytes stays far inside 32 bits.
struct AxisWeights {
  int source_size = 0;
  int dest_size = 0;
  int first_output = 0;
  int max_count = 0;          // stride of `weights`
  std::vector<int> first;     // per output, relative to the source axis
  std::vector<int> count;     // per output, >= 1
  std::vector<float> weights; // output i's taps at [i * max_count, i * max_count + count[i])
  int fixed_bits = 14;
  std::vector<std::int16_t> fixed_weights;  // same layout as `weights`

  int OutputCount() const { return static_cast<int>(first.size()); }
  const float* Taps(int i) const { return weights.data() + static_cast<std::size_t>(i) * max_count; }
  const std::int16_t* FixedTaps(int i) const { return fixed_weights.data() + static_cast<std::size_t>(i) * max_count; }
  // Lowest and one-past-highest source pixel any of the outputs reads.
  int SourceBegin() const;
  int SourceEnd() const;
};

// Computes the weights. Output pixel i covers [i, i+1) of the destination, whose centre
// maps to source position (i + 0.5) * source_size / dest_size; when shrinking, the kernel is
// stretched by the shrink factor so that every source pixel contributes (no aliasing).
// Taps that fall outside the source are dropped and the rest renormalised.
// Requires source_size, dest_size >= 1 and 0 <= first_output, output_count with
// first_output + output_count <= dest_size.
AxisWeights LanczosAxisWeights(int source_size, int dest_size, int first_output, int output_count);

}  // namespace brixel::resample
