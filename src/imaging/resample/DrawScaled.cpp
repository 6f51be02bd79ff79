// Drawing a decoded picture, Lanczos-3 scaled, into a rectangle of a canvas.
#include "imaging/resample/DrawScaled.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "imaging/resample/LanczosWeights.h"
#include "imaging/resample/ResampleKernels.h"

namespace brixel::resample {
namespace {

// Working memory of one thread, kept from photo to photo: fresh pages cost far more to
// touch than to compute on, and a batch asks for the same sizes again and again. It stays
// small whatever the photo: the ring holds the source rows one output row needs, each
// already shrunk to the shown width, a few megabytes at the very most.
struct Scratch {
  std::vector<std::uint32_t> row;  // two source rows being decoded, each plus the taps' overhang
  std::vector<float> lines;        // horizontally blended rows, a ring of `capacity`
  std::vector<float> blended;      // one output row before rounding
  std::vector<const float*> taps;
};

thread_local Scratch scratch;

void FillSpan(std::uint32_t* row, int from, int to, std::uint32_t color) {
  if (from < to) std::fill(row + from, row + to, color);
}

// Background everywhere outside the visible rectangle [x0, x1) x [y0, y1).
void FillOutside(Raster& canvas, int x0, int y0, int x1, int y1, std::uint32_t background) {
  for (int y = 0; y < canvas.height; ++y) {
    std::uint32_t* row = canvas.Row(y);
    if (y < y0 || y >= y1) {
      FillSpan(row, 0, canvas.width, background);
    } else {
      FillSpan(row, 0, x0, background);
      FillSpan(row, x1, canvas.width, background);
    }
  }
}

// The rectangle has the source's size: every shown pixel is a source pixel, unchanged.
void CopyRows(ImageDecoder& source, const DestRect& rect, int x0, int x1, Raster& canvas) {
  scratch.row.resize(static_cast<std::size_t>(source.Width()));
  for (int r = 0; r < source.Height(); ++r) {
    source.ReadRows(scratch.row.data(), source.Width(), 1);
    const int y = rect.top + r;
    if (y < 0 || y >= canvas.height || x0 >= x1) continue;
    const std::uint32_t* src = scratch.row.data() + (x0 - rect.left);
    std::uint32_t* dst = canvas.Row(y);
    for (int x = x0; x < x1; ++x) dst[x] = *src++ | 0xFF000000u;
  }
}

// Deepest ring of blended rows the vertical taps need: for each output row, from its first
// tap to the furthest row blended by the time it is made.
int RingCapacity(const AxisWeights& vertical) {
  int capacity = 1, furthest = 0;
  for (int i = 0; i < vertical.OutputCount(); ++i) {
    furthest = std::max(furthest, vertical.first[i] + vertical.count[i]);
    capacity = std::max(capacity, furthest - vertical.first[i]);
  }
  return capacity;
}

}  // namespace

void DrawScaled(ImageDecoder& source, const DestRect& rect, std::uint32_t background, Raster& canvas) {
  const int x0 = std::clamp(rect.left, 0, canvas.width), x1 = std::clamp(rect.right, 0, canvas.width);
  const int y0 = std::clamp(rect.top, 0, canvas.height), y1 = std::clamp(rect.bottom, 0, canvas.height);
  const int dest_width = rect.right - rect.left, dest_height = rect.bottom - rect.top;
  FillOutside(canvas, x0, y0, x1, y1, background);

  if (x0 >= x1 || y0 >= y1) {
    // Nothing of the picture is shown, but it is still decoded whole: a damaged picture
    // is an error however it is fitted.
    scratch.row.resize(static_cast<std::size_t>(source.Width()));
    for (int r = 0; r < source.Height(); ++r) source.ReadRows(scratch.row.data(), source.Width(), 1);
    return;
  }
  if (dest_width == source.Width() && dest_height == source.Height()) {
    CopyRows(source, rect, x0, x1, canvas);
    return;
  }

  // Horizontal pass first, on each row as it leaves the decoder: the row is still in the
  // core's cache, and the pass turns its thousands of pixels into the few hundred shown
  // columns, so the vertical pass only sees small rows. The source never exists whole.
  const ColumnTaps columns(LanczosAxisWeights(source.Width(), dest_width, x0 - rect.left, x1 - x0));
  const AxisWeights rows = LanczosAxisWeights(source.Height(), dest_height, y0 - rect.top, y1 - y0);
  const std::size_t line_size = static_cast<std::size_t>(columns.OutputCount()) * 4;
  const int needed_begin = rows.SourceBegin(), needed_end = rows.SourceEnd();
  // Rows are decoded and blended two at a time, so an output row may be made one row later
  // than its last tap: one more line in the ring.
  const int capacity = RingCapacity(rows) + 1;
  const std::size_t row_stride = static_cast<std::size_t>(source.Width()) + columns.Overhang();

  scratch.row.resize(row_stride * 2);
  scratch.lines.resize(line_size * capacity);
  scratch.blended.resize(line_size);
  scratch.taps.resize(rows.max_count);
  auto line = [&](int r) { return scratch.lines.data() + static_cast<std::size_t>(r % capacity) * line_size; };
  auto needed = [&](int r) { return r >= needed_begin && r < needed_end; };
  std::uint32_t* const pair[2] = {scratch.row.data(), scratch.row.data() + row_stride};

  int next_output = 0;
  for (int r = 0; r < source.Height(); r += 2) {
    // Every row is decoded, shown or not: a damaged tail fails whatever part is shown.
    const int count = std::min(2, source.Height() - r);
    source.ReadRows(pair[0], static_cast<std::ptrdiff_t>(row_stride), count);
    const bool first = needed(r), second = count == 2 && needed(r + 1);
    if (first && second) {
      BlendColumns(pair[0], line(r), pair[1], line(r + 1), columns);
    } else if (first || second) {
      const int only = first ? r : r + 1;
      BlendColumns(pair[only - r], line(only), nullptr, nullptr, columns);
    }
    for (; next_output < rows.OutputCount() && rows.first[next_output] + rows.count[next_output] <= r + count;
         ++next_output) {
      const int top = rows.first[next_output];
      for (int k = 0; k < rows.count[next_output]; ++k) scratch.taps[k] = line(top + k);
      BlendLines(scratch.taps.data(), rows.Taps(next_output), rows.count[next_output], line_size,
                 scratch.blended.data());
      ToPixels(scratch.blended.data(), columns.OutputCount(), canvas.Row(y0 + next_output) + x0);
    }
  }
}

}  // namespace brixel::resample
