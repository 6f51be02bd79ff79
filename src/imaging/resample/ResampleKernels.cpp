// The inner loops of the resampler: a weighted sum of pixels along a row, and of whole rows.
#include "imaging/resample/ResampleKernels.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define BRIXEL_HAVE_AVX2_BLEND 1
#endif

namespace brixel::resample {

ColumnTaps::ColumnTaps(const AxisWeights& axis)
    : blocks((axis.max_count + 7) / 8), fixed_bits(axis.fixed_bits), first(axis.first) {
  taps.assign(static_cast<std::size_t>(axis.OutputCount()) * blocks * 8, 0);
  for (int i = 0; i < axis.OutputCount(); ++i) {
    std::copy_n(axis.FixedTaps(i), axis.count[i], taps.begin() + static_cast<std::ptrdiff_t>(i) * blocks * 8);
  }
}

namespace {

inline std::uint8_t ToChannel(float v) {
  // Lanczos lobes overshoot at hard edges; clamp before rounding so 255 + 3 stays 255.
  v = std::clamp(v, 0.0f, 255.0f);
  return static_cast<std::uint8_t>(v + 0.5f);
}

// The row blend channel by channel. The fixed-point bounds (AxisWeights) keep every sum
// inside 32 bits.
void BlendColumnsPlain(const std::uint32_t* row, const ColumnTaps& taps, float* out) {
  const float scale = std::ldexp(1.0f, -taps.fixed_bits);
  const int stride = taps.blocks * 8;
  for (int i = 0; i < taps.OutputCount(); ++i) {
    const std::int16_t* w = taps.taps.data() + static_cast<std::size_t>(i) * stride;
    const std::uint32_t* px = row + taps.first[i];
    std::int32_t sum[4] = {};
    for (int k = 0; k < stride; ++k) {
      const std::int32_t weight = w[k];
      sum[0] += weight * static_cast<std::int32_t>(px[k] & 0xFF);
      sum[1] += weight * static_cast<std::int32_t>((px[k] >> 8) & 0xFF);
      sum[2] += weight * static_cast<std::int32_t>((px[k] >> 16) & 0xFF);
      sum[3] += weight * static_cast<std::int32_t>(px[k] >> 24);
    }
    for (int c = 0; c < 4; ++c) out[4 * i + c] = static_cast<float>(sum[c]) * scale;
  }
}

// Separate multiplies and adds, like the vector version: a compiler allowed to fuse them
// (GCC does, given a processor with fused multiply-add) would change the last bits.
#if defined(__GNUC__) && !defined(__clang__)
#define BRIXEL_NO_FUSED_MULTIPLY_ADD __attribute__((optimize("fp-contract=off")))
#else
#define BRIXEL_NO_FUSED_MULTIPLY_ADD
#endif

BRIXEL_NO_FUSED_MULTIPLY_ADD
void BlendLinesPlain(std::size_t from, const float* const* lines, const float* weights, int count, std::size_t n,
                     float* out) {
  for (std::size_t j = from; j < n; ++j) {
    float sum = 0.0f;
    for (int k = 0; k < count; ++k) {
      const float product = weights[k] * lines[k][j];
      sum += product;
    }
    out[j] = sum;
  }
}

#ifdef BRIXEL_HAVE_AVX2_BLEND
// The row blend with AVX2's pair multiply-add, eight taps at a time: the bytes of pixels
// k..k+3 are shuffled to B0 B1 G0 G1 R0 R1 A0 A1 B2 B3 ..., widened to 16 bits and
// multiplied by the tap pairs (w0 w1), (w2 w3), each instruction adding two products into
// 32-bit sums for all four channels. Two rows go through together so that each block of
// taps is fetched and spread once for both. The rows have just come out of the decoder and
// are still in the core's cache; this pass does nearly all of the resampling arithmetic (a
// photo shrunk nine-fold reads each source pixel about six times) and the compiler does not
// find this form by itself.
__attribute__((target("avx2"))) void BlendColumnsAvx2(const std::uint32_t* row, float* out,
                                                      const std::uint32_t* second, float* second_out,
                                                      const ColumnTaps& taps) {
  const __m256i pairs = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15,  //
                                         0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15);
  // Taps w0..w7 as four 32-bit pairs, spread so each 128-bit lane holds the pair of its pixels.
  const __m256i taps_low = _mm256_setr_epi32(0, 0, 0, 0, 2, 2, 2, 2);   // (w0 w1) | (w4 w5)
  const __m256i taps_high = _mm256_setr_epi32(1, 1, 1, 1, 3, 3, 3, 3);  // (w2 w3) | (w6 w7)
  const __m256i zero = _mm256_setzero_si256();
  const __m256 scale = _mm256_set1_ps(std::ldexp(1.0f, -taps.fixed_bits));
  if (!second) second = row;  // blended twice, stored once
  const int stride = taps.blocks * 8, outputs = taps.OutputCount();
  const int* first = taps.first.data();
  const std::int16_t* w = taps.taps.data();
  for (int i = 0; i < outputs; ++i, w += stride) {
    const std::uint32_t* a = row + first[i];
    const std::uint32_t* b = second + first[i];
    __m256i a_low = zero, a_high = zero, b_low = zero, b_high = zero;
    for (int k = 0; k < stride; k += 8) {
      const __m256i eight = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(w + k)));
      const __m256i low = _mm256_permutevar8x32_epi32(eight, taps_low);
      const __m256i high = _mm256_permutevar8x32_epi32(eight, taps_high);
      const __m256i pa = _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + k)), pairs);
      const __m256i pb = _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + k)), pairs);
      a_low = _mm256_add_epi32(a_low, _mm256_madd_epi16(_mm256_unpacklo_epi8(pa, zero), low));
      a_high = _mm256_add_epi32(a_high, _mm256_madd_epi16(_mm256_unpackhi_epi8(pa, zero), high));
      b_low = _mm256_add_epi32(b_low, _mm256_madd_epi16(_mm256_unpacklo_epi8(pb, zero), low));
      b_high = _mm256_add_epi32(b_high, _mm256_madd_epi16(_mm256_unpackhi_epi8(pb, zero), high));
    }
    // Each sum holds B G R A twice, once per 128-bit lane: add the lanes, first row in the
    // low half of the result and second row in the high half.
    const __m256i sa = _mm256_add_epi32(a_low, a_high), sb = _mm256_add_epi32(b_low, b_high);
    const __m256i both = _mm256_add_epi32(_mm256_permute2x128_si256(sa, sb, 0x20), _mm256_permute2x128_si256(sa, sb, 0x31));
    const __m256 channels = _mm256_mul_ps(_mm256_cvtepi32_ps(both), scale);
    _mm_storeu_ps(out + 4 * i, _mm256_castps256_ps128(channels));
    if (second_out) _mm_storeu_ps(second_out + 4 * i, _mm256_extractf128_ps(channels, 1));
  }
}

