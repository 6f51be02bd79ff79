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
// touch than to compute on, and a batch asks for the same sizes again and again.
struct Scratch {
  std::vector<std::uint32_t> ring;  // source rows, `capacity` of them, full width
  std::vector<float> line;          // vertically blended rows of one group, 4 floats per pixel
  std::vector<const std::uint8_t*> taps;

  // A giant photo shrunk to a thumbnail needs a deep ring; do not keep that around.
  void ReleaseIfHuge() {
    constexpr std::size_t kKeepBytes = 64u << 20;
    if (ring.capacity() * sizeof(std::uint32_t) > kKeepBytes) std::vector<std::uint32_t>().swap(ring);
    if (line.capacity() * sizeof(float) > kKeepBytes) std::vector<float>().swap(line);
  }
};

thread_local Scratch scratch;

struct ReleaseHugeScratch {
  ~ReleaseHugeScratch() { scratch.ReleaseIfHuge(); }
};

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

// Source rows are read strictly top to bottom into a ring of `capacity` full-width rows.
class RowRing {
 public:
  RowRing(ImageDecoder& source, int capacity) : source_(source), capacity_(capacity) {
    scratch.ring.resize(static_cast<std::size_t>(capacity) * source.Width());
  }
  std::uint32_t* Slot(int row) {
    return scratch.ring.data() + static_cast<std::size_t>(row % capacity_) * source_.Width();
  }
  // Makes rows up to `end` (exclusive) available.
  void ReadUntil(int end) {
    for (; next_ < end; ++next_) source_.ReadRows(Slot(next_), source_.Width(), 1);
  }
  // Reads the rest of the picture: a damaged tail is an error even where it is not shown.
  void Drain() { ReadUntil(source_.Height()); }

 private:
  ImageDecoder& source_;
  int capacity_;
  int next_ = 0;
};

// The rectangle has the source's size: every shown pixel is a source pixel, unchanged.
void CopyRows(ImageDecoder& source, const DestRect& rect, int x0, int x1, Raster& canvas) {
  RowRing ring(source, 1);
  for (int r = 0; r < source.Height(); ++r) {
    ring.ReadUntil(r + 1);
    const int y = rect.top + r;
    if (y < 0 || y >= canvas.height || x0 >= x1) continue;
    const std::uint32_t* src = ring.Slot(r) + (x0 - rect.left);
    std::uint32_t* dst = canvas.Row(y);
    for (int x = x0; x < x1; ++x) dst[x] = *src++ | 0xFF000000u;
  }
}

// Output rows are blended in groups that share most of their source rows (a row reaches
// about six outputs when a photo shrinks nine-fold). The group is walked in strips of
// channels narrow enough that the strip's source rows stay in the core's cache while each
// output row of the group reads them, instead of coming from further out six times over.
constexpr int kGroupRows = 8;
constexpr std::size_t kStripChannels = 4096;

// Deepest ring a group needs: from the first tap of its first row to the furthest row read
// by then.
int RingCapacity(const AxisWeights& vertical) {
  int capacity = 1, furthest = 0;
  for (int start = 0; start < vertical.OutputCount(); start += kGroupRows) {
    const int end = std::min(vertical.OutputCount(), start + kGroupRows);
    int lowest = vertical.first[start];
    for (int i = start; i < end; ++i) {
      furthest = std::max(furthest, vertical.first[i] + vertical.count[i]);
      lowest = std::min(lowest, vertical.first[i]);
    }
    capacity = std::max(capacity, furthest - lowest);
  }
  return capacity;
}

}  // namespace

void DrawScaled(ImageDecoder& source, const DestRect& rect, std::uint32_t background, Raster& canvas) {
  const int x0 = std::clamp(rect.left, 0, canvas.width), x1 = std::clamp(rect.right, 0, canvas.width);
  const int y0 = std::clamp(rect.top, 0, canvas.height), y1 = std::clamp(rect.bottom, 0, canvas.height);
  const int dest_width = rect.right - rect.left, dest_height = rect.bottom - rect.top;
  FillOutside(canvas, x0, y0, x1, y1, background);
  const ReleaseHugeScratch release;

  if (x0 >= x1 || y0 >= y1) {
    RowRing(source, 1).Drain();
    return;
  }
  if (dest_width == source.Width() && dest_height == source.Height()) {
    CopyRows(source, rect, x0, x1, canvas);
    return;
  }

  // Vertical pass first: it blends whole rows as one contiguous run of channel bytes,
  // sixteen to an instruction, and it shrinks the data before the horizontal pass, whose
  // taps hop along a row.
  const AxisWeights columns = LanczosAxisWeights(source.Width(), dest_width, x0 - rect.left, x1 - x0);
  const AxisWeights rows = LanczosAxisWeights(source.Height(), dest_height, y0 - rect.top, y1 - y0);
  // Only the source columns that reach a shown canvas column are blended.
  const int column_begin = columns.SourceBegin();
  const std::size_t channel_count = static_cast<std::size_t>(columns.SourceEnd() - column_begin) * 4;

  RowRing ring(source, RingCapacity(rows));
  scratch.line.resize(channel_count * kGroupRows);
  scratch.taps.resize(rows.max_count);
  for (int start = 0; start < rows.OutputCount(); start += kGroupRows) {
    const int end = std::min(rows.OutputCount(), start + kGroupRows);
    for (int i = start; i < end; ++i) ring.ReadUntil(rows.first[i] + rows.count[i]);
    for (std::size_t strip = 0; strip < channel_count; strip += kStripChannels) {
      const std::size_t length = std::min(kStripChannels, channel_count - strip);
      for (int i = start; i < end; ++i) {
        const int first = rows.first[i], count = rows.count[i];
        for (int k = 0; k < count; ++k) {
          scratch.taps[k] = reinterpret_cast<const std::uint8_t*>(ring.Slot(first + k) + column_begin) + strip;
        }
        float* line = scratch.line.data() + static_cast<std::size_t>(i - start) * channel_count;
        BlendRows(scratch.taps.data(), rows.FixedTaps(i), count, rows.fixed_bits, length, line + strip);
      }
    }
    for (int i = start; i < end; ++i) {
      const float* line = scratch.line.data() + static_cast<std::size_t>(i - start) * channel_count;
      BlendColumns(line, column_begin, columns, canvas.Row(y0 + i) + x0);
    }
  }
  ring.Drain();
}

}  // namespace brixel::resample
