// Lanczos-3 filter weights of one axis, computed once per output row or column.
#include "imaging/resample/LanczosWeights.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace brixel::resample {

double Lanczos3(double x) {
  x = std::fabs(x);
  if (x >= 3.0) return 0.0;
  if (x < 1e-9) return 1.0;
  const double pi_x = std::numbers::pi * x;
  return 3.0 * std::sin(pi_x) * std::sin(pi_x / 3.0) / (pi_x * pi_x);
}

int AxisWeights::SourceBegin() const {
  int begin = source_size;
  for (int i = 0; i < OutputCount(); ++i) begin = std::min(begin, first[i]);
  return OutputCount() == 0 ? 0 : begin;
}

int AxisWeights::SourceEnd() const {
  int end = 0;
  for (int i = 0; i < OutputCount(); ++i) end = std::max(end, first[i] + count[i]);
  return end;
}

namespace {

// Fixed-point copy of the normalised weights (see AxisWeights): the largest precision whose
// taps stay inside 16 bits, and every output's taps rounded and then corrected to sum to
// exactly one, so a flat colour comes out of the integer blend unchanged.
void SetFixedWeights(AxisWeights& axis, const std::vector<double>& exact) {
  double largest = 0.0;
  for (double w : exact) largest = std::max(largest, std::fabs(w));
  // 32000 rather than 32767 leaves room for the rounding correction below.
  int bits = 21;
  while (bits > 0 && largest * (1 << bits) > 32000.0) --bits;
  axis.fixed_bits = bits;
  axis.fixed_weights.assign(exact.size(), 0);
  const int one = 1 << bits;
  for (int i = 0; i < axis.OutputCount(); ++i) {
    const std::size_t at = static_cast<std::size_t>(i) * axis.max_count;
    const int count = axis.count[i];
    int sum = 0, centre = 0;
    for (int k = 0; k < count; ++k) {
      const int f = static_cast<int>(std::lround(exact[at + k] * one));
      axis.fixed_weights[at + k] = static_cast<std::int16_t>(f);
      sum += f;
      if (std::fabs(exact[at + k]) > std::fabs(exact[at + centre])) centre = k;
    }
    // The rounding error goes to the largest tap, where it matters least; spread one unit a
    // tap at a time should that tap run out of room.
    int residue = one - sum;
    for (int k = centre; residue != 0; k = (k + 1) % count) {
      std::int16_t& f = axis.fixed_weights[at + k];
      const int step = residue > 0 ? std::min(residue, 32767 - f) : std::max(residue, -32767 - f);
      f = static_cast<std::int16_t>(f + step);
      residue -= step;
    }
  }
}

}  // namespace

AxisWeights LanczosAxisWeights(int source_size, int dest_size, int first_output, int output_count) {
  assert(source_size >= 1 && dest_size >= 1 && first_output >= 0 && output_count >= 0 &&
         first_output + output_count <= dest_size);
  AxisWeights axis;
  axis.source_size = source_size;
  axis.dest_size = dest_size;
  axis.first_output = first_output;
  axis.first.resize(output_count);
  axis.count.resize(output_count);

  // An unchanged axis is a plain copy: one tap of weight exactly 1, so the pixels come
  // through bit for bit (a sampled kernel would add taps of about 1e-17 at the integers).
  if (source_size == dest_size) {
    axis.max_count = 1;
    axis.weights.assign(output_count, 1.0f);
    for (int i = 0; i < output_count; ++i) {
      axis.first[i] = first_output + i;
      axis.count[i] = 1;
    }
    SetFixedWeights(axis, std::vector<double>(output_count, 1.0));
    return axis;
  }

  const double scale = static_cast<double>(source_size) / dest_size;
  // Shrinking stretches the kernel over scale source pixels per unit, so every source pixel
  // contributes; enlarging keeps it at its natural width of 3 either side.
  const double filter_scale = std::max(1.0, scale);
  const double support = 3.0 * filter_scale;

  // Pixel x's centre lies at x + 0.5; it is a tap of an output whose centre maps to `centre`
  // when |x + 0.5 - centre| < support.
  auto centre_of = [&](int i) { return (first_output + i + 0.5) * scale; };
  auto tap_range = [&](double centre, int& lo, int& hi) {
    lo = std::max(0, static_cast<int>(std::ceil(centre - support - 0.5)));
    hi = std::min(source_size - 1, static_cast<int>(std::floor(centre + support - 0.5)));
  };

  int max_count = 1;
  for (int i = 0; i < output_count; ++i) {
    int lo = 0, hi = 0;
    tap_range(centre_of(i), lo, hi);
    max_count = std::max(max_count, hi - lo + 1);
  }
  axis.max_count = max_count;
  axis.weights.assign(static_cast<std::size_t>(output_count) * max_count, 0.0f);
  std::vector<double> exact(axis.weights.size(), 0.0);

  std::vector<double> taps(max_count);
  for (int i = 0; i < output_count; ++i) {
    const double centre = centre_of(i);
    int lo = 0, hi = 0;
    tap_range(centre, lo, hi);
    double sum = 0.0;
    for (int x = lo; x <= hi; ++x) {
      taps[x - lo] = Lanczos3((x + 0.5 - centre) / filter_scale);
      sum += taps[x - lo];
    }
    // Drop the zero taps at both ends (a tap exactly on the support edge).
    int begin = 0, end = hi - lo + 1;
    while (end - begin > 1 && taps[begin] == 0.0) ++begin;
    while (end - begin > 1 && taps[end - 1] == 0.0) --end;
    if (!(sum > 0.0)) {
      // Cannot happen for Lanczos-3 with at least one tap near the centre; fall back to
      // the nearest pixel rather than divide by zero.
      const int nearest = std::clamp(static_cast<int>(centre), 0, source_size - 1);
      axis.first[i] = nearest;
      axis.count[i] = 1;
      axis.weights[static_cast<std::size_t>(i) * max_count] = 1.0f;
      exact[static_cast<std::size_t>(i) * max_count] = 1.0;
      continue;
    }
    axis.first[i] = lo + begin;
    axis.count[i] = end - begin;
    const std::size_t at = static_cast<std::size_t>(i) * max_count;
    for (int k = begin; k < end; ++k) {
      exact[at + k - begin] = taps[k] / sum;
      axis.weights[at + k - begin] = static_cast<float>(taps[k] / sum);
    }
  }
  SetFixedWeights(axis, exact);
  return axis;
}

}  // namespace brixel::resample