// Multiply then add in tap order exactly as the plain loop does (no fused multiply-add), so
// both give the same bits; eight independent sums of eight floats keep the adder busy.
BRIXEL_NO_FUSED_MULTIPLY_ADD __attribute__((target("avx2"))) void BlendLinesAvx2(const float* const* lines, const float* weights, int count,
                                                    std::size_t n, float* out) {
  std::size_t j = 0;
  for (; j + 64 <= n; j += 64) {
    __m256 s0 = _mm256_setzero_ps(), s1 = s0, s2 = s0, s3 = s0, s4 = s0, s5 = s0, s6 = s0, s7 = s0;
    for (int k = 0; k < count; ++k) {
      const __m256 w = _mm256_broadcast_ss(weights + k);
      const float* line = lines[k] + j;
      s0 = _mm256_add_ps(s0, _mm256_mul_ps(w, _mm256_loadu_ps(line)));
      s1 = _mm256_add_ps(s1, _mm256_mul_ps(w, _mm256_loadu_ps(line + 8)));
      s2 = _mm256_add_ps(s2, _mm256_mul_ps(w, _mm256_loadu_ps(line + 16)));
      s3 = _mm256_add_ps(s3, _mm256_mul_ps(w, _mm256_loadu_ps(line + 24)));
      s4 = _mm256_add_ps(s4, _mm256_mul_ps(w, _mm256_loadu_ps(line + 32)));
      s5 = _mm256_add_ps(s5, _mm256_mul_ps(w, _mm256_loadu_ps(line + 40)));
      s6 = _mm256_add_ps(s6, _mm256_mul_ps(w, _mm256_loadu_ps(line + 48)));
      s7 = _mm256_add_ps(s7, _mm256_mul_ps(w, _mm256_loadu_ps(line + 56)));
    }
    _mm256_storeu_ps(out + j, s0);
    _mm256_storeu_ps(out + j + 8, s1);
    _mm256_storeu_ps(out + j + 16, s2);
    _mm256_storeu_ps(out + j + 24, s3);
    _mm256_storeu_ps(out + j + 32, s4);
    _mm256_storeu_ps(out + j + 40, s5);
    _mm256_storeu_ps(out + j + 48, s6);
    _mm256_storeu_ps(out + j + 56, s7);
  }
  for (; j + 8 <= n; j += 8) {
    __m256 sum = _mm256_setzero_ps();
    for (int k = 0; k < count; ++k) sum = _mm256_add_ps(sum, _mm256_mul_ps(_mm256_broadcast_ss(weights + k), _mm256_loadu_ps(lines[k] + j)));
    _mm256_storeu_ps(out + j, sum);
  }
  // Clear the upper register halves before the plain loop's SSE code runs.
  _mm256_zeroupper();
  BlendLinesPlain(j, lines, weights, count, n, out);
}

#endif

std::atomic<bool> plain_only{false};

bool HasAvx2() {
#ifdef BRIXEL_HAVE_AVX2_BLEND
  static const bool has = __builtin_cpu_supports("avx2");
  return has && !plain_only.load(std::memory_order_relaxed);
#else
  return false;
#endif
}

}  // namespace

void UseKernels(KernelSet set) { plain_only.store(set == KernelSet::Plain, std::memory_order_relaxed); }

void BlendColumns(const std::uint32_t* row, float* out, const std::uint32_t* second, float* second_out,
                  const ColumnTaps& taps) {
#ifdef BRIXEL_HAVE_AVX2_BLEND
  if (HasAvx2()) {
    BlendColumnsAvx2(row, out, second_out ? second : nullptr, second_out, taps);
    return;
  }
#endif
  BlendColumnsPlain(row, taps, out);
  if (second && second_out) BlendColumnsPlain(second, taps, second_out);
}

void BlendLines(const float* const* lines, const float* weights, int count, std::size_t n, float* out) {
#ifdef BRIXEL_HAVE_AVX2_BLEND
  if (HasAvx2()) {
    BlendLinesAvx2(lines, weights, count, n, out);
    return;
  }
#endif
  BlendLinesPlain(0, lines, weights, count, n, out);
}

void ToPixels(const float* channels, int pixels, std::uint32_t* out) {
  for (int i = 0; i < pixels; ++i) {
    const float* bgra = channels + 4 * static_cast<std::size_t>(i);
    out[i] = 0xFF000000u | (std::uint32_t{ToChannel(bgra[2])} << 16) | (std::uint32_t{ToChannel(bgra[1])} << 8) |
             std::uint32_t{ToChannel(bgra[0])};
  }
}

}  // namespace brixel::resample
