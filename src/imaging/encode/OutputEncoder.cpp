// The output file of a canvas: format, quality and the size budget's search.
#include "imaging/encode/OutputEncoder.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/Error.h"
#include "imaging/ResizeImage.h"
#include "imaging/encode/AvifEncoder.h"
#include "imaging/encode/WebpEncoder.h"
#include "imaging/metadata/OutputMetadata.h"
#include "imaging/resample/ScaleRaster.h"

namespace brixel {
namespace {

// One format behind a "knob": a whole number where more means better quality and more
// bytes, fine enough for the budget's search, and the finished file of a knob.
class FormatCoder {
 public:
  FormatCoder(OutputFormat format, std::span<const std::uint8_t> source, MetadataPolicy policy)
      : format_(format), source_(source), policy_(policy) {}

  int KnobOfQuality(int quality) const {
    quality = std::clamp(quality, 0, 100);
    switch (format_) {
      case OutputFormat::Jpeg: return kJpegTop - JpegQualityScaling(quality);
      case OutputFormat::Webp: return quality * 4;
      case OutputFormat::Avif: return quality;
    }
    return quality;
  }

  int QualityOfKnob(int knob) const {
    switch (format_) {
      case OutputFormat::Jpeg: return JpegQualityOfScaling(kJpegTop - knob);
      case OutputFormat::Webp: return (knob + 2) / 4;
      case OutputFormat::Avif: return knob;
    }
    return knob;
  }

  // The whole file, metadata included.
  std::vector<std::uint8_t> Encode(const Raster& canvas, int knob) {
    ++encodes_;
    switch (format_) {
      case OutputFormat::Jpeg:
        return WithSourceMetadata(EncodeJpegAtScaling(canvas, kJpegTop - knob), source_, policy_, canvas.width,
                                  canvas.height);
      case OutputFormat::Webp:
        return WithWebpMetadata(EncodeWebp(canvas, static_cast<float>(knob) / 4.0f), BlocksFor(canvas));
      case OutputFormat::Avif:
        return EncodeAvif(canvas, knob, BlocksFor(canvas));
    }
    return {};
  }

  int Encodes() const { return encodes_; }

 private:
  // libjpeg's scale of quality 1: the knob counts down from it.
  static constexpr int kJpegTop = 5000;

  // The metadata describes the picture's size, so it is made again only when that changes.
  const MetadataBlocks& BlocksFor(const Raster& canvas) {
    if (!blocks_ || blocks_width_ != canvas.width || blocks_height_ != canvas.height) {
      blocks_ = SourceMetadataBlocks(source_, policy_, canvas.width, canvas.height);
      blocks_width_ = canvas.width;
      blocks_height_ = canvas.height;
    }
    return *blocks_;
  }

  OutputFormat format_;
  std::span<const std::uint8_t> source_;
  MetadataPolicy policy_;
  std::optional<MetadataBlocks> blocks_;
  int blocks_width_ = 0, blocks_height_ = 0;
  int encodes_ = 0;
};

EncodedOutput Finished(std::vector<std::uint8_t> bytes, EncodeReport report, int quality, int width, int height,
                       BudgetOutcome outcome, int encodes) {
  report.quality = quality;
  report.width = width;
  report.height = height;
  report.bytes = bytes.size();
  report.budget = outcome;
  report.encodes = encodes;
  return {std::move(bytes), report};
}

}  // namespace

EncodedOutput EncodeOutputPicture(const Raster& canvas, const OutputEncoding& encoding,
                                  std::span<const std::uint8_t> source, MetadataPolicy policy) {
  if (canvas.Empty()) throw Error(ErrorCode::InvalidArgument, "Cannot encode an empty picture");
  FormatCoder coder(encoding.format, source, policy);
  EncodeReport report;
  report.format = encoding.format;
  report.max_bytes = encoding.max_bytes;
  const std::uint64_t budget = encoding.max_bytes;
  const int ceiling = coder.KnobOfQuality(encoding.quality);
  const int quality = std::clamp(encoding.quality, 0, 100);

  std::vector<std::uint8_t> first = coder.Encode(canvas, ceiling);
  if (budget == 0 || first.size() <= budget) {
    return Finished(std::move(first), report, quality, canvas.width, canvas.height,
                    budget == 0 ? BudgetOutcome::NoBudget : BudgetOutcome::Fits, coder.Encodes());
  }

  // The highest knob below the ceiling that fits: sizes grow with the knob (closely
  // enough that halving finds a knob that fits with the next one over).
  const int floor = std::min(coder.KnobOfQuality(kBudgetQualityFloor), ceiling);
  std::optional<std::vector<std::uint8_t>> best;
  int best_knob = floor;
  std::uint64_t bytes_at_floor = first.size();
  for (int low = floor, high = ceiling - 1; low <= high;) {
    const int knob = low + (high - low) / 2;
    std::vector<std::uint8_t> tried = coder.Encode(canvas, knob);
    if (knob == floor) bytes_at_floor = tried.size();
    if (tried.size() <= budget) {
      best = std::move(tried);
      best_knob = knob;
      low = knob + 1;
    } else {
      high = knob - 1;
    }
  }
  if (best) {
    return Finished(std::move(*best), report, coder.QualityOfKnob(best_knob), canvas.width, canvas.height,
                    BudgetOutcome::Lowered, coder.Encodes());
  }

  // Even the floor is too big: smaller pictures at the floor quality. Bytes go roughly
  // with the number of pixels, so each step aims a little under the budget by that rule,
  // but shrinks by no more than half and no less than 5 % per side.
  const int floor_quality = coder.QualityOfKnob(floor);
  const int longer = std::max(canvas.width, canvas.height);
  double scale = 1.0;
  std::uint64_t last_bytes = bytes_at_floor;
  for (;;) {
    const double step = std::clamp(std::sqrt(0.95 * static_cast<double>(budget) / static_cast<double>(last_bytes)),
                                   0.5, 0.95);
    scale *= step;
    bool smallest = false;
    if (longer * scale <= kBudgetSmallestSide) {
      scale = std::min(1.0, static_cast<double>(kBudgetSmallestSide) / longer);
      smallest = true;
    }
    const int width = std::max(1, static_cast<int>(std::lround(canvas.width * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(canvas.height * scale)));
    const Raster smaller = resample::ScaleRaster(canvas, width, height);
    std::vector<std::uint8_t> tried = coder.Encode(smaller, floor);
    last_bytes = std::max<std::uint64_t>(1, tried.size());
    if (tried.size() <= budget || smallest) {
      const BudgetOutcome outcome = tried.size() <= budget ? BudgetOutcome::Shrunk : BudgetOutcome::Missed;
      return Finished(std::move(tried), report, floor_quality, width, height, outcome, coder.Encodes());
    }
  }
}

}  // namespace brixel
