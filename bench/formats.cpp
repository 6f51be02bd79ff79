// The output formats, the size budget, the optimized JPEG tables and several profiles per
// photo, measured in process on real photos (bench/README.md, "Output formats and budgets").
//
//   bench-formats [-W N] [--budget KB] [-n FORMAT_PHOTOS] [--png-dir DIR] FILE...
//
// Every comparison runs its cases interleaved photo by photo, so a machine that gets busier
// during the run slows both sides alike. Times are wall clock of this one thread.
#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csetjmp>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "common/AtomicFile.h"
#include "imaging/ConvertPhoto.h"
#include "imaging/ImageDecoder.h"
#include "imaging/ResizeImage.h"
#include "imaging/encode/AvifEncoder.h"
#include "imaging/encode/OutputEncoder.h"
#include "imaging/encode/PngEncoder.h"
#include "imaging/encode/WebpEncoder.h"

using namespace brixel;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Measures four things on the photos given and prints each as Markdown: conversion time and size
// with and without a byte budget, libjpeg's standard Huffman tables against the optimized encoder,
// WebP and AVIF against JPEG at quality 80, and two output specs in one conversion against two
// separate ones. Millis times a lambda on the steady clock, Median summarizes the collected lists,
// and Psnr scores a decoded result against a reference raster. The sections run in order and share
// state: the table section keeps the first FORMAT_PHOTOS canvases in `canvases`, and the format
// section encodes only those, so it depends on the section before it.
template <typename F>
double Millis(F&& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Returns 0 for an empty list, which is what the budget summary gets when no photo needed the
// budget. An even count averages the two middle values, so {1, 3, 5, 7} gives 4.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Returns NaN when the sizes differ, which the budget table prints as "-". It compares only the
// three low bytes of each pixel, leaving out the top byte, and averages over three samples per
// pixel. For example, an MSE of 1 gives 10·log10(65025) ≈ 48.13 dB. Identical pixels would divide
// by zero, so they return a fixed 99.
double Psnr(const Raster& a, const Raster& b) {
  if (a.width != b.width || a.height != b.height) return NAN;
  double sum = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    for (int shift : {0, 8, 16}) {
      const double d = double((a.pixels[i] >> shift) & 0xFF) - double((b.pixels[i] >> shift) & 0xFF);
      sum += d * d;
    }
  }
  const double mse = sum / (3.0 * a.pixels.size());
  return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

// libjpeg with its standard Huffman tables: what every JPEG output was before.
struct JpegFail {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};
// Returns an empty vector when libjpeg reports an error. The setjmp branch destroys the compressor
// and frees the memory buffer before returning. Optimize_coding is left as jpeg_set_defaults sets
// it.
std::vector<std::uint8_t> StandardTablesJpeg(const Raster& canvas, int quality) {
  jpeg_compress_struct cinfo;
  JpegFail fail;
  unsigned char* data = nullptr;
  unsigned long size = 0;
  cinfo.err = jpeg_std_error(&fail.pub);
  // A captureless lambda converts to the function pointer libjpeg expects. The cast from c->err
  // back to JpegFail holds only because `pub` is the struct's first member.
  fail.pub.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<JpegFail*>(c->err)->jump, 1); };
  if (setjmp(fail.jump)) {
    jpeg_destroy_compress(&cinfo);
    std::free(data);
    return {};
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, &data, &size);
  cinfo.image_width = static_cast<JDIMENSION>(canvas.width);
  cinfo.image_height = static_cast<JDIMENSION>(canvas.height);
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // Rows go to libjpeg straight from the canvas in BGRX order with no copy. The const_cast is
    // needed only because jpeg_write_scanlines takes non-const rows.
    JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<std::uint32_t*>(canvas.Row(static_cast<int>(cinfo.next_scanline))));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // jpeg_mem_dest allocated the buffer with malloc, so it is copied out and then released with
  // free.
  std::vector<std::uint8_t> out(data, data + size);
  std::free(data);
  return out;
}

