// The reduction choice of shrink-on-load.
#include "imaging/decode/ShrinkOnLoad.h"

namespace brixel::decode {

int ReducedSide(int side, int denominator) {
  return static_cast<int>((static_cast<long long>(side) + denominator - 1) / denominator);
}

int ShrinkDenominator(int width, int height, int min_width, int min_height) {
  if (width <= 0 || height <= 0) return 1;
  for (int denominator = 8; denominator > 1; denominator /= 2) {
    if (ReducedSide(width, denominator) >= min_width && ReducedSide(height, denominator) >= min_height) {
      return denominator;
    }
  }
  return 1;
}

}  // namespace brixel::decode
