// How far a decoder may reduce a picture while decoding it (shrink-on-load).
#pragma once

namespace brixel::decode {

// The largest of 1, 2, 4 and 8 by which a width x height picture may be divided while
// decoding so that both reduced sides, rounded up as libjpeg's DCT scaling rounds them,
// stay at least 6/5 of min_width x min_height. The exact Lanczos step that follows then
// always reduces by at least that much: DCT scaling alone is softer than Lanczos, and
// with less room (down to exactly the box) the fast conversion of real photos fell
// below 35 dB PSNR against the exact one. A side of 0 or less asks nothing of that
// direction; an empty picture gives 1.
int ShrinkDenominator(int width, int height, int min_width, int min_height);

// A side divided by `denominator`, rounded up (libjpeg's jdiv_round_up).
int ReducedSide(int side, int denominator);

}  // namespace brixel::decode
