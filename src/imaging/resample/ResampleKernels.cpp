// The inner loops of the resampler: a weighted sum of whole rows, and of pixels along a row.
#include "imaging/resample/ResampleKernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define BRIXEL_HAVE_AVX2_BLEND 1
#endif

namespace brixel::resample {
namespace {

using V4f = float __attribute__((vector_size(16)));

inline std::uint8_t ToChannel(float v) {
  // Lanczos lobes overshoot at hard edges; clamp before rounding so 255 + 3 stays 255.
  v = std::clamp(v, 0.0f, 255.0f);
  return static_cast<std::uint8_t>(v + 0.5f);
}

inline std::uint32_t ToPixel(const float* bgra) {
  return 0xFF000000u | (std::uint32_t{ToChannel(bgra[2])} << 16) | (std::uint32_t{ToChannel(bgra[1])} << 8) |
         std::uint32_t{ToChannel(bgra[0])};
}

// The row blend, channel by channel; also the tail of the vector version. The fixed point
// bounds (AxisWeights) keep every partial sum inside 32 bits.
void BlendRowsFrom(std::size_t j, const std::uint8_t* const* rows, const std::int16_t* weights, int taps, float scale,
                   std::size_t n, float* out) {
  constexpr std::size_t kBlock = 32;
  for (; j + kBlock <= n; j += kBlock) {
    std::int32_t sums[kBlock] = {};
    for (int k = 0; k < taps; ++k) {
      const std::uint8_t* src = rows[k] + j;
      const std::int32_t w = weights[k];
      for (std::size_t b = 0; b < kBlock; ++b) sums[b] += w * src[b];
    }
    for (std::size_t b = 0; b < kBlock; ++b) out[j + b] = static_cast<float>(sums[b]) * scale;
  }
  for (; j < n; ++j) {
    std::int32_t sum = 0;
    for (int k = 0; k < taps; ++k) sum += weights[k] * rows[k][j];
    out[j] = static_cast<float>(sum) * scale;
  }
}

#ifdef BRIXEL_HAVE_AVX2_BLEND
// The same sums with AVX2's pair multiply-add: two rows' bytes interleaved and widened to
// 16 bits, times a pair of 16-bit taps, give 32-bit sums of two products in one instruction,
// sixteen channels at a time. This pass touches every decoded byte about six times when a
// photo shrinks nine-fold and decides the speed of the whole conversion; the compiler does
// not find this form by itself.
__attribute__((target("avx2"))) inline void StoreScaled(float* dst, __m256i sums, __m256 scale) {
  _mm256_storeu_ps(dst, _mm256_mul_ps(_mm256_cvtepi32_ps(sums), scale));
}

__attribute__((target("avx2"))) void BlendRowsAvx2(const std::uint8_t* const* rows, const std::int16_t* weights,
                                                   int taps, float scale, std::size_t n, float* out) {
  const __m256 scale8 = _mm256_set1_ps(scale);
  const __m256i zero = _mm256_setzero_si256();
  std::size_t j = 0;
  for (; j + 32 <= n; j += 32) {
    __m256i s0 = zero, s1 = zero, s2 = zero, s3 = zero;
    for (int k = 0; k < taps; k += 2) {
      // An odd last tap is paired with itself at weight 0.
      const bool pair = k + 1 < taps;
      const std::uint8_t* a = rows[k] + j;
      const std::uint8_t* b = (pair ? rows[k + 1] : rows[k]) + j;
      const std::uint32_t wa = static_cast<std::uint16_t>(weights[k]);
      const std::uint32_t wb = pair ? static_cast<std::uint16_t>(weights[k + 1]) : 0u;
      const __m256i w = _mm256_set1_epi32(static_cast<int>(wa | (wb << 16)));
      const __m256i ra = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a));
      const __m256i rb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b));
      const __m256i lo = _mm256_unpacklo_epi8(ra, rb);  // per 128-bit lane: a0 b0 a1 b1 ... a7 b7
      const __m256i hi = _mm256_unpackhi_epi8(ra, rb);  // a8 b8 ... a15 b15
      s0 = _mm256_add_epi32(s0, _mm256_madd_epi16(_mm256_unpacklo_epi8(lo, zero), w));  // channels 0-3 | 16-19
      s1 = _mm256_add_epi32(s1, _mm256_madd_epi16(_mm256_unpackhi_epi8(lo, zero), w));  // 4-7 | 20-23
      s2 = _mm256_add_epi32(s2, _mm256_madd_epi16(_mm256_unpacklo_epi8(hi, zero), w));  // 8-11 | 24-27
      s3 = _mm256_add_epi32(s3, _mm256_madd_epi16(_mm256_unpackhi_epi8(hi, zero), w));  // 12-15 | 28-31
    }
    // Undo the lane split of the unpacks.
    StoreScaled(out + j, _mm256_permute2x128_si256(s0, s1, 0x20), scale8);
    StoreScaled(out + j + 8, _mm256_permute2x128_si256(s2, s3, 0x20), scale8);
    StoreScaled(out + j + 16, _mm256_permute2x128_si256(s0, s1, 0x31), scale8);
    StoreScaled(out + j + 24, _mm256_permute2x128_si256(s2, s3, 0x31), scale8);
  }
  // GCC turns the call below into a jump without clearing the upper halves of the vector
  // registers, and every SSE instruction after it would then pay for the dirty state.
  _mm256_zeroupper();
  BlendRowsFrom(j, rows, weights, taps, scale, n, out);
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

