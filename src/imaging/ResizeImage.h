// The plain and the overlay conversion pipelines: fit a picture into a box on a
// background colour with Lanczos-3 and encode it as a baseline JPEG.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "imaging/ImageDecoder.h"
#include "imaging/Raster.h"
#include "imaging/metadata/MetadataPolicy.h"

namespace brixel {

// Canvas size and the destination rectangle of the fitted picture on it. Ratios are
// doubles; every product is rounded half to even. left/top may be negative when the
// fitted picture overflows the box.
struct FitResult {
  int canvas_width = 0;
  int canvas_height = 0;
  int left = 0, top = 0, right = 0, bottom = 0;  // destination rectangle (right/bottom exclusive)
};
// Throws Error(InvalidArgument) when a box side is negative or both are 0, or the source is empty.
// `never_enlarge`: a source that fits inside the box at its own size (each side at most
// the box's, a box side of 0 bounding nothing) gets a canvas of its own size, drawn 1:1.
FitResult ComputeFit(int source_width, int source_height, int box_width, int box_height,
                     bool never_enlarge = false);

// Steps 1 to 7 of the pipeline, shared by both pipelines: probe, decode (upright and in
// sRGB, see OpenDecoder), background, fit, canvas, placement, Lanczos draw. `color` is the
// colour value (0x00BBGGRR, or a negative system colour). Throws NotAPicture for an
// unrecognised kind. WebP, HEIF and AVIF pictures are composed over the background colour
// by their alpha. `shrink_on_load` (the fast mode) lets the decoder reduce while decoding
// down to no less than the fitted size, then draws from there with the same Lanczos step;
// canvas and placement stay exactly those of the full picture. `never_enlarge`: see ComputeFit.
Raster RenderFittedCanvas(std::span<const std::uint8_t> source, int width, int height, std::int32_t color,
                          const DecodeOptions& decode = {}, bool shrink_on_load = false,
                          bool never_enlarge = false);

// Baseline colour JPEG with libjpeg's defaults at `quality` (clamped to 1..100) and
// optimized Huffman tables (the decoded pixels are those of the standard tables).
std::vector<std::uint8_t> EncodeJpeg(const Raster& canvas, int quality);
// The same at libjpeg's linear quality scale (percent of the standard tables: 0 is
// quality 100, 100 is quality 50, 5000 is quality 1), the finer knob of a size budget.
std::vector<std::uint8_t> EncodeJpegAtScaling(const Raster& canvas, int scale_percent);
// The scale of a quality (jpeg_quality_scaling), and the nearest whole quality of a scale.
int JpegQualityScaling(int quality);
int JpegQualityOfScaling(int scale_percent);

// What an output takes from its photo besides the pixels.
struct SourceHandling {
  bool apply_orientation = true;  // false: the stored pixels as they are, whatever the EXIF orientation
  MetadataPolicy metadata = MetadataPolicy::NoLocation;
  // The fast mode: shrink-on-load before the Lanczos step (a little less sharp); off, every
  // pixel is decoded and the output is exactly the specified conversion.
  bool fast_resize = false;
};

// The last step of both pipelines: the JPEG of `canvas` with `source`'s metadata as
// `policy` allows (WithSourceMetadata).
std::vector<std::uint8_t> EncodeOutput(const Raster& canvas, int quality, std::span<const std::uint8_t> source,
                                       MetadataPolicy policy);

// What the overlay pipeline stamps between the fit and the encoding.
struct OverlayOptions {
  bool add_logo = false;
  std::filesystem::path logo_path;
  bool add_text = false;
  int font_size = 22;  // points, 96 dpi
  std::string text;    // UTF-8
  std::uint32_t master_alpha = 255;
};

// Stream forms, pixels only (upright, no metadata). Nothing is written to the target
// unless the whole JPEG was made.
void ResizeImage(std::istream& source, std::ostream& target, int width, int height, std::int32_t color,
                 int quality);
void ResizeImageWithOverlay(std::istream& source, std::ostream& target, int width, int height,
                            std::int32_t color, const OverlayOptions& overlay, int quality);

// File forms. The source is read whole first; the JPEG is written to a temporary file
// in the target's folder and renamed over the target, so a failure leaves no partial
// target and an existing target stays intact until its replacement is complete.
// `handling` says whether the EXIF orientation is applied and which metadata the output
// keeps. A target that is the source itself is refused (Error(SameFile)) before anything is written.
void ResizeImageFile(const std::filesystem::path& source, const std::filesystem::path& target, int width,
                     int height, std::int32_t color, int quality, const SourceHandling& handling = {});
void ResizeImageFileWithOverlay(const std::filesystem::path& source, const std::filesystem::path& target,
                                int width, int height, std::int32_t color, const OverlayOptions& overlay,
                                int quality, const SourceHandling& handling = {});

// The file form shared by both pipelines: refuses a target that is the source itself
// (Error(SameFile), before anything is written), reads the source whole (Error(Io) naming
// it when that fails), runs `convert` on its bytes and writes the result atomically
// (temporary file in the target folder, then rename).
using ConvertBytes = std::function<std::vector<std::uint8_t>(std::span<const std::uint8_t>)>;
void ConvertFile(const std::filesystem::path& source, const std::filesystem::path& target,
                 const ConvertBytes& convert);

}  // namespace brixel
