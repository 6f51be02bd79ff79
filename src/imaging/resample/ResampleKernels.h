// The inner loops of the resampler: a weighted sum of whole rows, and of pixels along a row.
#pragma once

#include <cstddef>
#include <cstdint>

#include "imaging/resample/LanczosWeights.h"

namespace brixel::resample {

// out[j] = (sum over k < taps of weights[k] * rows[k][j]) / 2^fixed_bits, for j < n, with
// the fixed-point weights of AxisWeights::FixedTaps. The rows are raw bytes of ARGB pixels,
// so every channel is blended the same way in one contiguous run. The sums are exact
// integers, so every processor gives the same result bit for bit.
void BlendRows(const std::uint8_t* const* rows, const std::int16_t* weights, int taps, int fixed_bits, std::size_t n,
               float* out);

// Horizontal blend of one line of float channels (4 per pixel, B G R A as in memory) whose
// pixel 0 is source column `line_origin`; writes axis.OutputCount() opaque pixels.
void BlendColumns(const float* line, int line_origin, const AxisWeights& axis, std::uint32_t* out);

}  // namespace brixel::resample
