// Encoding a finished canvas in the output format of its profile, within a size budget.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "imaging/Raster.h"
#include "common/OutputFormat.h"
#include "imaging/metadata/MetadataPolicy.h"

namespace brixel {

// How one output is written: its file format, its quality and an optional size budget.
struct OutputEncoding {
  OutputFormat format = OutputFormat::Jpeg;
  int quality = 90;             // 0..100; with a budget the highest quality tried
  std::uint64_t max_bytes = 0;  // size budget of the whole file, metadata included; 0: none
};

// The lowest quality a budget lowers to before it makes the picture smaller instead.
// Below 50 JPEG's 8x8 blocks show at the sizes people send and upload (bench/README.md
// has the PSNR per quality that this was chosen from); the same number serves WebP and AVIF.
inline constexpr int kBudgetQualityFloor = 50;
// A budget makes the picture smaller in steps down to this longer side, and no further.
inline constexpr int kBudgetSmallestSide = 16;

// What the budget did to one output.
enum class BudgetOutcome {
  NoBudget,  // no budget: written at the profile's quality
  Fits,      // within the budget at the profile's quality
  Lowered,   // within the budget at a lower quality (EncodeReport::quality)
  Shrunk,    // within the budget only smaller than the canvas, at the floor quality
  Missed,    // over the budget even at the smallest step; written at that step
};

struct EncodeReport {
  OutputFormat format = OutputFormat::Jpeg;
  int quality = 0;  // the quality used; for a JPEG at a finer scale, the nearest whole one
  int width = 0;    // of the written picture
  int height = 0;
  std::uint64_t bytes = 0;
  std::uint64_t max_bytes = 0;  // the budget (0: none)
  BudgetOutcome budget = BudgetOutcome::NoBudget;
  int encodes = 0;  // how many times the picture was encoded to find this one

  bool BudgetMet() const { return budget != BudgetOutcome::Missed; }
};

struct EncodedOutput {
  std::vector<std::uint8_t> bytes;
  EncodeReport report;
};

// The file of `canvas` as `encoding` asks, with `source`'s metadata as `policy` allows
// (JPEG: EXIF, XMP and IPTC; WebP and AVIF: EXIF and XMP), and a report of what was done.
//
// Without a budget, or when the file at the profile's quality fits the budget: one
// encode. Otherwise the highest quality at or under the profile's that fits is searched
// by halving the range between the floor and the profile's quality: for JPEG on libjpeg's
// linear quality scale (about 80 steps between quality 90 and 50, so about 7 encodes),
// for WebP in quarter qualities, for AVIF in whole ones. When even the floor is over the
// budget, the canvas is scaled down (Lanczos-3) by steps estimated from the bytes per
// pixel of the last try, at the floor quality, until the file fits or the longer side
// reaches kBudgetSmallestSide (BudgetOutcome::Missed, written at that size).
// Throws Error(InvalidArgument) for an empty canvas and Error(Io) when an encoder fails.
EncodedOutput EncodeOutputPicture(const Raster& canvas, const OutputEncoding& encoding,
                                  std::span<const std::uint8_t> source = {},
                                  MetadataPolicy policy = MetadataPolicy::None);

}  // namespace brixel
