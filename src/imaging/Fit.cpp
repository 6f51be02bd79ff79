// Canvas size and placement of a picture fitted into a box; the one place for the fit arithmetic.
#include <cmath>
#include <string>

#include "common/Error.h"
#include "imaging/Raster.h"
#include "imaging/ResizeImage.h"

namespace brixel {
namespace {

// Halves go to the even neighbour (600.5 -> 600, 601.5 -> 602), as the desktop program has
// always rounded. Written out rather than left to std::rint, which follows whatever
// rounding mode the thread happens to be in.
double RoundHalfEven(double value) {
  const double floor = std::floor(value);
  const double fraction = value - floor;
  if (fraction > 0.5) return floor + 1.0;
  if (fraction < 0.5) return floor;
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

// A fitted side may be far larger than the canvas (a panorama in a wide box loses its
// ends), but it must stay an int with room for the placement sums.
constexpr double kMaxFittedSide = 1 << 30;

int RoundedSide(double value, int source_width, int source_height, int box_width, int box_height) {
  const double rounded = RoundHalfEven(value);
  if (!(rounded <= kMaxFittedSide)) {
    throw Error(ErrorCode::TooLarge, "Box " + std::to_string(box_width) + " x " + std::to_string(box_height) +
                                         " is too large for a picture of " + std::to_string(source_width) + " x " +
                                         std::to_string(source_height));
  }
  return static_cast<int>(rounded);
}

}  // namespace

FitResult ComputeFit(int source_width, int source_height, int box_width, int box_height, bool never_enlarge) {
  if (box_width < 0 || box_height < 0 || (box_width == 0 && box_height == 0)) {
    throw Error(ErrorCode::InvalidArgument,
                "Invalid box size " + std::to_string(box_width) + " x " + std::to_string(box_height));
  }
  if (source_width <= 0 || source_height <= 0) {
    throw Error(ErrorCode::InvalidArgument,
                "Invalid picture size " + std::to_string(source_width) + " x " + std::to_string(source_height));
  }
  // A photo that fits the box at its own size keeps it: no enlarging, no background bands.
  // A side of 0 does not bound the box.
  if (never_enlarge && (box_width == 0 || source_width <= box_width) &&
      (box_height == 0 || source_height <= box_height)) {
    CheckImageSize(source_width, source_height);
    return FitResult{source_width, source_height, 0, 0, source_width, source_height};
  }
  auto round_side = [&](double value) {
    return RoundedSide(value, source_width, source_height, box_width, box_height);
  };

  FitResult fit;
  if (box_width > 0 && box_height > 0) {
    fit.canvas_width = box_width;
    fit.canvas_height = box_height;
    // The box's shape decides which side is fitted, not the photo's: in a box wider than
    // tall every photo gets the full height and is centred horizontally, so a relatively
    // wider photo overflows (negative left) and a narrower one gets background beside it.
    if (box_height > box_width) {
      const double ratio = static_cast<double>(box_width) / source_width;
      const int fitted_height = round_side(source_height * ratio);
      // The two halves are rounded separately, each to even: fitted heights 451 and 453
      // in a box 800 high both start at 400 - 226.
      fit.left = 0;
      fit.top = round_side(box_height / 2.0) - round_side(fitted_height / 2.0);
      fit.right = box_width;
      fit.bottom = fit.top + fitted_height;
    } else {
      const double ratio = static_cast<double>(box_height) / source_height;
      const int fitted_width = round_side(source_width * ratio);
      fit.left = round_side(box_width / 2.0) - round_side(fitted_width / 2.0);
      fit.top = 0;
      fit.right = fit.left + fitted_width;
      fit.bottom = box_height;
    }
  } else if (box_width > 0) {
    const double ratio = static_cast<double>(box_width) / source_width;
    fit.canvas_width = box_width;
    fit.canvas_height = round_side(source_height * ratio);
  } else {
    const double ratio = static_cast<double>(box_height) / source_height;
    fit.canvas_width = round_side(source_width * ratio);
    fit.canvas_height = box_height;
  }
  if (fit.canvas_width == 0 || fit.canvas_height == 0) {
    throw Error(ErrorCode::InvalidArgument, "Box " + std::to_string(box_width) + " x " + std::to_string(box_height) +
                                                " leaves no pixels of a picture of " + std::to_string(source_width) +
                                                " x " + std::to_string(source_height));
  }
  // The canvas is allocated next; refuse a monster box before anything is reserved.
  CheckImageSize(fit.canvas_width, fit.canvas_height);
  if (!(box_width > 0 && box_height > 0)) {
    fit.right = fit.canvas_width;
    fit.bottom = fit.canvas_height;
  }
  return fit;
}

}  // namespace brixel
