// The reduction choice of shrink-on-load.
#include "imaging/decode/ShrinkOnLoad.h"

namespace brixel::decode {
namespace {

// The margin left for the Lanczos step: reduced sides at least 6/5 of the box.
constexpr long long kMarginNumerator = 6;
constexpr long long kMarginDenominator = 5;

bool Leaves(int side, int denominator, int min_side) {
  return ReducedSide(side, denominator) * kMarginDenominator >= static_cast<long long>(min_side) * kMarginNumerator;
}

}  // namespace

int ReducedSide(int side, int denominator) {
  return static_cast<int>((static_cast<long long>(side) + denominator - 1) / denominator);
}

int ShrinkDenominator(int width, int height, int min_width, int min_height) {
  if (width <= 0 || height <= 0) return 1;
  for (int denominator = 8; denominator > 1; denominator /= 2) {
    if (Leaves(width, denominator, min_width) && Leaves(height, denominator, min_height)) return denominator;
  }
  return 1;
}

}  // namespace brixel::decode