void BlendRows(const std::uint8_t* const* rows, const std::int16_t* weights, int taps, int fixed_bits, std::size_t n,
               float* out) {
  const float scale = std::ldexp(1.0f, -fixed_bits);
#ifdef BRIXEL_HAVE_AVX2_BLEND
  if (HasAvx2()) {
    BlendRowsAvx2(rows, weights, taps, scale, n, out);
    return;
  }
#endif
  BlendRowsFrom(0, rows, weights, taps, scale, n, out);
}

namespace {

inline V4f Splat(float v) { return V4f{v, v, v, v}; }

inline V4f PixelAt(const float* channels) {
  V4f px;
  std::memcpy(&px, channels, sizeof px);
  return px;
}

// One output pixel of the horizontal blend, four channels in a 4-float vector.
V4f BlendPixel(const float* src, const float* w, int count) {
  // Four independent sums: one chain of additions would wait on itself at every tap.
  V4f s0 = {}, s1 = {}, s2 = {}, s3 = {};
  int k = 0;
  for (; k + 4 <= count; k += 4) {
    s0 += Splat(w[k]) * PixelAt(src + 4 * k);
    s1 += Splat(w[k + 1]) * PixelAt(src + 4 * k + 4);
    s2 += Splat(w[k + 2]) * PixelAt(src + 4 * k + 8);
    s3 += Splat(w[k + 3]) * PixelAt(src + 4 * k + 12);
  }
  for (; k < count; ++k) s0 += Splat(w[k]) * PixelAt(src + 4 * k);
  return (s0 + s1) + (s2 + s3);
}

#ifdef BRIXEL_HAVE_AVX2_BLEND
// The same with two pixels per AVX register: eight taps' weights are loaded at once and
// spread over the pixels' channels by a permute, so a photo's shrink factor of taps costs
// one fused multiply-add per two taps.
__attribute__((target("avx2,fma"))) V4f BlendPixelAvx2(const float* src, const float* w, int count) {
  const __m256i spread01 = _mm256_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1);
  const __m256i spread23 = _mm256_setr_epi32(2, 2, 2, 2, 3, 3, 3, 3);
  const __m256i spread45 = _mm256_setr_epi32(4, 4, 4, 4, 5, 5, 5, 5);
  const __m256i spread67 = _mm256_setr_epi32(6, 6, 6, 6, 7, 7, 7, 7);
  __m256 s0 = _mm256_setzero_ps(), s1 = s0, s2 = s0, s3 = s0;
  int k = 0;
  for (; k + 8 <= count; k += 8) {
    const __m256 weights = _mm256_loadu_ps(w + k);
    const float* p = src + 4 * k;
    s0 = _mm256_fmadd_ps(_mm256_permutevar8x32_ps(weights, spread01), _mm256_loadu_ps(p), s0);
    s1 = _mm256_fmadd_ps(_mm256_permutevar8x32_ps(weights, spread23), _mm256_loadu_ps(p + 8), s1);
    s2 = _mm256_fmadd_ps(_mm256_permutevar8x32_ps(weights, spread45), _mm256_loadu_ps(p + 16), s2);
    s3 = _mm256_fmadd_ps(_mm256_permutevar8x32_ps(weights, spread67), _mm256_loadu_ps(p + 24), s3);
  }
  const __m256 sum8 = _mm256_add_ps(_mm256_add_ps(s0, s1), _mm256_add_ps(s2, s3));
  __m128 sum = _mm_add_ps(_mm256_castps256_ps128(sum8), _mm256_extractf128_ps(sum8, 1));
  for (; k < count; ++k) sum = _mm_fmadd_ps(_mm_set1_ps(w[k]), _mm_loadu_ps(src + 4 * k), sum);
  V4f result;
  std::memcpy(&result, &sum, sizeof result);
  return result;
}

bool HasAvx2Fma() {
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return has;
}
#endif

}  // namespace

void BlendColumns(const float* line, int line_origin, const AxisWeights& axis, std::uint32_t* out) {
  V4f (*blend)(const float*, const float*, int) = BlendPixel;
#ifdef BRIXEL_HAVE_AVX2_BLEND
  if (HasAvx2Fma()) blend = BlendPixelAvx2;
#endif
  for (int i = 0; i < axis.OutputCount(); ++i) {
    const float* src = line + static_cast<std::size_t>(axis.first[i] - line_origin) * 4;
    const V4f total = blend(src, axis.Taps(i), axis.count[i]);
    float bgra[4];
    std::memcpy(bgra, &total, sizeof bgra);
    out[i] = ToPixel(bgra);
  }
}

}  // namespace brixel::resample