// The "?" after the switch covers a value that matches no case.
const char* BudgetName(BudgetOutcome outcome) {
  switch (outcome) {
    case BudgetOutcome::NoBudget: return "none";
    case BudgetOutcome::Fits: return "fits";
    case BudgetOutcome::Lowered: return "lowered";
    case BudgetOutcome::Shrunk: return "shrunk";
    case BudgetOutcome::Missed: return "MISSED";
  }
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  int box = 1600;
  std::uint64_t budget_kb = 200;
  std::size_t format_photos = 8;
  fs::path png_dir;
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-W" && i + 1 < argc) {
      box = std::atoi(argv[++i]);
    } else if (arg == "--budget" && i + 1 < argc) {
      budget_kb = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "-n" && i + 1 < argc) {
      format_photos = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--png-dir" && i + 1 < argc) {
      png_dir = argv[++i];
    } else {
      files.emplace_back(arg);
    }
  }
  // Converts kilobytes to bytes: the default 200 gives 204800.
  const std::uint64_t budget = budget_kb * 1024;

  // 1. The budget: the whole conversion (decode, fit, encode, metadata) with and without it.
  std::cout << "## Size budget: box " << box << " x 0, quality 90, budget " << budget_kb << " kB\n\n"
            << "| photo | unbudgeted bytes | quality used | budget bytes | under budget | encodes | outcome | PSNR vs unbudgeted | ms without | ms with |\n"
            << "|---|---|---|---|---|---|---|---|---|---|\n";
  std::vector<double> time_without, time_with, encodes, under;
  double total_without = 0, total_with = 0;
  int over = 0;
  for (const fs::path& file : files) {
    const std::vector<std::uint8_t> source = ReadFileBytes(file);
    EncodedOutput free_out, budget_out;
    // Each call decodes and fits the source again, so both timings cover the whole conversion. A
    // max_bytes of 0 is the unbudgeted case.
    const auto convert = [&](std::uint64_t max_bytes) {
      const Raster canvas = RenderFittedCanvas(source, box, 0, 0x00FFFFFF);
      return EncodeOutputPicture(canvas, {OutputFormat::Jpeg, 90, max_bytes}, source, MetadataPolicy::NoLocation);
    };
    // The two cases run one after the other for each photo, so a machine that slows down during
    // the run affects both alike.
    const double without = Millis([&] { free_out = convert(0); });
    const double with = Millis([&] { budget_out = convert(budget); });
    total_without += without;
    total_with += with;
    time_without.push_back(without);
    time_with.push_back(with);
    const EncodeReport& r = budget_out.report;
    encodes.push_back(r.encodes);
    if (r.bytes > budget) ++over;
    // Any outcome other than Fits counts as needing the budget. With a budget of 204800 bytes and
    // 194560 written, the photo lands 5.0 % under it.
    const bool needed = r.budget != BudgetOutcome::Fits;
    const double under_percent = 100.0 * (double(budget) - double(r.bytes)) / double(budget);
    if (needed) under.push_back(under_percent);
    const double psnr = Psnr(DecodeImage(free_out.bytes), DecodeImage(budget_out.bytes));
    // The percentage is rounded to one decimal, then cut to four characters: 5.0 becomes
    // "5.000000", which prints as "5.00". PSNR is cut to five characters, so 42.123456 prints as
    // "42.12".
    std::printf("| %s | %zu | %d | %llu | %s | %d | %s | %s | %.0f | %.0f |\n", file.filename().c_str(),
                free_out.bytes.size(), r.quality, static_cast<unsigned long long>(r.bytes),
                needed ? (std::to_string(static_cast<int>(std::lround(under_percent * 10)) / 10.0).substr(0, 4) + " %").c_str() : "-",
                r.encodes, BudgetName(r.budget), std::isnan(psnr) ? "-" : std::to_string(psnr).substr(0, 5).c_str(),
                without, with);
  }
  // `over` counts the budgeted outputs that still came out larger than the budget. The worst value
  // is the largest gap under the budget among the photos that needed it.
  std::printf("\nphotos %zu, over the budget %d; needed the budget %zu: median %.1f %% under it (worst %.1f %%);"
              " encodes per photo median %.0f, worst %.0f\n",
              files.size(), over, under.size(), Median(under), under.empty() ? 0.0 : *std::max_element(under.begin(), under.end()),
              Median(encodes), encodes.empty() ? 0.0 : *std::max_element(encodes.begin(), encodes.end()));
  std::printf("total ms without budget %.0f, with budget %.0f: %.2f x\n\n", total_without, total_with,
              total_with / total_without);

  // 2. Optimized Huffman tables against the standard ones, same canvas.
  std::cout << "## Optimized Huffman tables (quality 90, box " << box << " x 0)\n\n";
  double standard_bytes = 0, optimized_bytes = 0, standard_ms = 0, optimized_ms = 0;
  std::vector<Raster> canvases;
  std::vector<std::vector<std::uint8_t>> sources;
  for (const fs::path& file : files) {
    const std::vector<std::uint8_t> source = ReadFileBytes(file);
    const Raster canvas = RenderFittedCanvas(source, box, 0, 0x00FFFFFF);
    std::vector<std::uint8_t> standard, optimized;
    // Standard and optimized encodes alternate three times on the same canvas. Their times add up
    // across all photos, and only the last run's bytes count toward the size totals.
    for (int run = 0; run < 3; ++run) {
      standard_ms += Millis([&] { standard = StandardTablesJpeg(canvas, 90); });
      optimized_ms += Millis([&] { optimized = EncodeJpeg(canvas, 90); });
    }
    standard_bytes += standard.size();
    optimized_bytes += optimized.size();
    // Canvases are kept in file order, so canvases[i] matches files[i] when the next section
    // prints file names.
    if (canvases.size() < format_photos) {
      canvases.push_back(canvas);
      sources.push_back(source);
    }
  }
  // The first ratio is the byte saving relative to the standard tables, and the second is the
  // extra encode time.
  std::printf("bytes standard %.0f, optimized %.0f: %.1f %% saved; encode ms (3 runs each) standard %.0f,"
              " optimized %.0f: +%.1f %%\n\n",
              standard_bytes, optimized_bytes, 100.0 * (standard_bytes - optimized_bytes) / standard_bytes,
              standard_ms, optimized_ms, 100.0 * (optimized_ms - standard_ms) / standard_ms);

  // 3. WebP and AVIF against JPEG at the same nominal quality, same canvas.
  std::cout << "## WebP and AVIF against JPEG, quality 80, first " << canvases.size() << " photos\n\n"
            << "| photo | JPEG bytes | JPEG PSNR | WebP bytes | WebP PSNR | AVIF bytes | AVIF PSNR | JPEG ms | WebP ms | AVIF ms |\n"
            << "|---|---|---|---|---|---|---|---|---|---|\n";
  double sum_jpeg = 0, sum_webp = 0, sum_avif = 0, ms_jpeg = 0, ms_webp = 0, ms_avif = 0;
  for (std::size_t i = 0; i < canvases.size(); ++i) {
    const Raster& canvas = canvases[i];
    std::vector<std::uint8_t> jpeg, webp, avif;
    // Each format is encoded and timed once per canvas, not as a median.
    const double tj = Millis([&] { jpeg = EncodeJpeg(canvas, 80); });
    const double tw = Millis([&] { webp = EncodeWebp(canvas, 80); });
    const double ta = Millis([&] { avif = EncodeAvif(canvas, 80); });
    sum_jpeg += jpeg.size();
    sum_webp += webp.size();
    sum_avif += avif.size();
    ms_jpeg += tj;
    ms_webp += tw;
    ms_avif += ta;
    std::printf("| %s | %zu | %.2f | %zu | %.2f | %zu | %.2f | %.0f | %.0f | %.0f |\n", files[i].filename().c_str(),
                jpeg.size(), Psnr(canvas, DecodeImage(jpeg)), webp.size(), Psnr(canvas, DecodeImage(webp)), avif.size(),
                Psnr(canvas, DecodeImage(avif)), tj, tw, ta);
    // Written only when --png-dir is given, giving the external encoders the same fitted pixels.
    if (!png_dir.empty()) {
      // The same pixels for cwebp and avifenc (bench/formats.sh).
      WriteFileAtomically(png_dir / (files[i].stem().string() + ".png"), EncodePng(canvas, false));
    }
  }
  std::printf("\ntotals: JPEG %.0f bytes %.0f ms, WebP %.0f bytes (%.0f %%) %.0f ms, AVIF %.0f bytes (%.0f %%) %.0f ms\n\n",
              sum_jpeg, ms_jpeg, sum_webp, 100 * sum_webp / sum_jpeg, ms_webp, sum_avif, 100 * sum_avif / sum_jpeg, ms_avif);

  // 4. Two profiles from one decode against two separate conversions.
  std::cout << "## Two profiles in one run: " << box << " x 0 WebP q80 at most 300 kB, and 320 x 320 JPEG q90\n\n";
  // `web` follows the box width with a free height, WebP at quality 80 capped at 300 kB. `thumb`
  // is 320 x 320 JPEG at quality 90 with no budget.
  const OutputSpec web{box, 0, 0x00FFFFFF, false, {OutputFormat::Webp, 80, 300 * 1024}};
  const OutputSpec thumb{320, 320, 0x00FFFFFF, true, {OutputFormat::Jpeg, 90, 0}};
  const SourceHandling handling{};
  double together = 0, apart = 0;
  for (const fs::path& file : files) {
    const std::vector<std::uint8_t> source = ReadFileBytes(file);
    // The separate path converts the source twice, once per spec. The joint path passes both specs
    // to a single call, so a ratio below 1 is the time that sharing one call saves.
    apart += Millis([&] {
      ConvertPhotoBytes(source, {web}, nullptr, handling);
      ConvertPhotoBytes(source, {thumb}, nullptr, handling);
    });
    together += Millis([&] { ConvertPhotoBytes(source, {web, thumb}, nullptr, handling); });
  }
  std::printf("two separate conversions %.0f ms, one conversion with both %.0f ms: %.2f x\n", apart, together,
              together / apart);
  return 0;
}
